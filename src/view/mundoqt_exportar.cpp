/*
 * Exports the view as a PNG picture, and the statistics and phylogeny as CSV tables. Each command
 * asks for a name, stops if it is null, and otherwise hands gravarArquivo a function that fills
 * the file. The picture is taken and encoded before the question is asked.
 */
#include "mundoqt.h"

#include "tabelafilogenia.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QPixmap>

void MundoQT::salvarImagem()
{
    // What is on screen when the command is given, before a dialog covers it.
    moverGraos = false;
    // grab paints through paintEvent, so the flag is off for this one paint and back on for the
    // ordinary ones.
    const QImage imagem = grab().toImage();
    moverGraos = true;

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Encoding into memory tells whether it worked before any file is touched; a failure is
    // reported once the name its message needs is known.
    const bool codificada = imagem.save(&buffer, "PNG");

    const QString titulo = tr("Save Picture");
    const QString nome = escolherArquivoParaSalvar(titulo, tr("Picture") + QStringLiteral("(*.png)"));
    if (nome.isNull())
        return;
    if (!codificada) {
        relatarFalha(titulo, tr("Could not save %1:\n%2")
                                 .arg(QDir::toNativeSeparators(nome), tr("the picture could not be encoded")));
        return;
    }
    gravarArquivo(nome, titulo, [&png](FILE *f) {
        std::fwrite(png.constData(), 1, static_cast<std::size_t>(png.size()), f);
    });
}

void MundoQT::salvarEstatisticas()
{
    const QString titulo = tr("Save Statistics");
    const QString nome =
        escolherArquivoParaSalvar(titulo, tr("Statistics") + QStringLiteral("(*.csv)"));
    if (!nome.isNull())
        gravarArquivo(nome, titulo, [this](FILE *f) { historico.gravar(f); });
}

void MundoQT::salvarFilogenia()
{
    const QString titulo = tr("Save Phylogeny");
    const QString nome =
        escolherArquivoParaSalvar(titulo, tr("Phylogeny") + QStringLiteral("(*.csv)"));
    if (!nome.isNull())
        gravarArquivo(nome, titulo, [this](FILE *f) { TabelaFilogenia::escreverViva(f, filogenia); });
}
