#include "arquivoseguro.h"

#include <QFile>

#include <cerrno>
#include <cstring>

// Placeholder: writes straight to the target until the safe replacement is built.
ArquivoSeguro::ArquivoSeguro(const QString &nome) : destino(nome) {}

ArquivoSeguro::~ArquivoSeguro()
{
    if (arquivo)
        std::fclose(arquivo);
}

FILE *ArquivoSeguro::abrir()
{
    arquivo = std::fopen(QFile::encodeName(destino).constData(), "w");
    if (!arquivo)
        mensagem = QString::fromLocal8Bit(std::strerror(errno));
    return arquivo;
}

bool ArquivoSeguro::concluir()
{
    if (!arquivo)
        return false;
    const bool ok = std::fclose(arquivo) == 0;
    arquivo = nullptr;
    return ok;
}
