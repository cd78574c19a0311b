/*
 * Runs the commands that change, load or save the world and its selection. Those that touch the
 * world go through adiar or quandoLivre first, so that a running tick ends before their bodies
 * start. Changes to the lists are made in a block holding the lock from travar; repaints, figures
 * and signals follow once that block has closed. Opening a file or saving the simulation asks for
 * the name at once and leaves the reading or writing for when the world is free.
 */
#include "view/mundoqt.h"

#include "core/listas.h"
#include "io/leiturasimulacao.h"
#include "app/mainwindow.h"

#include <cstdio>

// Halves the size in whole pixels: a width of 801 gives 400 here and 400.5 in screenToWorld, so
// the two can differ by half a pixel.
Vetor MundoQT::pontoDoBiota() const
{
    const float meiaLargura = static_cast<float>(QWidget::width() / 2);
    const float meiaAltura = static_cast<float>(QWidget::height() / 2);
    return Vetor(center.x + (pressposition.x - meiaLargura) / zoom,
                 center.y + (pressposition.y - meiaAltura) / zoom);
}

void MundoQT::limpar()
{
    // A call put off runs again from its first line, so nothing may be done before this test.
    if (adiar([this] { limpar(); }))
        return;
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
    emit mundoTrocado();
}

void MundoQT::reiniciar()
{
    if (adiar([this] { reiniciar(); }))
        return;
    // Takes and releases the lock by itself and emits mundoTrocado, so listeners hear that signal
    // once for the cleared world and again for the populated one.
    limpar();
    {
        const auto trava = travar();
        criarPopulacao();
    }
    selectedbiot = nullptr;
    repintarSeParado();
    mostrarFiguras();
    updateStatus();
    emit mundoTrocado();
}

void MundoQT::novaParede()
{
    if (adiar([this] { novaParede(); }))
        return;
    {
        const auto trava = travar();
        const Vetor p = screenToWorld(pressposition);
        walls.push_front(Parede(p, p));
        selectedwall = &walls.front();
        // Grip 1 is p2: a drag that follows without a new press stretches the wall from the click,
        // where both ends start.
        wallgrip = 1;
    }
    repintarSeParado();
}

void MundoQT::removerParede()
{
    if (adiar([this] { removerParede(); }))
        return;
    {
        const auto trava = travar();
        if (selectedwall) {
            removerDaLista(walls, selectedwall);
            // Cleared under the same lock, as the wall it points to has just left the list.
            selectedwall = nullptr;
        }
    }
    repintarSeParado();
}

void MundoQT::novoGrao()
{
    if (adiar([this] { novoGrao(); }))
        return;
    {
        const auto trava = travar();
        addGrain(screenToWorld(pressposition));
    }
    repintarSeParado();
}

void MundoQT::removerGrao()
{
    if (adiar([this] { removerGrao(); }))
        return;
    removeSelectedGrain();
}

void MundoQT::novoBiota()
{
    if (adiar([this] { novoBiota(); }))
        return;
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
    if (adiar([this] { salvarBiota(); }))
        return;
    // startStop both stops and starts, so remembering who paused keeps a world that was already
    // stopped from being set running at the end.
    const bool pausou = running && mainWindow;
    if (pausou)
        mainWindow->startStop();

    const QString titulo = tr("Save Biot");
    const QString nome = dialogos.arquivoParaSalvar(titulo, tr("Biot") + QStringLiteral("(*.xml)"));
    // With no name or no selection nothing is written, but the pause is still undone below.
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
    // A tick may have begun while the dialog was open.
    quandoLivre([this, f] {
        {
            const auto trava = travar();
            insertBiota(Biota(this, pontoDoBiota(), f));
        }
        // The lambda owns the open file, because it may run after this method has returned. The
        // creature's place is also worked out then, from the view at that moment.
        std::fclose(f);
        repintarSeParado();
    });
}

void MundoQT::removerBiota()
{
    if (adiar([this] { removerBiota(); }))
        return;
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
    if (adiar([this] { mutacaoBiota(); }))
        return;
    {
        const auto trava = travar();
        if (selectedbiot)
            selectedbiot->mutacao();
    }
    repintarSeParado();
}

void MundoQT::fixarSelecionado()
{
    // Takes effect after the next tick, when acompanhar centres the view on the selection.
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
    // A tick may have begun while the dialog was open.
    quandoLivre([this, f, titulo, nome] {
        LeituraSimulacao lida;
        {
            const auto trava = travar();
            lida = lerSimulacao(*this, f);
            // Recusada leaves the selection, history and display alone. A result that is neither
            // Recusada nor Lida both shows the world that was read and reports the failure.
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
            emit mundoTrocado();
        }
        if (lida.resultado != LeituraSimulacao::Resultado::Lida)
            dialogos.relatarFalha(titulo, DialogosArquivo::sobreLeitura(nome, lida));
    });
}

void MundoQT::salvarSimulacao()
{
    const QString titulo = tr("Save Simulation");
    const QString nome =
        dialogos.arquivoParaSalvar(titulo, tr("Simulation") + QStringLiteral("(*.xml)"));
    if (!nome.isNull())
        quandoLivre([this, nome, titulo] {
            // Writes the world as it is when the lambda runs, which may be a tick later than when
            // the name was chosen.
            dialogos.gravar(nome, titulo, [this](FILE *f) { save(f); });
        });
}
