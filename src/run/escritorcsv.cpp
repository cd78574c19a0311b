/*
 * Writes table rows to one stream, saida, which abrir or continuar must set before linha has any
 * effect. In durable mode the stream is the named file itself; otherwise it is standard output for
 * "-", or the safe writer's temporary file. Write errors do not stop the run: linha and
 * sincronizar keep the first one in erroDeEscrita, and concluir reports it. concluir also ends the
 * stream's use, so rows given after it are dropped.
 */
#include "run/escritorcsv.h"

#include "stats/amostra.h"
#include "stats/linhaestatistica.h"
#include "core/mundo.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray alvo(const std::string &nome)
{
    return QFile::encodeName(ArquivoSeguro::resolver(QFile::decodeName(nome.c_str())));
}

// The cycle a row begins with; false for a line that is no row.
bool cicloDe(const char *linha, std::size_t n, std::uint64_t &ciclo)
{
    std::size_t i = 0;
    ciclo = 0;
    // Stopping once the value passes 32 bits keeps the 64-bit sum from overflowing on a long run
    // of digits. "120,5" gives 120; "120" without a comma, or a line starting with a letter, is no
    // row.
    while (i < n && linha[i] >= '0' && linha[i] <= '9' && ciclo <= 0xFFFFFFFFu)
        ciclo = ciclo * 10 + std::uint64_t(linha[i++] - '0');
    return i > 0 && i < n && linha[i] == ',' && ciclo <= 0xFFFFFFFFu;
}

}  // namespace

EscritorCsv::EscritorCsv(const std::string &n, bool d, std::string t)
    : nome(n), titulo(std::move(t)), arquivo(QFile::decodeName(n.c_str())), duravel(d)
{
    // Pipes, devices and descriptors are written as they go in any case.
    if (duravel && !naSaida()) {
        struct stat st;
        const QString qn = QFile::decodeName(n.c_str());
        // A name that stat does not find keeps the durable mode, since abrir will create a file
        // there.
        duravel = ArquivoSeguro::descritor(qn) < 0 &&
                  (::stat(alvo(n).constData(), &st) != 0 || S_ISREG(st.st_mode));
    }
}

EscritorCsv::~EscritorCsv()
{
    // Only a stream opened here is closed; standard output and the safe writer's stream are not
    // this class's to close.
    if (proprio && saida)
        std::fclose(saida);
}

bool EscritorCsv::falhar(std::string texto)
{
    mensagem = std::move(texto);
    return false;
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
    if (duravel) {
        const int fd = ::open(alvo(nome).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0 || !(saida = ::fdopen(fd, "w"))) {
            // errno is saved first because close() may change it.
            const int e = errno;
            if (fd >= 0)
                ::close(fd);
            return falhar("cannot write " + nome + ": " + std::strerror(e));
        }
        proprio = true;
    } else {
        saida = naSaida() ? stdout : arquivo.abrir();
        if (!saida)
            return falhar("cannot write " + nome + ": " + arquivo.erro().toStdString());
    }
    const std::string c = titulo + '\n';
    // The result is not tested here: a failed write leaves the stream's error flag set, and
    // concluir reads it with ferror().
    std::fputs(c.c_str(), saida);
    return true;
}

