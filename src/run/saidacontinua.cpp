/*
 * Writes one output of a run by one of three routes: standard output, a file written in place, or
 * a safe writer that puts the file in place at the end. It keeps a running count and checksum of
 * the text, which marcar() hands to a checkpoint; a resumed run reads that many bytes back,
 * compares the checksum and goes on from there. The order is abrir() or abrirOutro(), then
 * cortar(), then escrever() and marcar() as the run goes, and concluir() last. The first failure
 * is kept, and later calls do not replace its message.
 */
#include "run/saidacontinua.h"

#include "run/conferenciasaidas.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString nomeQt(const std::string &nome)
{
    return QFile::decodeName(nome.c_str());
}

// Makes the name absolute by its text alone and does not resolve links, so two names of one file
// can still differ here.
std::string absoluto(const std::string &nome)
{
    return QFile::encodeName(QFileInfo(nomeQt(nome)).absoluteFilePath()).toStdString();
}

}  // namespace

SaidaContinua::SaidaContinua(std::string n, std::string o) : nome(std::move(n)), opcao(std::move(o))
{
}

SaidaContinua::~SaidaContinua()
{
    // A run that failed leaves what it wrote in place; the safe writer drops its own.
    if (f && !seguro && f != stdout)
        std::fclose(f);
}

bool SaidaContinua::falhar(const std::string &porque)
{
    if (!falhou)
        mensagem = "cannot write " + (naSaida() ? std::string("standard output") : nome) + ": " + porque;
    falhou = true;
    return false;
}

// A failure that set no errno arrives as 0, which strerror would call a success, so it is told as
// an input/output error.
bool SaidaContinua::falhar(int numero)
{
    return falhar(std::strerror(numero ? numero : EIO));
}

bool SaidaContinua::abrir(const Retomada::Marca *lida, bool emLugar, bool exigida)
{
    if (naSaida()) {
        f = stdout;
        return true;
    }
    // The name as given finds the file wherever the run's folder went; a file under another
    // name is the marked one when it holds what the mark counted.
    const bool marcada = lida && !lida->nome.empty();
    const bool mesmoNome = marcada && (lida->nome == nome || lida->nome == absoluto(nome));
    if (marcada && tomar(*lida))
        return true;
    // The marked name with the wrong contents is refused, because criar() could empty a file the
    // user meant to continue. Another name without the marked rows simply becomes a new file.
    if (mesmoNome || exigida) {
        falhou = true;
        mensagem = "cannot continue " + nome +
                   ": it does not hold the rows the checkpoint was written with (give " + opcao +
                   " a new name to start a new file)";
        return false;
    }
    return criar(emLugar);
}

bool SaidaContinua::abrirOutro(const Retomada::Marca *lida, bool emLugar, const std::string &porque,
                               bool copiar)
{
    if (naSaida()) {
        f = stdout;
        return true;
    }
    const bool marcada = lida && !lida->nome.empty();
    // Checked before criar(), which in place would truncate the very file that must stay as it is.
    if (marcada && (lida->nome == nome || lida->nome == absoluto(nome) ||
                    ConferenciaSaidas::mesmoArquivo(lida->nome, nome)))
        return falhar("it is the file the checkpoint's run continues, which " + porque +
                      " leaves as it is (give " + opcao + " another name)");
    if (!criar(emLugar))
        return false;
    // With nothing to copy, or a marked file that does not open, the new file starts empty and
    // continuada() stays false, so the caller knows to write the header.
    FILE *g = copiar && marcada ? std::fopen(lida->nome.c_str(), "rb") : nullptr;
    if (!g)
        return true;
    Crc32 soma;
    std::uint64_t escritos = 0;
    errno = 0;
    const bool lido = lerMarcado(g, *lida, [&](const char *p, std::size_t n) {
        // Only blocks written whole are counted, so a short write leaves escritos below the mark's
        // count and is caught after the loop.
        if (std::fwrite(p, 1, n, f) == n) {
            soma.somar(p, n);
            escritos += n;
        }
    });
    std::fclose(g);
    // The caller found the marked file whole just before: one that changes meanwhile fails.
    if (!lido)
        return falhar(lida->nome + " changed while it was copied");
    if (escritos != lida->bytes || std::fflush(f) != 0)
        return falhar(errno);
    // The copied part belongs to this file's own marks: after 300 bytes copied and 50 written, the
    // next mark counts 350.
    bytes = escritos;
    crc = soma;
    continua = true;
    return true;
}

