/*
 * Runs ffmpeg as a child process that encodes raw frames read from a pipe. abrir reserves the
 * output file, builds the command line with argumentos and starts the child; escrever then pushes
 * each frame into the pipe. concluir and abandonar both go through esperar, which closes the pipe
 * and waits for the child, and differ in whether the reserved file is then put in place. Between
 * calls, -1 in cano or processo means no open pipe or no child to wait for, and a failure kept in
 * mensagem makes the later steps report failure too.
 */
#include "render/video.h"

#include "io/arquivoseguro.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char **environ;

namespace {

const char *semFfmpeg = "install Debian's package ffmpeg (apt-get install ffmpeg), or name the "
                        "program with --ffmpeg PATH";

// The name's extension in lower case, ".mp4" of "Run.MP4".
std::string extensao(const std::string &nome)
{
    const auto barra = nome.rfind('/');
    const auto ponto = nome.rfind('.');
    // A dot before the last slash belongs to a folder: "a.b/video" has no extension.
    if (ponto == std::string::npos || (barra != std::string::npos && ponto < barra))
        return {};
    std::string e = nome.substr(ponto);
    for (char &c : e)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return e;
}

}  // namespace

Video::Video() = default;

Video::~Video()
{
    // processo is positive only until esperar has waited, so nothing happens here after concluir
    // or abandonar.
    if (processo > 0)
        concluir();
}

bool Video::ehGif(const std::string &nome)
{
    return extensao(nome) == ".gif";
}

std::vector<std::string> Video::argumentos(const std::string &ffmpeg, const std::string &nome,
                                           const std::string &saida, int largura, int altura,
                                           int fps, const Codificacao &c)
{
    // Raw video has no header, so ffmpeg must be told the size, pixel format and rate before -i,
    // where options describe the input. A frame of 1280 by 720 gives "1280x720".
    const std::string tamanho = std::to_string(largura) + "x" + std::to_string(altura);
    const std::string ritmo = std::to_string(fps);
    // 32-bit RGB in memory is blue, green, red and a full alpha byte on this machine's order.
    std::vector<std::string> args = {
        ffmpeg, "-hide_banner", "-loglevel", "error", "-y",
        "-f", "rawvideo", "-pix_fmt", "bgra", "-s", tamanho, "-r", ritmo, "-i", "pipe:0", "-an"};
    if (ehGif(nome)) {
        // Each frame gets the palette of its own colours; ffmpeg's fixed palette turned black
        // into yellow, and one palette for the whole video would keep every frame in memory.
        args.insert(args.end(),
                    {"-vf", "split[a][b];[a]palettegen=stats_mode=single:reserve_transparent=0[p];"
                            "[b][p]paletteuse=new=1"});
    } else {
        // Converted and tagged as HD video is, so that players show the colours drawn. The
        // frames carry the tags too: ffmpeg 7 takes theirs over the options'.
        args.insert(args.end(),
                    {"-vf",
                     std::string("scale=out_color_matrix=bt709:out_range=tv,format=") +
                         (c.corCheia ? "yuv444p" : "yuv420p") +
                         ",setparams=color_primaries=bt709:color_trc=bt709:colorspace=bt709:range=tv",
                     "-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709",
                     "-color_range", "tv"});
        const std::string e = extensao(nome);
        // The index first, so that a player starts before the whole file has come.
        if (e == ".mp4" || e == ".m4v" || e == ".mov")
            args.insert(args.end(), {"-movflags", "+faststart"});
    }
    // The order matters: ffmpeg applies options to the next file named, so the output comes last,
    // and the caller's options follow the program's own so that a repeated one can override it.
    args.insert(args.end(), {"-r", ritmo});
    args.insert(args.end(), c.opcoes.begin(), c.opcoes.end());
    args.push_back(saida);
    return args;
}

// The constant false lets a caller record the message and leave in one return statement.
bool Video::falhar(std::string texto)
{
    mensagem = std::move(texto);
    return false;
}

std::string Video::procurar(const std::string &dado)
{
    const QString nome = QFile::decodeName(dado.empty() ? "ffmpeg" : dado.c_str());
    QString achado;
    // As in a shell, a name with a slash is taken as a path and is not looked up on PATH.
    if (nome.contains(QLatin1Char('/'))) {
        const QFileInfo info(nome);
        if (info.isFile() && info.isExecutable())
            achado = nome;
    } else {
        achado = QStandardPaths::findExecutable(nome);
    }
    if (achado.isEmpty()) {
        falhar(dado.empty() ? std::string("cannot make a video: ffmpeg is not on PATH; ") + semFfmpeg
                            : "cannot make a video: " + dado + " is not a program that can be run; " +
                                  semFfmpeg);
        return std::string();
    }
    return QFile::encodeName(achado).toStdString();
}

