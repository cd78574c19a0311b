/*
 * Writes three kinds of export: a picture of the view, the statistics and the phylogeny. Each asks
 * for a file name, stops if none is given, and hands gravar a callback that writes the content to
 * the open file. They differ in when the data is taken: the picture before the dialog, the
 * statistics as the file is written, the phylogeny once the world is between ticks.
 */
#include "app/exportacao.h"

#include "stats/historicoestatistico.h"
#include "view/mundoqt.h"
#include "io/tabelafilogenia.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImage>

void Exportacao::salvarImagem()
{
    // What is on screen when the command is given, before a dialog covers it.
    const QImage imagem = vista.retrato();

    // Encoding in memory first means a failure is reported without the chosen file being opened.
    // The write callback borrows png, so it must run before this method returns.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    const bool codificada = imagem.save(&buffer, "PNG");

    DialogosArquivo &dialogos = vista.dialogos;
    const QString titulo = tr("Save Picture");
    const QString nome = dialogos.arquivoParaSalvar(titulo, tr("Picture") + QStringLiteral("(*.png)"));
    if (nome.isNull())
        return;
    if (!codificada) {
        dialogos.relatarFalha(titulo, tr("Could not save %1:\n%2")
                                          .arg(QDir::toNativeSeparators(nome),
                                               tr("the picture could not be encoded")));
        return;
    }
    dialogos.gravar(nome, titulo, [&png](FILE *f) {
        std::fwrite(png.constData(), 1, static_cast<std::size_t>(png.size()), f);
    });
}

void Exportacao::salvarEstatisticas()
{
    const QString titulo = tr("Save Statistics");
    DialogosArquivo &dialogos = vista.dialogos;
    const QString nome =
        dialogos.arquivoParaSalvar(titulo, tr("Statistics") + QStringLiteral("(*.csv)"));
    if (!nome.isNull())
        dialogos.gravar(nome, titulo, [this](FILE *f) { historico.gravar(f); });
}

void Exportacao::salvarFilogenia()
{
    const QString titulo = tr("Save Phylogeny");
    DialogosArquivo &dialogos = vista.dialogos;
    const QString nome =
        dialogos.arquivoParaSalvar(titulo, tr("Phylogeny") + QStringLiteral("(*.csv)"));
    if (nome.isNull())
        return;
    // A tick may have begun while the dialog was open.
    vista.quandoLivre([this, &dialogos, nome, titulo] {
        // This may run after salvarFilogenia has returned, so nome and titulo are copied; dialogos
        // refers to a member of vista, not to a local.
        dialogos.gravar(nome, titulo,
                        [this](FILE *f) { TabelaFilogenia::escreverViva(f, vista.filogenia); });
    });
}
