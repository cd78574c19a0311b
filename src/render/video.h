#ifndef ZENTOKA_VIDEO_H
#define ZENTOKA_VIDEO_H

#include <QImage>

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

class ArquivoSeguro;

// A video made by ffmpeg in a process of its own, fed raw frames on a pipe. ffmpeg runs in its
// own process group, so that a Ctrl-C at the terminal reaches only this program, which then
// closes the pipe and lets ffmpeg finish a playable file. ffmpeg writes a temporary file beside
// the video's name, which replaces the file of that name only once ffmpeg has made it all.
class Video {
public:
    // How the frames are encoded beyond ffmpeg's choices for the format the name asks for.
    struct Codificacao {
        // Every pixel's own colour (4:4:4) instead of one colour for each four (4:2:0).
        bool corCheia = false;
        // ffmpeg's output options, after the program's own.
        std::vector<std::string> opcoes;
    };

    Video();
    Video(const Video &) = delete;
    Video &operator=(const Video &) = delete;
    // A video still open is finished.
    ~Video();

    // Whether the name asks for a GIF, whose colours come from a palette.
    static bool ehGif(const std::string &nome);

    // The ffmpeg to run: `dado` when given (a path, or a name looked up on PATH), else
    // "ffmpeg" on PATH; empty, with erro() set, when there is none.
    std::string procurar(const std::string &dado);

    // Starts ffmpeg writing `nome` from frames of the given size at `fps` frames a second.
    bool abrir(const std::string &ffmpeg, const std::string &nome, int largura, int altura,
               int fps, const Codificacao &codificacao);
    // One frame, of the size given to abrir, as 32-bit RGB.
    bool escrever(const QImage &quadro);
    // Closes the pipe and waits for ffmpeg; true when it made the file, which is then in place.
    bool concluir();
    // Closes the pipe and waits for ffmpeg, leaving the file of the video's name as it was.
    void abandonar();

    const std::string &erro() const { return mensagem; }

    // The arguments of ffmpeg for a video written to `saida` (the name of the file ffmpeg
    // writes) whose name is `nome`, from frames of the given size and rate.
    static std::vector<std::string> argumentos(const std::string &ffmpeg, const std::string &nome,
                                               const std::string &saida, int largura,
                                               int altura, int fps, const Codificacao &c);

private:
    bool falhar(std::string texto);
    // Closes the pipe and waits for ffmpeg; true when it ended well.
    bool esperar();

    pid_t processo = -1;
    int cano = -1;
    std::string mensagem;
    std::unique_ptr<ArquivoSeguro> arquivo;  // none for "-", standard output
};

#endif
