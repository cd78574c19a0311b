#include "configuracao.h"

#include "arquivoseguro.h"
#include "limites.h"
#include "mundo.h"
#include "tamanho.h"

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

int Configuracao::ler(FILE *f, Mundo &w)
{
    int lidos = 0;
    std::uint32_t *membros[] = {&w.width,       &w.height,
                                &w.grainenergy, &w.energyceil,
                                &w.mutationprobability, &w.mutationintensity};
    for (std::uint32_t *m : membros) {
        if (!lerNumero(f, *m))
            break;
        ++lidos;
    }
    // A side the world cannot run with is treated as text in its place would be: the
    // world's built-in side.
    w.mutationintensity = std::min(w.mutationintensity, intensidadeMaxima);
    w.width = tamanho::lado(w.width, 800);
    w.height = tamanho::lado(w.height, 600);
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
    w.width = 8192;
    w.height = 6144;
    w.grainenergy = 200;
    w.energyceil = 55924;
    w.mutationprobability = 60;
    w.mutationintensity = 1;
    gravar(w, nome);
}

bool Configuracao::gravar(const Mundo &w, const QString &nome, QString *erro)
{
    ArquivoSeguro a(nome);
    FILE *f = a.abrir();
    if (f)
        std::fprintf(f, "%d\n%d\n%d\n%d\n%d\n%d\n", static_cast<int>(w.width), static_cast<int>(w.height),
                     static_cast<int>(w.grainenergy), static_cast<int>(w.energyceil),
                     static_cast<int>(w.mutationprobability), static_cast<int>(w.mutationintensity));
    const bool ok = f && a.concluir();
    if (!ok && erro)
        *erro = a.erro();
    return ok;
}
