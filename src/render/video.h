#ifndef ZENTOKA_VIDEO_H
#define ZENTOKA_VIDEO_H

#include <QImage>

#include <string>
#include <sys/types.h>

// A video made by ffmpeg in a process of its own, fed raw frames on a pipe. ffmpeg runs in its
// own process group, so that a Ctrl-C at the terminal reaches only this program, which then
// closes the pipe and lets ffmpeg finish a playable file.
class Video {
public:
    Video() = default;
    Video(const Video &) = delete;
    Video &operator=(const Video &) = delete;
    // A video still open is finished.
    ~Video();

    // The ffmpeg to run: `dado` when given (a path, or a name looked up on PATH), else
    // "ffmpeg" on PATH; empty, with erro() set, when there is none.
    std::string procurar(const std::string &dado);

    // Starts ffmpeg writing `nome` from frames of the given size at `fps` frames a second.
    bool abrir(const std::string &ffmpeg, const std::string &nome, int largura, int altura,
               int fps);
    // One frame, of the size given to abrir, as 32-bit RGB.
    bool escrever(const QImage &quadro);
    // Closes the pipe and waits for ffmpeg; true when it made the file.
    bool concluir();

    const std::string &erro() const { return mensagem; }

private:
    bool falhar(std::string texto);

    pid_t processo = -1;
    int cano = -1;
    std::string mensagem;
};

#endif
