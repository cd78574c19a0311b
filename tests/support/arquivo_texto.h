#ifndef ZENTOKA_ARQUIVO_TEXTO_H
#define ZENTOKA_ARQUIVO_TEXTO_H

// Files as texts, for tests that feed the readers and look at what the writers wrote.

#include "core/mundo.h"

#include <QByteArray>
#include <QFile>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

// Everything in f, read from its start.
inline QByteArray conteudo(FILE *f)
{
    std::rewind(f);
    QByteArray texto;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        texto.append(buffer, qsizetype(n));
    return texto;
}

// A temporary file holding texto, ready to be read from its start; the caller closes it.
inline FILE *arquivoCom(const QByteArray &texto)
{
    FILE *f = std::tmpfile();
    std::fwrite(texto.constData(), 1, std::size_t(texto.size()), f);
    std::rewind(f);
    return f;
}

// The simulation file w writes.
inline QByteArray salvo(Mundo &w)
{
    FILE *f = std::tmpfile();
    w.save(f);
    const QByteArray texto = conteudo(f);
    std::fclose(f);
    return texto;
}

// Loads texto into w and gives what the reader wrote on standard error.
inline QByteArray carregar(Mundo &w, const QByteArray &texto)
{
    FILE *f = arquivoCom(texto);
    FILE *erros = std::tmpfile();
    std::fflush(stderr);
    const int antigo = ::dup(2);
    ::dup2(::fileno(erros), 2);
    w.load(f);
    std::fflush(stderr);
    ::dup2(antigo, 2);
    ::close(antigo);
    std::fclose(f);
    const QByteArray mensagem = conteudo(erros);
    std::fclose(erros);
    return mensagem;
}

// The named file's bytes, or nothing when it cannot be read.
inline QByteArray ler(const QString &nome)
{
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void escrever(const QString &nome, const QByteArray &texto)
{
    QFile f(nome);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

#endif
