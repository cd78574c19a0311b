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
    saida = arquivo.abrir();
    if (!saida) {
        mensagem = "cannot write " + nome + ": " + arquivo.erro().toStdString();
        return false;
    }
    const std::string c = cabecalho() + '\n';
    std::fputs(c.c_str(), saida);
    return true;
}

void EscritorCsv::linha(const Mundo &w)
{
    if (!saida)
        return;
    const std::string l = formatar(w, Amostra(w)) + '\n';
    std::fputs(l.c_str(), saida);
}

bool EscritorCsv::concluir()
{
    if (!saida)
        return false;
    errno = 0;
    const bool escrito = std::fflush(saida) == 0 && !std::ferror(saida);
    saida = nullptr;
    if (!escrito) {
        // Dropping the safe writer without finishing it leaves any older file as it was.
        mensagem = "cannot write " + nome + ": " +
                   (errno ? std::strerror(errno) : "write error");
        return false;
    }
    if (!arquivo.concluir()) {
        mensagem = "cannot write " + nome + ": " + arquivo.erro().toStdString();
        return false;
    }
    return true;
}
