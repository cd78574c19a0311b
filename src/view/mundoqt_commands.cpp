#include "view/mundoqt.h"

#include "core/listas.h"
#include "io/leiturasimulacao.h"
#include "app/mainwindow.h"

#include <cstdio>

Vetor MundoQT::pontoDoBiota() const
{
    const float meiaLargura = static_cast<float>(QWidget::width() / 2);
    const float meiaAltura = static_cast<float>(QWidget::height() / 2);
    return Vetor(center.x + (pressposition.x - meiaLargura) / zoom,
                 center.y + (pressposition.y - meiaAltura) / zoom);
}

void MundoQT::limpar()
{
    {
        const auto trava = travar();
        clear();
        selectedwall = nullptr;
        novoHistorico();
    }
    if (!running && mutex)
        repaint();
    mostrarFiguras();
    updateStatus();
}

void MundoQT::reiniciar()
{
    limpar();
    {
        const auto trava = travar();
        criarPopulacao();
    }
    selectedbiot = nullptr;
    repintarSeParado();
    mostrarFiguras();
    updateStatus();
}

void MundoQT::novaParede()
{
    {
        const auto trava = travar();
        const Vetor p = screenToWorld(pressposition);
        walls.push_front(Parede(p, p));
        selectedwall = &walls.front();
        wallgrip = 1;
    }
    repintarSeParado();
}

void MundoQT::removerParede()
{
    {
        const auto trava = travar();
        if (selectedwall) {
            removerDaLista(walls, selectedwall);
            selectedwall = nullptr;
        }
    }
    repintarSeParado();
}

void MundoQT::novoGrao()
{
    {
        const auto trava = travar();
        addGrain(screenToWorld(pressposition));
    }
    repintarSeParado();
}

void MundoQT::removerGrao()
{
    removeSelectedGrain();
}

void MundoQT::novoBiota()
{
    {
        const auto trava = travar();
        Biota b(this);
        b.position = pontoDoBiota();
        insertBiota(b);
    }
    repintarSeParado();
}

void MundoQT::salvarBiota()
{
    const bool pausou = running && mainWindow;
    if (pausou)
        mainWindow->startStop();

    const QString titulo = tr("Save Biot");
    const QString nome = dialogos.arquivoParaSalvar(titulo, tr("Biot") + QStringLiteral("(*.xml)"));
    if (!nome.isNull() && selectedbiot) {
        const Biota &biota = *selectedbiot;
        dialogos.gravar(nome, titulo, [&biota](FILE *f) { biota.salvar(f, false, 0); });
    }

    if (pausou && mainWindow)
        mainWindow->startStop();
}

void MundoQT::abrirBiota()
{
    FILE *f = dialogos.abrir(tr("Open Biot"), tr("Biot") + QStringLiteral("(*.xml)"));
    if (!f)
        return;
    {
        const auto trava = travar();
        insertBiota(Biota(this, pontoDoBiota(), f));
    }
    std::fclose(f);
    repintarSeParado();
}

void MundoQT::removerBiota()
{
    {
        const auto trava = travar();
        if (selectedbiot) {
            removeBiota(selectedbiot);
            selectedbiot = nullptr;
        }
    }
    repintarSeParado();
}

void MundoQT::mutacaoBiota()
{
    {
        const auto trava = travar();
        if (selectedbiot)
            selectedbiot->mutacao();
    }
    repintarSeParado();
}

void MundoQT::fixarSelecionado()
{
    trackselected = !trackselected;
}

void MundoQT::autoSelecionar()
{
    autoselect = !autoselect;
}

void MundoQT::abrirSimulacao()
{
    const QString titulo = tr("Open Simulation");
    QString nome;
    FILE *f = dialogos.abrir(titulo, tr("Simulation") + QStringLiteral("(*.xml)"), &nome);
    if (!f)
        return;
    LeituraSimulacao lida;
    {
        const auto trava = travar();
        lida = lerSimulacao(*this, f);
        if (lida.resultado != LeituraSimulacao::Resultado::Recusada) {
            selectedwall = nullptr;
            novoHistorico();
        }
    }
    std::fclose(f);
    if (lida.resultado != LeituraSimulacao::Resultado::Recusada) {
        repintarSeParado();
        mostrarFiguras();
        updateStatus();
    }
    if (lida.resultado != LeituraSimulacao::Resultado::Lida)
        dialogos.relatarFalha(titulo, DialogosArquivo::sobreLeitura(nome, lida));
}

void MundoQT::salvarSimulacao()
{
    const QString titulo = tr("Save Simulation");
    const QString nome =
        dialogos.arquivoParaSalvar(titulo, tr("Simulation") + QStringLiteral("(*.xml)"));
    if (!nome.isNull())
        dialogos.gravar(nome, titulo, [this](FILE *f) { save(f); });
}