bool EscritorCsv::existe(const std::string &nome)
{
    struct stat st;
    return nome != "-" && ArquivoSeguro::descritor(QFile::decodeName(nome.c_str())) < 0 &&
           ::stat(alvo(nome).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::uint64_t> EscritorCsv::primeiroCiclo(const std::string &nome)
{
    FILE *f = std::fopen(nome.c_str(), "r");
    if (!f)
        return {};
    char *texto = nullptr;
    std::size_t capacidade = 0;
    std::optional<std::uint64_t> ciclo;
    std::uint64_t c = 0;
    ssize_t n = ::getline(&texto, &capacidade, f);
    // The first line is skipped as the header, so a file with nothing after it gives no cycle.
    if (n > 0 && (n = ::getline(&texto, &capacidade, f)) > 0 && cicloDe(texto, std::size_t(n), c))
        ciclo = c;
    std::free(texto);
    std::fclose(f);
    return ciclo;
}

bool EscritorCsv::continuar(std::uint32_t ciclo, std::uint32_t origem, std::uint32_t cada,
                            const std::string &linhaNoCiclo)
{
    const std::string recusa = "cannot continue " + nome + ": ";
    const int fd = ::open(alvo(nome).constData(), O_RDWR | O_CLOEXEC);
    FILE *f = fd < 0 ? nullptr : ::fdopen(fd, "r+");
    if (!f) {
        const int e = errno;
        if (fd >= 0)
            ::close(fd);
        return falhar("cannot write " + nome + ": " + std::strerror(e));
    }

    // Rows of cycles from the checkpoint's on were written after it, and are cut: the
    // continued run writes them again.
    std::string erro;
    char *texto = nullptr;
    std::size_t capacidade = 0;
    ssize_t n = ::getline(&texto, &capacidade, f);
    if (n <= 0 || std::string(texto, std::size_t(n)) != titulo + '\n')
        erro = recusa + "its first line is not the CSV header";
    // corte is the offset just past the last line accepted, at first the header, and moves on only
    // after a row passes every test.
    long corte = std::ftell(f);
    // The run wrote a row every cada cycles from origem: all of those before the checkpoint,
    // and no other, must be there.
    std::uint64_t ultimo = 0, linhas = 0;
    for (std::uint64_t linhaN = 2; erro.empty() && (n = ::getline(&texto, &capacidade, f)) > 0;
         ++linhaN) {
        if (texto[n - 1] != '\n')
            break;  // the row being written when the run was killed
        std::uint64_t c = 0;
        // Cycles must rise strictly; the test on linhas lets the first row be cycle 0, which
        // equals the starting value of ultimo.
        if (!cicloDe(texto, std::size_t(n), c) || (linhas > 0 && c <= ultimo)) {
            erro = recusa + "line " + std::to_string(linhaN) + " is not a row after the one before it";
            break;
        }
        // Reading ends at the first row from ciclo on, and that row and what follows fall beyond
        // corte.
        if (c >= ciclo) {
            if (c == ciclo && std::string(texto, std::size_t(n) - 1) != linhaNoCiclo)
                erro = recusa + "its row of cycle " + std::to_string(c) +
                       " is not that of the checkpoint's world";
            break;
        }
        // Testing c < origem first keeps the subtraction from wrapping. With cada 0 a row passes
        // here but fails the count below, which then expects none.
        if (c < origem || (cada != 0 && (c - origem) % cada != 0)) {
            erro = recusa + "its row of cycle " + std::to_string(c) + " is not one of the run's (one every " +
                   std::to_string(cada) + " cycles from " + std::to_string(origem) + ")";
            break;
        }
        ultimo = c;
        ++linhas;
        corte = std::ftell(f);
    }
    std::free(texto);
    // With origem 0 and cada 100, a checkpoint at 250 expects (249 / 100) + 1 = 3 rows: 0, 100 and
    // 200. At 200 it expects 2, as the row of 200 itself is cut.
    const std::uint64_t esperadas =
        ciclo <= origem || cada == 0 ? 0 : std::uint64_t(ciclo - 1 - origem) / cada + 1;
    if (erro.empty() && linhas != esperadas)
        erro = recusa + "it holds " + std::to_string(linhas) + " of the run's " +
               std::to_string(esperadas) + " rows before the checkpoint's cycle " +
               std::to_string(ciclo);
    // The file is changed only once all checks have passed, so a refused one stays as it was. The
    // seek is also needed because a stream must be repositioned between reading and writing, and
    // it puts new rows right at the cut.
    if (erro.empty() && (corte < 0 || ::ftruncate(fd, corte) != 0 || std::fseek(f, 0, SEEK_END) != 0))
        erro = "cannot write " + nome + ": " + std::strerror(errno);
    if (!erro.empty()) {
        std::fclose(f);
        return falhar(erro);
    }
    saida = f;
    proprio = true;
    // The rows now go into the file itself, so concluir must sync it and not ask the safe writer
    // to replace it.
    duravel = true;
    return true;
}

void EscritorCsv::linha(const Mundo &w)
{
    if (saida)
        linha(formatar(w, Amostra(w)));
}

void EscritorCsv::linha(const std::string &texto)
{
    if (!saida)
        return;
    const std::string l = texto + '\n';
    errno = 0;
    // Only the first failure is kept. errno is cleared beforehand, so EIO stands in when the
    // failing call sets none.
    if ((std::fputs(l.c_str(), saida) < 0 || (naSaida() && std::fflush(saida) != 0)) &&
        !erroDeEscrita)
        erroDeEscrita = errno ? errno : EIO;
}

void EscritorCsv::sincronizar()
{
    if (!saida || !duravel)
        return;
    errno = 0;
    // The flush must precede fsync, which cannot see rows still in the stream's buffer.
    if ((std::fflush(saida) != 0 || ::fsync(::fileno(saida)) != 0) && !erroDeEscrita)
        erroDeEscrita = errno ? errno : EIO;
}

bool EscritorCsv::concluir()
{
    if (!saida)
        return false;
    errno = 0;
    bool escrito = std::fflush(saida) == 0 && !std::ferror(saida) && !erroDeEscrita;
    // The cause is taken before fsync and fclose can overwrite errno, and an earlier row's error
    // wins over the flush's.
    int e = erroDeEscrita ? erroDeEscrita : errno ? errno : EIO;
    if (escrito && duravel && ::fsync(::fileno(saida)) != 0) {
        escrito = false;
        e = errno;
    }
    if (proprio) {
        if (std::fclose(saida) != 0 && escrito) {
            escrito = false;
            e = errno ? errno : EIO;
        }
        proprio = false;
    }
    saida = nullptr;
    const std::string onde = naSaida() ? "standard output" : nome;
    if (!escrito) {
        // Dropping the safe writer without finishing it leaves any older file as it was.
        mensagem = "cannot write " + onde + ": " + std::strerror(e);
        return false;
    }
    if (naSaida() || duravel)
        return true;
    // Reached only when every write and the flush succeeded, so an incomplete table does not take
    // the place of an older file.
    if (!arquivo.concluir()) {
        mensagem = "cannot write " + nome + ": " + arquivo.erro().toStdString();
        return false;
    }
    return true;
}
