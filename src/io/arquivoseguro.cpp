#include "arquivoseguro.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString motivo(int erro)
{
    return QString::fromLocal8Bit(std::strerror(erro));
}

// The mode a new file would get from fopen: the target's own when it exists.
mode_t modo(const QByteArray &destino)
{
    struct stat st;
    if (::stat(destino.constData(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return 0666 & ~mascara;
}

}  // namespace

ArquivoSeguro::ArquivoSeguro(const QString &nome) : destino(nome) {}

ArquivoSeguro::~ArquivoSeguro()
{
    descartar();
}

void ArquivoSeguro::descartar()
{
    if (arquivo) {
        std::fclose(arquivo);
        arquivo = nullptr;
    }
    if (!temporario.isEmpty()) {
        ::unlink(temporario.constData());
        temporario.clear();
    }
}

FILE *ArquivoSeguro::abrir()
{
    descartar();
    mensagem.clear();

    // A link is followed, so that the file it names is replaced and the link stays.
    const QFileInfo info(destino);
    alvo = QFile::encodeName(info.isSymLink() && info.exists() ? info.canonicalFilePath() : destino);
    if (alvo.isEmpty()) {
        mensagem = motivo(ENOENT);
        return nullptr;
    }

    // A file that could not be opened for writing is not replaced behind its back either.
    if (::access(alvo.constData(), F_OK) == 0 && ::access(alvo.constData(), W_OK) != 0) {
        mensagem = motivo(errno);
        return nullptr;
    }

    const int barra = alvo.lastIndexOf('/');
    const QByteArray pasta = barra < 0 ? QByteArray() : alvo.left(barra + 1);
    const QByteArray base = barra < 0 ? alvo : alvo.mid(barra + 1);
    QByteArray modelo = pasta + '.' + base + ".XXXXXX";

    const int fd = ::mkstemp(modelo.data());
    if (fd < 0) {
        mensagem = motivo(errno);
        return nullptr;
    }
    temporario = modelo;
    if (::fchmod(fd, modo(alvo)) != 0 || !(arquivo = ::fdopen(fd, "w"))) {
        mensagem = motivo(errno);
        if (!arquivo)
            ::close(fd);
        descartar();
        return nullptr;
    }
    return arquivo;
}

bool ArquivoSeguro::concluir()
{
    if (!arquivo) {
        if (mensagem.isEmpty())
            mensagem = motivo(EBADF);
        return false;
    }
    int erro = 0;
    if (std::fflush(arquivo) != 0 || std::ferror(arquivo))
        erro = errno ? errno : EIO;
    if (!erro && ::fsync(::fileno(arquivo)) != 0)
        erro = errno;
    const int fechou = std::fclose(arquivo);
    arquivo = nullptr;
    if (!erro && fechou != 0)
        erro = errno ? errno : EIO;
    if (!erro && ::rename(temporario.constData(), alvo.constData()) != 0)
        erro = errno;
    if (erro) {
        mensagem = motivo(erro);
        descartar();
        return false;
    }
    temporario.clear();

    // The new name itself lives in the folder, which is flushed too where that is possible.
    const int barra = alvo.lastIndexOf('/');
    const QByteArray pasta = barra < 0 ? QByteArray(".") : alvo.left(barra + 1);
    const int dir = ::open(pasta.constData(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
