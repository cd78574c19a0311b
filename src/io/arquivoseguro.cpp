#include "io/arquivoseguro.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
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

QByteArray pastaDe(const QByteArray &alvo)
{
    const int barra = alvo.lastIndexOf('/');
    return barra < 0 ? QByteArray() : alvo.left(barra + 1);
}

// The temporary files of a target are ".NAME.saving-" and six characters from mkstemp, then
// the target's extension for a file that another program writes.
QByteArray prefixo(const QByteArray &alvo)
{
    const int barra = alvo.lastIndexOf('/');
    return '.' + (barra < 0 ? alvo : alvo.mid(barra + 1)) + ".saving-";
}

// The six characters of mkstemp, followed by nothing or, for a file another program writes,
// by the target's extension.
bool sufixoDeMkstemp(const char *s, const QByteArray &extensao)
{
    int n = 0;
    for (; s[n] && n < 6; ++n) {
        const char c = s[n];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return n == 6 && (!s[n] || (!extensao.isEmpty() && extensao == s + n));
}

// ".mp4" of "run.mp4"; empty for a name without one, or only a leading dot.
QByteArray extensaoDe(const QByteArray &alvo)
{
    const int barra = alvo.lastIndexOf('/');
    const int ponto = alvo.lastIndexOf('.');
    return ponto > barra + 1 ? alvo.mid(ponto) : QByteArray();
}

// The names of the temporary files being written, for removerTemporarios(); a slot holds
// its own copy of the name, so that a signal handler reads nothing that is being changed.
std::atomic<char *> emEscrita[16];

void registrar(const QByteArray &nome)
{
    for (std::atomic<char *> &v : emEscrita) {
        char *nada = nullptr;
        char *copia = ::strdup(nome.constData());
        if (copia && v.compare_exchange_strong(nada, copia))
            return;
        std::free(copia);
    }
}

void esquecer(const QByteArray &nome)
{
    for (std::atomic<char *> &v : emEscrita) {
        char *c = v.load();
        if (c && nome == c && v.compare_exchange_strong(c, nullptr)) {
            std::free(c);
            return;
        }
    }
}

bool aceitaEscrita(int fd)
{
    const int modos = fd >= 0 ? ::fcntl(fd, F_GETFL) : -1;
    return modos >= 0 && (modos & O_ACCMODE) != O_RDONLY;
}

bool mesmoArquivo(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

int ArquivoSeguro::descritor(const QString &nome)
{
    int fd = -1;
    if (nome == QLatin1String("/dev/stdout")) {
        fd = 1;
    } else if (nome == QLatin1String("/dev/stderr")) {
        fd = 2;
    } else {
        for (const char *pasta : {"/dev/fd/", "/proc/self/fd/"}) {
            const QString p = QLatin1String(pasta);
            if (!nome.startsWith(p))
                continue;
            bool ok = false;
            const QString numero = nome.mid(p.size());
            const int n = numero.toInt(&ok, 10);
            if (ok && n >= 0 && !numero.startsWith(QLatin1Char('+')))
                fd = n;
        }
    }
    return fd >= 0 && ::fcntl(fd, F_GETFD) != -1 ? fd : -1;
}

bool ArquivoSeguro::saidaPadrao(const QString &nome)
{
    const int fd = descritor(nome);
    if (fd >= 0)
        return fd == 1;
    struct stat a, b;
    return ::fstat(1, &b) == 0 &&
           ::stat(QFile::encodeName(resolver(nome)).constData(), &a) == 0 && mesmoArquivo(a, b);
}

QString ArquivoSeguro::resolver(const QString &nome)
{
    QByteArray atual = QFile::encodeName(nome);
    // As many links as the system itself follows before it gives up.
    for (int i = 0; i < 40 && !atual.isEmpty(); ++i) {
        char destino[4096];
        const ssize_t n = ::readlink(atual.constData(), destino, sizeof destino);
        if (n < 0 || std::size_t(n) >= sizeof destino)
            break;
        const QByteArray alvo(destino, int(n));
        atual = alvo.startsWith('/') ? alvo : pastaDe(atual) + alvo;
    }
    return QFile::decodeName(atual);
}

QString ArquivoSeguro::identidade(const QString &nome)
{
    const int fd = saidaPadrao(nome) ? 1 : descritor(nome);
    if (fd >= 0)
        return QStringLiteral("fd %1").arg(fd);
    const QString resolvido = resolver(nome);
    struct stat st;
    if (::stat(QFile::encodeName(resolvido).constData(), &st) == 0)
        return QStringLiteral("file %1 %2").arg(qulonglong(st.st_dev)).arg(qulonglong(st.st_ino));
    // Not there yet: its folder, found through any links, and its own name.
    const QFileInfo info(resolvido);
    const QString pasta = QFileInfo(info.absolutePath()).canonicalFilePath();
    return QStringLiteral("name ") + (pasta.isEmpty() ? info.absolutePath() : pasta) +
           QLatin1Char('/') + info.fileName();
}

void ArquivoSeguro::removerTemporarios()
{
    for (std::atomic<char *> &v : emEscrita) {
        if (const char *c = v.load())
            ::unlink(c);
    }
}

ArquivoSeguro::ArquivoSeguro(const QString &nome) : destino(nome)
{
    sigemptyset(&mascaraAnterior);
}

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
        esquecer(temporario);
        temporario.clear();
    }
    if (trava >= 0) {
        ::close(trava);
        trava = -1;
    }
    if (semSigpipe) {
        // A signal raised by this save's writes is taken before the old mask returns.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        const timespec nada = {0, 0};
        while (::sigtimedwait(&pipe, nullptr, &nada) == SIGPIPE) {
        }
        ::pthread_sigmask(SIG_SETMASK, &mascaraAnterior, nullptr);
        semSigpipe = false;
    }
    direto = false;
    reservado = false;
    regular = true;
}

