#include "io/configuracao.h"

#include "io/arquivoseguro.h"
#include "core/limites.h"
#include "core/mundo.h"
#include "core/parametros.h"
#include "io/tamanho.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

namespace {

// One item of "%d\n": blanks, then a signed decimal number. Unlike fscanf, a number beyond
// 32 bits is not undefined: it ends the reading like any other text. Values keep the bit
// pattern of the number read, so -1 becomes the largest unsigned value.
bool lerNumero(FILE *f, std::uint32_t &v)
{
    int c;
    do
        c = std::getc(f);
    while (c != EOF && std::isspace(static_cast<unsigned char>(c)));

    bool negativo = false;
    if (c == '-' || c == '+') {
        negativo = c == '-';
        c = std::getc(f);
    }
    std::int64_t n = 0;
    int digitos = 0;
    while (c != EOF && c >= '0' && c <= '9') {
        if (n <= (std::int64_t(1) << 33))
            n = n * 10 + (c - '0');
        ++digitos;
        c = std::getc(f);
    }
    if (c != EOF)
        std::ungetc(c, f);
    if (digitos == 0)
        return false;
    if (negativo)
        n = -n;
    if (n < INT32_MIN || n > INT32_MAX)
        return false;
    v = static_cast<std::uint32_t>(static_cast<std::int32_t>(n));
    return true;
}

}  // namespace

int Configuracao::ler(FILE *f, Parametros &p)
{
    int lidos = 0;
    for (std::uint32_t *m : p.campos()) {
        if (!lerNumero(f, *m))
            break;
        ++lidos;
    }
    // A side the world cannot run with is treated as text in its place would be: the
    // world's built-in side.
    p.mutationintensity = std::min(p.mutationintensity, intensidadeMaxima);
    p.width = tamanho::lado(p.width, Parametros::embutidos().width);
    p.height = tamanho::lado(p.height, Parametros::embutidos().height);
    return lidos;
}

int Configuracao::ler(FILE *f, Mundo &w)
{
    Parametros p = Parametros::doMundo(w);
    const int lidos = ler(f, p);
    p.aplicar(w);
    return lidos;
}

QString Configuracao::caminho()
{
    return QDir::homePath() + QDir::separator() + QStringLiteral(".zentoka");
}

void Configuracao::aplicar(Mundo &w)
{
    const QString nome = caminho();
    FILE *f = QFileInfo(nome).isDir() ? nullptr : std::fopen(QFile::encodeName(nome).constData(), "r");
    if (f) {
        ler(f, w);
        std::fclose(f);
        return;
    }

    qDebug().noquote() << QCoreApplication::translate("MundoQT", "Creating new Zentoka configuration file");
    Parametros::primeiroInicio().aplicar(w);
    gravar(w, nome);
}

bool Configuracao::gravar(const Mundo &w, const QString &nome, QString *erro)
{
    const QString falha = ArquivoSeguro::gravar(nome, [&w](FILE *f) {
        for (std::uint32_t v : Parametros::doMundo(w).valores())
            std::fprintf(f, "%d\n", static_cast<int>(v));
    });
    if (!falha.isEmpty() && erro)
        *erro = falha;
    return falha.isEmpty();
}