bool Video::abrir(const std::string &ffmpeg, const std::string &nome, int largura, int altura,
                  int fps, const Codificacao &codificacao)
{
    mensagem.clear();
    std::string saida = nome;
    // For "-" no file is reserved: ffmpeg gets "-" as its output, and arquivo stays null, which
    // concluir reads as nothing to put in place.
    if (nome != "-") {
        arquivo = std::make_unique<ArquivoSeguro>(QFile::decodeName(nome.c_str()));
        const QByteArray reservado = arquivo->reservar();
        if (reservado.isEmpty()) {
            const std::string porque = arquivo->erro().toStdString();
            arquivo.reset();
            return falhar("cannot write " + nome + ": " + porque);
        }
        saida = reservado.toStdString();
    }
    int fds[2];
    // Close-on-exec keeps the write end out of ffmpeg. If the child held a copy, it would never
    // see the end of its own input after this process closes cano.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        arquivo.reset();
        return falhar(std::string("cannot start ffmpeg: ") + std::strerror(errno));
    }

    const std::vector<std::string> args =
        argumentos(ffmpeg, nome, saida, largura, altura, fps, codificacao);
    // The pointers lead into the strings of args, which must stay alive and unchanged until
    // posix_spawn returns.
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, fds[0], STDIN_FILENO);
    posix_spawnattr_t atributos;
    posix_spawnattr_init(&atributos);
    posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF |
                                             POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&atributos, 0);
    // ffmpeg gets the usual handling of the signals this program catches or ignores, and no
    // blocked signal.
    sigset_t usuais;
    sigemptyset(&usuais);
    // A signal that is ignored stays ignored across exec, so these have to be set back by name.
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        sigaddset(&usuais, s);
    posix_spawnattr_setsigdefault(&atributos, &usuais);
    sigset_t nenhum;
    sigemptyset(&nenhum);
    posix_spawnattr_setsigmask(&atributos, &nenhum);

    // posix_spawn does not search PATH, so ffmpeg must already be a usable path, such as procurar
    // returns. It returns the error number instead of setting errno, hence strerror(r) below.
    const int r = posix_spawn(&processo, ffmpeg.c_str(), &acoes, &atributos, argv.data(), environ);
    // The parent's read end is closed below whatever the result: while this process held one, a
    // write after ffmpeg's end would not give EPIPE and could block on a full pipe.
    posix_spawn_file_actions_destroy(&acoes);
    posix_spawnattr_destroy(&atributos);
    ::close(fds[0]);
    if (r != 0) {
        ::close(fds[1]);
        processo = -1;
        arquivo.reset();
        return falhar("cannot start " + ffmpeg + ": " + std::strerror(r));
    }
    cano = fds[1];
    return true;
}

bool Video::escrever(const QImage &quadro)
{
    if (cano < 0)
        return falhar("the video is not open");
    // The frame must match the size given to abrir, which is not checked here. Rows of 32-bit
    // pixels have no padding, so the image goes out as one block: 1280 by 720 is 3686400 bytes.
    const auto *dados = reinterpret_cast<const char *>(quadro.constBits());
    std::size_t falta = static_cast<std::size_t>(quadro.sizeInBytes());
    while (falta > 0) {
        // A pipe may take only part of a frame, so the loop goes on from where the last write
        // stopped. EPIPE is returned only if SIGPIPE does not end the program first.
        const ssize_t n = ::write(cano, dados, falta);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // errno is saved because close may change it. Only the pipe is closed here; the child
            // is still waited for in esperar.
            const int e = errno;
            ::close(cano);
            cano = -1;
            return falhar(e == EPIPE ? std::string("ffmpeg stopped reading the frames")
                                     : std::string("cannot feed ffmpeg: ") + std::strerror(e));
        }
        dados += n;
        falta -= static_cast<std::size_t>(n);
    }
    return true;
}

bool Video::concluir()
{
    const bool feito = esperar();
    if (!arquivo)
        return feito;
    // The file is put in place only after ffmpeg has exited with success and no earlier write has
    // failed.
    if (feito && !arquivo->concluir())
        mensagem = arquivo->erro().toStdString();
    arquivo.reset();
    return mensagem.empty();
}

void Video::abandonar()
{
    // The wait comes first, so that ffmpeg has stopped writing by the time its file is let go.
    esperar();
    arquivo.reset();
}

bool Video::esperar()
{
    // Closing the pipe is how ffmpeg learns that the frames are over; waiting before it would
    // leave both processes waiting for each other.
    if (cano >= 0) {
        ::close(cano);
        cano = -1;
    }
    // Without a child, as on a second call, the result rests on the message kept so far.
    if (processo <= 0)
        return mensagem.empty();
    int estado = 0;
    pid_t r;
    do {
        r = ::waitpid(processo, &estado, 0);
    } while (r < 0 && errno == EINTR);
    // Cleared even when waitpid failed, so that no later call waits for a number the system may
    // have given to another process.
    processo = -1;
    if (r < 0)
        return falhar(std::string("cannot wait for ffmpeg: ") + std::strerror(errno));
    if (WIFEXITED(estado) && WEXITSTATUS(estado) == 0)
        return mensagem.empty();
    const std::string fim = WIFEXITED(estado)
                                ? "ffmpeg failed with exit status " + std::to_string(WEXITSTATUS(estado))
                                : "ffmpeg was ended by signal " + std::to_string(WTERMSIG(estado));
    // An earlier message is kept in front, as the likely first sign: "ffmpeg stopped reading the
    // frames (ffmpeg failed with exit status 1)".
    mensagem = mensagem.empty() ? fim : mensagem + " (" + fim + ")";
    return false;
}