bool ArquivoSeguro::escolher(Modo &escolhido)
{
    mensagem.clear();
    numero = 0;

    if (descritor(destino) >= 0) {
        escolhido = Modo::Descritor;
        return true;
    }
    // A link is followed, so that the file it names is written and the link stays, also when
    // that file does not exist yet.
    alvo = QFile::encodeName(resolver(destino));
    if (alvo.isEmpty()) {
        falhar(ENOENT);
        return false;
    }

    struct stat st;
    const bool existe = ::stat(alvo.constData(), &st) == 0;
    if (existe && S_ISDIR(st.st_mode)) {
        falhar(EISDIR);
        return false;
    }
    // A file that could not be opened for writing is not replaced behind its back either.
    if (existe && ::access(alvo.constData(), W_OK) != 0) {
        falhar(errno);
        return false;
    }
    regular = !existe || S_ISREG(st.st_mode);
    if (!regular) {
        escolhido = Modo::NoLugar;
        return true;
    }

    escolhido = Modo::Substituir;
    if (!existe)
        return true;
    const QByteArray pasta = pastaDe(alvo);
    struct stat p;
    if (::stat(pasta.isEmpty() ? "." : pasta.constData(), &p) != 0)
        return true;
    // Where the folder is closed to the user, or is sticky and the file is someone else's,
    // a new file cannot take the old one's name; fopen would still write it.
    const uid_t eu = ::geteuid();
    const bool pegajosa = (p.st_mode & S_ISVTX) && st.st_uid != eu && p.st_uid != eu && eu != 0;
    if (pegajosa || ::access(pasta.isEmpty() ? "." : pasta.constData(), W_OK | X_OK) != 0)
        escolhido = Modo::NoLugar;
    return true;
}

