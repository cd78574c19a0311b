/*
 * Asks the user for file names, opens or writes the files, and reports what went wrong in a box
 * over the owner widget. Choosing a name and reporting a failure each pass through one method that
 * first looks for a replacement function, so opening and saving follow the same path whether a
 * person or a test answers. A separate function words the outcome of reading a simulation.
 */
#include "view/dialogosarquivo.h"

#include "io/arquivoseguro.h"
#include "io/leiturasimulacao.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <cerrno>
#include <cstring>

namespace {

// The system's message comes in the locale's encoding, not necessarily UTF-8.
QString textoDoErro(int numero)
{
    return QString::fromLocal8Bit(std::strerror(numero));
}

// A box fits its text, and the toolkit leaves its title only a little more than its letters;
// but a window manager draws the title in a bold, often larger font beside an icon and a few
// buttons, and cuts a title that does not fit ("Salvar...lação"). The box is made as wide as
// that needs: the title a quarter wider, and an icon, four buttons and margins about two lines
// of text each.
void darLugarAoTitulo(QMessageBox &caixa)
{
    // The layout is the toolkit's own affair; if it is not a grid, the box simply keeps its usual
    // width.
    auto *grade = qobject_cast<QGridLayout *>(caixa.layout());
    if (!grade)
        return;
    QFont negrito = caixa.font();
    negrito.setBold(true);
    const QFontMetrics letras(negrito);
    // A title 200 pixels wide in letters 16 high asks for 200 * 5 / 4 + 12 * 16 = 442 pixels.
    const int largura = letras.horizontalAdvance(caixa.windowTitle()) * 5 / 4 + 12 * letras.height();
    // A spacer of no height in a new last row, across all the columns, widens the box without
    // moving what it holds.
    grade->addItem(new QSpacerItem(largura, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grade->rowCount(), 0,
                   1, grade->columnCount());
}

}  // namespace

QString DialogosArquivo::arquivoParaAbrir(const QString &titulo, const QString &filtro)
{
    if (escolherArquivo)
        return escolherArquivo(titulo, filtro, false);
    return QFileDialog::getOpenFileName(dono, titulo, QDir::homePath(), filtro);
}

FILE *DialogosArquivo::abrir(const QString &titulo, const QString &filtro, QString *nome)
{
    const QString escolhido = arquivoParaAbrir(titulo, filtro);
    if (nome)
        *nome = escolhido;
    // Cancelling gives a null name and ends quietly, with no report; a failed opening has been
    // reported by the time null is returned. The caller owns an open file and closes it.
    return escolhido.isNull() ? nullptr : abrirParaLer(escolhido, titulo);
}

QString DialogosArquivo::arquivoParaSalvar(const QString &titulo, const QString &filtro)
{
    if (escolherArquivo)
        return escolherArquivo(titulo, filtro, true);
    return QFileDialog::getSaveFileName(dono, titulo, QDir::homePath(), filtro);
}

void DialogosArquivo::relatarFalha(const QString &titulo, const QString &texto)
{
    if (avisarFalha) {
        avisarFalha(titulo, texto);
        return;
    }
    QMessageBox caixa(QMessageBox::Warning, titulo, texto, QMessageBox::Ok, dono);
    darLugarAoTitulo(caixa);
    caixa.exec();
}

FILE *DialogosArquivo::abrirParaLer(const QString &nome, const QString &titulo)
{
    int numero = 0;
    FILE *f = ArquivoSeguro::abrirParaLer(QFile::encodeName(nome).constData(), numero);
    // Name and reason go in through one call of arg, so a "%2" inside a file name is not taken for
    // a place to fill.
    if (!f)
        relatarFalha(titulo, tr("Could not open %1:\n%2")
                                 .arg(QDir::toNativeSeparators(nome), textoDoErro(numero)));
    return f;
}

void DialogosArquivo::gravar(const QString &nome, const QString &titulo,
                             const std::function<void(FILE *)> &escrever)
{
    const QString erro = ArquivoSeguro::gravar(nome, escrever);
    // An empty text from the writer means the save went through.
    if (!erro.isEmpty())
        relatarFalha(titulo, tr("Could not save %1:\n%2").arg(QDir::toNativeSeparators(nome), erro));
}

QString DialogosArquivo::sobreLeitura(const QString &nome, const LeituraSimulacao &l)
{
    using Falha = LeitorXml::Falha;
    using Resultado = LeituraSimulacao::Resultado;
    if (l.resultado == Resultado::Lida)
        return QString();
    const QString arquivo = QDir::toNativeSeparators(nome);
    const QString lugar = tr("line %1, column %2").arg(l.linha).arg(l.coluna);
    QString porque;
    // With no default case, a compiler that warns about unhandled enumerators can point out a kind
    // of failure added later.
    switch (l.falha) {
    case Falha::Nenhuma:
        break;
    case Falha::Ilegivel:
        porque = tr("It could not be read.");
        break;
    case Falha::Codificacao:
        porque = tr("Its text encoding is unknown.");
        break;
    case Falha::Sintaxe:
        porque = l.mensagem;
        break;
    case Falha::Limite:
        porque = tr("It nests, expands or repeats far beyond any file of the program.");
        break;
    }
    // Here part of the file has already entered the world, so this message must not end with the
    // line below that says the world is unchanged.
    if (l.resultado == Resultado::Interrompida)
        return tr("%1 breaks off at %2: %3\nThe world holds what was read before that point.")
            .arg(arquivo, lugar, porque);
    QString texto;
    // The order matters: an empty file has no root either, and a root that was read means the file
    // got as far as being XML, so only what is left over is told as not XML, with its place and
    // reason.
    if (l.vazio)
        texto = tr("%1 is not a simulation: the file is empty.").arg(arquivo);
    else if (!l.raiz.isEmpty())
        texto = tr("%1 is not a simulation: its root element is <%2>, not <simulation>.").arg(arquivo, l.raiz);
    else
        texto = tr("%1 is not a simulation: it is not XML. At %2: %3").arg(arquivo, lugar, porque);
    return texto + QLatin1Char('\n') + tr("The world is unchanged.");
}
