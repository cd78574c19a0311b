#ifndef ZENTOKA_ARGUMENTOSRENDER_H
#define ZENTOKA_ARGUMENTOSRENDER_H

#include "run/linhadecomando.h"
#include "run/opcoesmundo.h"
#include "render/quadro.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line of the renderer: where the worlds come from, how they are viewed and where
// the frames go, checked as a whole before anything is opened.
class ArgumentosRender : public OpcoesMundo, public LinhaDeComando {
public:
    static constexpr std::uint32_t cadaPadrao = 10;
    static constexpr std::uint32_t fpsPadrao = 30;
    // A frame of 8192 x 8192 takes 256 MB.
    static constexpr std::uint32_t ladoMaximoQuadro = 8192;

    using LinhaDeComando::analisar;
    bool analisar(const std::vector<std::string> &args) override;

    static std::string textoAjuda();

    std::vector<std::string> arquivos;  // simulation files, drawn in their order
    std::optional<std::uint32_t> ticks;
    std::uint32_t cada = cadaPadrao;     // --every
    std::string salvar;                  // --save: the run's final world
    std::string quadros;                 // --frames
    std::string video;                   // --video
    std::uint32_t fps = fpsPadrao;
    std::string ffmpeg;                  // --ffmpeg
    bool corCheia = false;               // --full-color
    std::vector<std::string> opcoesVideo;  // --video-options, one word each
    Quadro::Vista vista;
    bool caber = false;  // --fit, which is what a view without --zoom does
    std::optional<std::uint64_t> seguir;  // --follow

    // Whether the worlds are those of a run made here, rather than files.
    bool deUmaExecucao() const { return arquivos.empty(); }

private:
    void registrar(class TabelaOpcoes &t);
    // False, with the message, when the frames would all be written to one name.
    bool umNomePorQuadro(bool variosQuadros);
};

#endif