FILE *ArquivoSeguro::abrirParaLer(const char *nome, int &numero, const char *modo)
{
    FILE *f = std::fopen(nome, modo);
    numero = f ? 0 : errno;
    struct stat info;
    if (f && ::fstat(::fileno(f), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(f);
        f = nullptr;
        numero = EISDIR;
    }
    return f;
}

void ArquivoSeguro::falhar(int e)
{
    numero = e;
    mensagem = motivo(e);
}

QString ArquivoSeguro::gravar(const QString &nome, const std::function<void(FILE *)> &escrever,
                              int *numero)
{
    ArquivoSeguro arquivo(nome);
    FILE *f = arquivo.abrir();
    if (f) {
        escrever(f);
        if (arquivo.concluir())
            return QString();
    }
    if (numero)
        *numero = arquivo.numeroDoErro();
    return arquivo.erro();
}

QByteArray ArquivoSeguro::reservar()
{
    descartar();
    Modo modo = Modo::Substituir;
    if (!escolher(modo))
        return {};
    if (modo != Modo::Substituir) {
        reservado = true;
        direto = true;
        return modo == Modo::Descritor ? QFile::encodeName(destino) : alvo;
    }
    if (!criarTemporario(extensaoDe(alvo)))
        return {};
    // The other program opens the file anew; this stream only holds it until its rename.
    reservado = true;
    return temporario;
}

FILE *ArquivoSeguro::abrir()
{
    descartar();
    Modo modo = Modo::Substituir;
    if (!escolher(modo))
        return nullptr;
    if (modo == Modo::Descritor)
        return abrirDescritor();
    return modo == Modo::NoLugar ? abrirNoLugar() : criarTemporario();
}

FILE *ArquivoSeguro::abrirDescritor()
{
    const int original = descritor(destino);
    if (!aceitaEscrita(original)) {
        falhar(EBADF);
        return nullptr;
    }
    struct stat st;
    regular = ::fstat(original, &st) == 0 && S_ISREG(st.st_mode);
    const int fd = ::fcntl(original, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        falhar(errno);
        return nullptr;
    }
    return escreverNoLugar(fd);
}

FILE *ArquivoSeguro::escreverNoLugar(int fd)
{
    if (!(arquivo = ::fdopen(fd, "w"))) {
        falhar(errno);
        ::close(fd);
        return nullptr;
    }
    direto = true;
    if (!regular)
        bloquearSigpipe();
    return arquivo;
}

QString ArquivoSeguro::recusa(const QString &nome)
{
    if (QFileInfo(nome).isDir())
        return QStringLiteral("it is a folder");
    ArquivoSeguro ensaio(nome);
    return ensaio.ensaiar() ? QString() : ensaio.erro();
}

bool ArquivoSeguro::ensaiar()
{
    descartar();
    Modo modo = Modo::Substituir;
    if (!escolher(modo))
        return false;
    if (modo == Modo::Descritor) {
        if (!aceitaEscrita(descritor(destino))) {
            falhar(EBADF);
            return false;
        }
        return true;
    }
    if (modo == Modo::NoLugar)
        return true;
    const bool ok = criarTemporario() != nullptr;
    descartar();
    return ok;
}

FILE *ArquivoSeguro::abrirNoLugar()
{
    // A pipe nobody reads is refused at once, where a plain open would wait for a reader.
    const int fd = ::open(alvo.constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int e = errno;
        struct stat st;
        falhar(e);
        if (e == ENXIO && ::stat(alvo.constData(), &st) == 0 && S_ISFIFO(st.st_mode))
            mensagem = QCoreApplication::translate("ArquivoSeguro", "no program is reading from this pipe");
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return escreverNoLugar(fd);
}

void ArquivoSeguro::bloquearSigpipe()
{
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    if (::pthread_sigmask(SIG_BLOCK, &pipe, &mascaraAnterior) == 0)
        semSigpipe = !sigismember(&mascaraAnterior, SIGPIPE);
    if (!semSigpipe)
        ::pthread_sigmask(SIG_SETMASK, &mascaraAnterior, nullptr);
}

void ArquivoSeguro::limparRestos() const
{
    const QByteArray pasta = pastaDe(alvo);
    const QByteArray comeco = prefixo(alvo);
    DIR *d = ::opendir(pasta.isEmpty() ? "." : pasta.constData());
    if (!d)
        return;
    const uid_t eu = ::geteuid();
    while (const dirent *e = ::readdir(d)) {
        if (std::strncmp(e->d_name, comeco.constData(), std::size_t(comeco.size())) != 0 ||
            !sufixoDeMkstemp(e->d_name + comeco.size(), extensaoDe(alvo)))
            continue;
        const QByteArray nome = pasta + e->d_name;
        const int fd = ::open(nome.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A file still locked belongs to a save that is running; one that is not was left
        // by a save that never finished.
        struct stat aberto, agora;
        if (::fstat(fd, &aberto) == 0 && S_ISREG(aberto.st_mode) && aberto.st_uid == eu &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(nome.constData(), &agora) == 0 &&
            mesmoArquivo(aberto, agora))
            ::unlink(nome.constData());
        ::close(fd);
    }
    ::closedir(d);
}

FILE *ArquivoSeguro::criarTemporario(const QByteArray &extensao)
{
    limparRestos();
    const QByteArray modelo = pastaDe(alvo) + prefixo(alvo) + "XXXXXX" + extensao;
    for (int tentativa = 0; tentativa < 8; ++tentativa) {
        QByteArray nome = modelo;
        const int fd = ::mkostemps(nome.data(), int(extensao.size()), O_CLOEXEC);
        if (fd < 0) {
            falhar(errno);
            return nullptr;
        }
        // Locked from birth to its final name, so that another save's clean-up leaves it be;
        // one that removed it between the two calls is caught by the comparison.
        struct stat aberto, agora;
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &aberto) != 0 ||
            ::lstat(nome.constData(), &agora) != 0 || !mesmoArquivo(aberto, agora)) {
            const int e = errno;
            ::close(fd);
            if (e == ENOLCK || e == EINVAL) {
                falhar(e);
                return nullptr;
            }
            continue;
        }
        temporario = nome;
        registrar(temporario);
        trava = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (trava < 0 || ::fchmod(fd, modo(alvo)) != 0 || !(arquivo = ::fdopen(fd, "w"))) {
            falhar(errno);
            if (!arquivo)
                ::close(fd);
            descartar();
            return nullptr;
        }
        return arquivo;
    }
    falhar(EAGAIN);
    return nullptr;
}

bool ArquivoSeguro::concluir()
{
    if (reservado && direto) {
        descartar();
        return true;
    }
    if (!arquivo) {
        if (mensagem.isEmpty())
            falhar(EBADF);
        return false;
    }
    int erro = 0;
    if (std::fflush(arquivo) != 0 || std::ferror(arquivo))
        erro = errno ? errno : EIO;
    // Devices and pipes have nothing to flush to a disk.
    if (!erro && regular && ::fsync(::fileno(arquivo)) != 0)
        erro = errno;
    const int fechou = std::fclose(arquivo);
    arquivo = nullptr;
    if (!erro && fechou != 0)
        erro = errno ? errno : EIO;
    if (direto) {
        descartar();
        if (erro)
            falhar(erro);
        return !erro;
    }
    if (!erro && ::rename(temporario.constData(), alvo.constData()) != 0)
        erro = errno;
    if (erro) {
        falhar(erro);
        descartar();
        return false;
    }
    esquecer(temporario);
    temporario.clear();
    descartar();

    // The new name itself lives in the folder, which is flushed too where that is possible.
    const QByteArray pasta = pastaDe(alvo);
    const int dir = ::open(pasta.isEmpty() ? "." : pasta.constData(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
