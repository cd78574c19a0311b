#include "mundoqt.h"

#include "arquivoseguro.h"
#include "listas.h"
#include "mainwindow.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

QString textoDoErro(int numero)
{
    return QString::fromLocal8Bit(std::strerror(numero));
}

}  // namespace

QString MundoQT::escolherArquivoParaAbrir(const QString &titulo, const QString &filtro)
{
    if (escolherArquivo)
        return escolherArquivo(titulo, filtro, false);
    return QFileDialog::getOpenFileName(this, titulo, QDir::homePath(), filtro);
}

QString MundoQT::escolherArquivoParaSalvar(const QString &titulo, const QString &filtro)
{
    if (escolherArquivo)
        return escolherArquivo(titulo, filtro, true);
    return QFileDialog::getSaveFileName(this, titulo, QDir::homePath(), filtro);
}

void MundoQT::relatarFalha(const QString &titulo, const QString &texto)
{
    if (avisarFalha)
        avisarFalha(titulo, texto);
    else
        QMessageBox::warning(this, titulo, texto);
}

FILE *MundoQT::abrirParaLer(const QString &nome, const QString &titulo)
{
    FILE *f = std::fopen(QFile::encodeName(nome).constData(), "r");
    int numero = errno;
    if (f) {
        // A folder opens for reading here but yields nothing; refuse it like any unreadable file.
        struct stat info;
        if (fstat(fileno(f), &info) == 0 && S_ISDIR(info.st_mode)) {
            std::fclose(f);
            f = nullptr;
            numero = EISDIR;
        }
    }
    if (!f)
        relatarFalha(titulo, tr("Could not open %1:\n%2")
                                 .arg(QDir::toNativeSeparators(nome), textoDoErro(numero)));
    return f;
}

void MundoQT::gravarArquivo(const QString &nome, const QString &titulo,
                            const std::function<void(FILE *)> &escrever)
{
    ArquivoSeguro arquivo(nome);
    FILE *f = arquivo.abrir();
    if (f)
        escrever(f);
    if (!f || !arquivo.concluir())
        relatarFalha(titulo, tr("Could not save %1:\n%2")
                                 .arg(QDir::toNativeSeparators(nome), arquivo.erro()));
}

Vetor MundoQT::pontoDoBiota() const
{
    const float meiaLargura = static_cast<float>(QWidget::width() / 2);
    const float meiaAltura = static_cast<float>(QWidget::height() / 2);
    return Vetor(center.x + (pressposition.x - meiaLargura) / zoom,
                 center.y + (pressposition.y - meiaAltura) / zoom);
}

void MundoQT::limpar()
{
    travar();
    clear();
    selectedwall = nullptr;
    destravar();
    if (!running && mutex)
        repaint();
    updateStatus();
}

void MundoQT::reiniciar()
{
    limpar();
    travar();
    criarPopulacao();
    destravar();
    selectedbiot = nullptr;
    repintarSeParado();
    updateStatus();
}

void MundoQT::novaParede()
{
    travar();
    const Vetor p = screenToWorld(pressposition);
    walls.push_front(Parede(p, p));
    selectedwall = &walls.front();
    wallgrip = 1;
    destravar();
    repintarSeParado();
}

void MundoQT::removerParede()
{
    travar();
    if (selectedwall) {
        removerDaLista(walls, selectedwall);
        selectedwall = nullptr;
    }
    destravar();
    repintarSeParado();
}

void MundoQT::novoGrao()
{
    travar();
    addGrain(screenToWorld(pressposition));
    destravar();
    repintarSeParado();
}

void MundoQT::removerGrao()
{
    removeSelectedGrain();
}

void MundoQT::novoBiota()
{
    travar();
    Biota b(this);
    b.position = pontoDoBiota();
    insertBiota(b);
    destravar();
    repintarSeParado();
}

void MundoQT::salvarBiota()
{
    const bool pausou = running && mainWindow;
    if (pausou)
        mainWindow->startStop();

    const QString titulo = tr("Save Biot");
    const QString nome = escolherArquivoParaSalvar(titulo, tr("Biot") + QStringLiteral("(*.xml)"));
    if (!nome.isNull() && selectedbiot) {
        const Biota &biota = *selectedbiot;
        gravarArquivo(nome, titulo, [&biota](FILE *f) { biota.salvar(f, false, 0); });
    }

    if (pausou && mainWindow)
        mainWindow->startStop();
}

void MundoQT::abrirBiota()
{
    const QString titulo = tr("Open Biot");
    const QString nome = escolherArquivoParaAbrir(titulo, tr("Biot") + QStringLiteral("(*.xml)"));
    if (nome.isNull())
        return;
    FILE *f = abrirParaLer(nome, titulo);
    if (!f)
        return;
    travar();
    insertBiota(Biota(this, pontoDoBiota(), f));
    destravar();
    std::fclose(f);
    repintarSeParado();
}

void MundoQT::removerBiota()
{
    travar();
    if (selectedbiot) {
        removeBiota(selectedbiot);
        selectedbiot = nullptr;
    }
    destravar();
    repintarSeParado();
}

void MundoQT::mutacaoBiota()
{
    travar();
    if (selectedbiot)
        selectedbiot->mutacao();
    destravar();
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
    const QString nome =
        escolherArquivoParaAbrir(titulo, tr("Simulation") + QStringLiteral("(*.xml)"));
    if (nome.isNull())
        return;
    FILE *f = abrirParaLer(nome, titulo);
    if (!f)
        return;
    travar();
    load(f);
    selectedwall = nullptr;
    destravar();
    std::fclose(f);
    repintarSeParado();
}

void MundoQT::salvarSimulacao()
{
    const QString titulo = tr("Save Simulation");
    const QString nome =
        escolherArquivoParaSalvar(titulo, tr("Simulation") + QStringLiteral("(*.xml)"));
    if (!nome.isNull())
        gravarArquivo(nome, titulo, [this](FILE *f) { save(f); });
}
