#ifndef ZENTOKA_RENDERIZACAO_H
#define ZENTOKA_RENDERIZACAO_H

#include "render/argumentosrender.h"
#include "render/quadro.h"
#include "io/retomada.h"
#include "render/video.h"
#include "stats/historicoevolucao.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Mundo;

// One rendering: checks the inputs and outputs, then draws each world, from the files or from
// the run it makes, into PNG files and a video. Every message goes to standard error in one
// line; the exit statuses are the batch runner's.
class Renderizacao {
public:
    explicit Renderizacao(const ArgumentosRender &a, FILE *saida = stdout, FILE *erros = stderr);
    ~Renderizacao();
    int executar();

    // modelo with {seed}, {tick}, {tick:0N} and {frame} (six digits at least) replaced.
    static std::string nomeDoQuadro(const std::string &modelo, unsigned semente,
                                    std::uint32_t tick, std::uint64_t numero);

private:
    bool preparar();
    bool prepararMundos();
    bool verificarArquivos();
    // Reads every file as it will be drawn, refusing the first that is not a simulation,
    // and keeps its cycle.
    bool lerArquivos();
    // Every frame's name, known from the files' cycles: none is another's, a file drawn or
    // the video.
    bool verificarQuadros();
    bool montarMundo();
    bool lerRetomada();
    bool verificarSaidas();
    // The folder of the frame `nome` when missing, with those above it; false, with the
    // message told, when it cannot be made. The folders made go into criadas when given.
    bool criarPasta(const std::string &nome, std::vector<std::string> *criadas = nullptr);
    void desenharArquivos();
    void desenharExecucao();
    // Draws w and writes the frame; false, with the message told, when a write fails.
    bool quadro(Mundo &w);
    bool escrever(const std::string &nome, const QByteArray &conteudo);
    // Writes a file with the safe writer; false, with the message told, on failure.
    bool escrever(const std::string &nome, const std::function<void(FILE *)> &conteudo);
    int terminar();
    // Keeps the followed creature, or the descendant that took its place, in the middle.
    void seguir();
    void avisar(const std::string &texto);

    ArgumentosRender args;
    FILE *saida;
    FILE *erros;
    Quadro desenho;
    HistoricoEvolucao evolucao;  // a sample at every frame, for the strip of graphs
    Video video;
    std::unique_ptr<Mundo> w;  // the run's world
    Retomada::Plano plano;
    unsigned semente = 0;
    std::uint64_t total = 0;   // ticks, or files
    std::uint64_t feitos = 0;  // ticks run, or files drawn
    std::uint64_t numero = 0;  // frames written
    double segundos = 0.0;
    bool falhou = false;
    bool videoConcluido = false;  // ffmpeg already waited for, after a failed frame
    std::vector<std::uint32_t> ciclos;  // of the files, in their order
    std::optional<std::uint64_t> seguido;
    // The frames' folders made before the checks were done, removed when one refuses.
    std::vector<std::string> pastasCriadas;
    std::string alemDoMaximo;  // what the run says when its population passed --max-biots
};

#endif
