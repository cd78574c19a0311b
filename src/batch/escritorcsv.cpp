/*
 * Writes one CSV row per sampled state of the world, to standard output or through the safe
 * writer. The calls go abrir, then linha for each sample, then concluir; saida is null outside
 * that span, which makes linha do nothing and concluir return false. A failed row is not reported
 * at once: its error number waits in erroDeEscrita until concluir turns it into a message.
 */
#include "escritorcsv.h"

#include "amostra.h"
#include "linhaestatistica.h"
#include "mundo.h"

#include <QFile>

#include <cerrno>
#include <cstring>

EscritorCsv::EscritorCsv(const std::string &n)
    : nome(n), arquivo(QFile::decodeName(n.c_str()))
{
}

std::string EscritorCsv::cabecalho()
{
    return LinhaEstatistica::cabecalho();
}

std::string EscritorCsv::formatar(const Mundo &w, const Amostra &a)
{
    return LinhaEstatistica(w, a).csv();
}

bool EscritorCsv::abrir()
{
    saida = naSaida() ? stdout : arquivo.abrir();
    if (!saida) {
        mensagem = "cannot write " + nome + ": " + arquivo.erro().toStdString();
        return false;
    }
    const std::string c = cabecalho() + '\n';
    // The result is not tested here: a failed write sets the stream's error flag, which concluir
    // reads.
    std::fputs(c.c_str(), saida);
    return true;
}

void EscritorCsv::linha(const Mundo &w)
{
    if (!saida)
        return;
    const std::string l = formatar(w, Amostra(w)) + '\n';
    // Cleared so that a stale value is not taken for this write's error; a failure that sets none
    // is recorded as EIO.
    errno = 0;
    // The first error is kept, since later ones tend to be its consequences. Rows for a file may
    // stay buffered, so their failure can surface as late as the flush in concluir.
    if ((std::fputs(l.c_str(), saida) < 0 || (naSaida() && std::fflush(saida) != 0)) &&
        !erroDeEscrita)
        erroDeEscrita = errno ? errno : EIO;
}

bool EscritorCsv::concluir()
{
    if (!saida)
        return false;
    errno = 0;
    const bool escrito = std::fflush(saida) == 0 && !std::ferror(saida) && !erroDeEscrita;
    const int e = erroDeEscrita ? erroDeEscrita : errno ? errno : EIO;
    saida = nullptr;
    const std::string onde = naSaida() ? "standard output" : nome;
    if (!escrito) {
        // Dropping the safe writer without finishing it leaves any older file as it was.
        mensagem = "cannot write " + onde + ": " + std::strerror(e);
        return false;
    }
    if (naSaida())
        return true;
    if (!arquivo.concluir()) {
        mensagem = "cannot write " + nome + ": " + arquivo.erro().toStdString();
        return false;
    }
    return true;
}
