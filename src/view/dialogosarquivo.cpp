#include "view/dialogosarquivo.h"

#include "io/arquivoseguro.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include <cerrno>
#include <cstring>

namespace {

QString textoDoErro(int numero)
{
    return QString::fromLocal8Bit(std::strerror(numero));
}

}  // namespace

QString DialogosArquivo::arquivoParaAbrir(const QString &titulo, const QString &filtro)
{
    if (escolherArquivo)
        return escolherArquivo(titulo, filtro, false);
    return QFileDialog::getOpenFileName(dono, titulo, QDir::homePath(), filtro);
}

FILE *DialogosArquivo::abrir(const QString &titulo, const QString &filtro)
{
    const QString nome = arquivoParaAbrir(titulo, filtro);
    return nome.isNull() ? nullptr : abrirParaLer(nome, titulo);
}

QString DialogosArquivo::arquivoParaSalvar(const QString &titulo, const QString &filtro)
{
    if (escolherArquivo)
        return escolherArquivo(titulo, filtro, true);
    return QFileDialog::getSaveFileName(dono, titulo, QDir::homePath(), filtro);
}

void DialogosArquivo::relatarFalha(const QString &titulo, const QString &texto)
{
    if (avisarFalha)
        avisarFalha(titulo, texto);
    else
        QMessageBox::warning(dono, titulo, texto);
}

FILE *DialogosArquivo::abrirParaLer(const QString &nome, const QString &titulo)
{
    int numero = 0;
    FILE *f = ArquivoSeguro::abrirParaLer(QFile::encodeName(nome).constData(), numero);
    if (!f)
        relatarFalha(titulo, tr("Could not open %1:\n%2")
                                 .arg(QDir::toNativeSeparators(nome), textoDoErro(numero)));
    return f;
}

void DialogosArquivo::gravar(const QString &nome, const QString &titulo,
                             const std::function<void(FILE *)> &escrever)
{
    const QString erro = ArquivoSeguro::gravar(nome, escrever);
    if (!erro.isEmpty())
        relatarFalha(titulo, tr("Could not save %1:\n%2").arg(QDir::toNativeSeparators(nome), erro));
}