// Reads in blocks of 1 MiB, so a mark of 2.5 MiB takes two full blocks and a half one, and
// whatever follows is left unread. usar gets each block before the checksum is known, so what it
// gathered counts only if this returns true. A file that ends early leaves lidos short and fails.
bool SaidaContinua::lerMarcado(FILE *g, const Retomada::Marca &m,
                               const std::function<void(const char *, std::size_t)> &usar)
{
    // A checkpoint may claim more than the file holds: no more is read than is there.
    struct stat st;
    Crc32 soma;
    std::uint64_t lidos = 0;
    if (::fstat(::fileno(g), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uint64_t>(st.st_size) >= m.bytes) {
        std::vector<char> bloco(1u << 20);
        while (lidos < m.bytes) {
            const std::size_t n = std::fread(bloco.data(), 1,
                                             static_cast<std::size_t>(std::min<std::uint64_t>(
                                                 bloco.size(), m.bytes - lidos)),
                                             g);
            if (n == 0)
                break;
            soma.somar(bloco.data(), n);
            if (usar)
                usar(bloco.data(), n);
            lidos += n;
        }
    }
    return lidos == m.bytes && soma.valor() == m.crc;
}

bool SaidaContinua::confere(const Retomada::Marca &m)
{
    if (m.nome.empty())
        return false;
    FILE *g = std::fopen(m.nome.c_str(), "rb");
    if (!g)
        return false;
    const bool bom = lerMarcado(g, m, {});
    std::fclose(g);
    return bom;
}

bool SaidaContinua::tomar(const Retomada::Marca &m)
{
    const QByteArray alvo = QFile::encodeName(nomeQt(nome));
    // Opens the run's own name, not the mark's, and neither creates nor truncates, so a file that
    // does not match is left untouched and abrir() can still decide what to do.
    const int fd = ::open(alvo.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    FILE *g = ::fdopen(fd, "r+");
    if (!g) {
        ::close(fd);
        return false;
    }
    Crc32 soma;
    if (!lerMarcado(g, m, [&soma](const char *p, std::size_t n) { soma.somar(p, n); })) {
        std::fclose(g);
        return false;
    }
    f = g;
    // A file taken up is written in place, whatever the caller asked for new files.
    noLugar = true;
    continua = true;
    bytes = m.bytes;
    crc = soma;
    return true;
}

bool SaidaContinua::cortar()
{
    if (!continua)
        return true;
    // With 1000 bytes marked in a file of 1200, the last 200 were written after the checkpoint and
    // the resumed run will produce them again, so they must go. The seek also lets a stream that
    // has just been read be written.
    if (::ftruncate(::fileno(f), static_cast<off_t>(bytes)) != 0 || std::fseek(f, 0, SEEK_END) != 0)
        return falhar(errno);
    return true;
}

bool SaidaContinua::criar(bool emLugar)
{
    // A pipe or a device is written as it goes in any case.
    const QByteArray alvo = QFile::encodeName(nomeQt(nome));
    struct stat st;
    noLugar = emLugar && (::stat(alvo.constData(), &st) != 0 || S_ISREG(st.st_mode));
    if (noLugar) {
        const int fd = ::open(alvo.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        f = fd < 0 ? nullptr : ::fdopen(fd, "w");
        if (!f) {
            // Kept before close(), which may change errno.
            const int e = errno;
            if (fd >= 0)
                ::close(fd);
            return falhar(e);
        }
        return true;
    }
    seguro = std::make_unique<ArquivoSeguro>(nomeQt(nome));
    f = seguro->abrir();
    return f || falhar(seguro->erro().toStdString());
}

bool SaidaContinua::escrever(const std::string &texto)
{
    errno = 0;
    if (std::fputs(texto.c_str(), f) < 0)
        return falhar(errno);
    bytes += texto.size();
    crc.somar(texto.data(), texto.size());
    return !falhou;
}

bool SaidaContinua::descarregar()
{
    errno = 0;
    return !naSaida() || std::fflush(stdout) == 0 || falhar(errno);
}

bool SaidaContinua::marcar(Retomada::Marca &m)
{
    errno = 0;
    // The bytes must be on the disk before a checkpoint claims them, or a crash could leave a mark
    // that its file does not match.
    if (f && noLugar && (std::fflush(f) != 0 || ::fsync(::fileno(f)) != 0))
        falhar(errno);
    // Standard output gets an empty name, which abrir() and confere() take as no mark.
    m.nome = naSaida() ? std::string() : nome;
    m.bytes = naSaida() ? 0 : bytes;
    m.crc = naSaida() ? 0 : crc.valor();
    return !falhou;
}

bool SaidaContinua::concluir()
{
    if (!f)
        return !falhou;
    FILE *g = f;
    // Cleared first, so a second call just repeats the outcome and the destructor does not close
    // the stream again.
    f = nullptr;
    if (seguro) {
        // Dropped unfinished, the safe writer leaves any older file as it was.
        if (falhou) {
            seguro.reset();
            return false;
        }
        return seguro->concluir() || falhar(seguro->erro().toStdString());
    }
    errno = 0;
    const bool proprio = g != stdout;
    // Standard output may be a pipe or a terminal, where fsync fails, so it is only flushed.
    bool bom = std::fflush(g) == 0 && !std::ferror(g) && (!proprio || ::fsync(::fileno(g)) == 0);
    const int e = errno;
    // fclose stands on the left so that the stream is closed even when the flush failed.
    if (proprio)
        bom = std::fclose(g) == 0 && bom;
    return (bom || falhar(e)) && !falhou;
}
