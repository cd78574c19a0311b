/*
 * Turns the renderer's argument list into the settings that drawing and running read. The
 * registering method fills a table of options, each tied to a field or to a small function that
 * parses the text and answers with an error message, or an empty string when the value is good.
 * That one table serves both the parse and the help text. After the parse come the checks of
 * options against each other, which end at the first clash found; they split on whether simulation
 * files were named, since files and a run made here exclude each other.
 */
#include "render/argumentosrender.h"

#include "render/video.h"
#include "run/conferenciasaidas.h"
#include "run/tabelaopcoes.h"
#include "view/cores.h"
#include "view/zoom.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The largest value the 32-bit fields behind --ticks and --every can hold.
constexpr std::uint32_t maior = std::numeric_limits<std::uint32_t>::max();

// A plain decimal number, as 0.25 or 4096 or -10.5: nothing before or after it.
bool lerReal(const std::string &texto, float &valor)
{
    // Reached with an empty text by a --center such as ",5", whose X part has no characters.
    if (texto.empty())
        return false;
    const char *fim = texto.data() + texto.size();
    // The fixed format takes no exponent, so "1e3" stops at the e and fails the test for having
    // reached the end. Words such as "inf" and "nan" do convert, which is why the result must also
    // be finite.
    const auto r = std::from_chars(texto.data(), fim, valor, std::chars_format::fixed);
    return r.ec == std::errc() && r.ptr == fim && std::isfinite(valor);
}

// A creature's identity: plain decimal digits.
bool lerId(const std::string &texto, std::uint64_t &valor)
{
    // With nothing but digits left, the conversion below can fail in one way only: a number past
    // 64 bits, as 18446744073709551616, which comes back as an error and not wrapped round.
    if (texto.empty() || texto.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const char *fim = texto.data() + texto.size();
    const auto r = std::from_chars(texto.data(), fim, valor);
    return r.ec == std::errc() && r.ptr == fim;
}

// %g keeps six significant digits and drops trailing zeros, so 0.5 is written as 0.5 and not
// 0.500000.
std::string real(double v)
{
    char t[32];
    std::snprintf(t, sizeof t, "%g", v);
    return t;
}

// The ends of the wheel's range as the help writes them, inside the range, so that the
// numbers shown are accepted as they stand.
std::string menorZoom()
{
    // Rounded up at the fourth decimal: a lower end of 0.03125 would be shown as 0.0313, which
    // --zoom accepts, where 0.0312 would fall below the range.
    return real(std::ceil(static_cast<double>(Zoom::menor()) * 10000.0) / 10000.0);
}

std::string maiorZoom()
{
    // Rounded down, the other way from the lower end: 12.3456 would be shown as 12.345.
    return real(std::floor(static_cast<double>(Zoom::maior()) * 1000.0) / 1000.0);
}

}  // namespace

// The table is given this object's fields and functions that capture this, so the object must
// outlive the table; both callers declare them so that it does.
void ArgumentosRender::registrar(TabelaOpcoes &t)
{
    t.texto("Usage: zentoka-render [options] --frames PATTERN|--video FILE SIMULATION...\n"
            "       zentoka-render [options] --frames PATTERN|--video FILE --ticks N [world]\n"
            "Draws worlds as the window draws them, without a window: the simulation files\n"
            "in the order given, as the window shows each after opening it but with the\n"
            "limbs where the file has them, or the worlds of a run made again exactly as\n"
            "zentoka-batch makes it from the same options.\n"
            "\n"
            "The frames:\n");
    // The pattern is kept as typed. Its placeholders are filled frame by frame, in
    // Renderizacao::nomeDoQuadro.
    t.arquivo("--frames PATTERN", quadros,
              "write each frame as a PNG picture, making its\n"
              "folder when missing; {tick} stands for the\n"
              "world's cycle, {tick:08} for it with 8 digits at\n"
              "least (any width from 1 to 10), {frame} for the\n"
              "frame's number from 0 (six digits), {seed} for\n"
              "the run's seed");
    t.arquivo("--video FILE", video,
              "write the frames as a video through ffmpeg, in the\n"
              "format its name asks for (run.mp4, run.webm,\n"
              "run.gif); a file of that name is replaced only\n"
              "once ffmpeg has made the whole video");
    t.natural("--fps N", 1, 1000, fps,
              "frames a second of the video (default " + std::to_string(fpsPadrao) + ")");
    t.sinal("--full-color", corCheia,
            "keep every pixel's colour (4:4:4), which fewer\n"
            "players take: by default four pixels share one\n"
            "colour (4:2:0), which greys small creatures at\n"
            "the fitted zoom");
    t.valor("--video-options 'OPTIONS'", [this](const std::string &v) {
        // Cleared first, so that running this again replaces the earlier words and does not add to
        // them.
        opcoesVideo.clear();
        std::size_t i = 0;
        // Splits at blanks alone, with no quoting: "-crf 18" gives the two words "-crf" and "18".
        // After the last word fim is npos; substr then cuts at the end of the text, and the next
        // search from npos finds nothing and ends the loop.
        while ((i = v.find_first_not_of(" \t\n", i)) != std::string::npos) {
            const std::size_t fim = v.find_first_of(" \t\n", i);
            opcoesVideo.push_back(v.substr(i, fim - i));
            i = fim;
        }
        return std::string();
    }, "ffmpeg's output options, separated by spaces, put\n"
       "after the program's own: '-crf 18 -preset slow\n"
       "-threads 4' sets an H.264 video's quality, speed\n"
       "and threads");
    t.arquivo("--ffmpeg PATH", ffmpeg, "the ffmpeg to run (default: ffmpeg on PATH)");
    t.texto("\nThe view (as the window's world view):\n");
    t.valor("--frame-size WxH", [this](const std::string &v) {
        std::uint32_t w = 0, h = 0;
        if (!TabelaOpcoes::lerTamanho(v, w, h))
            return "--frame-size: '" + v + "' is not of the form WIDTHxHEIGHT, as 1280x900";
        // Checked while still unsigned, so that the conversion to int below cannot overflow.
        if (w < 1 || w > ladoMaximoQuadro || h < 1 || h > ladoMaximoQuadro)
            return "--frame-size: each side of a frame must be " +
                   TabelaOpcoes::faixa(1, ladoMaximoQuadro);
        vista.tamanho = QSize(static_cast<int>(w), static_cast<int>(h));
        return std::string();
    }, "the frame's size in pixels (default 1280x900)");
    t.valor("--zoom Z", [this](const std::string &v) {
        float z = 0.0f;
        // Both ends of the range belong to it, and the comparison is made on the float that the
        // view will use.
        if (!lerReal(v, z) || z < Zoom::menor() || z > Zoom::maior())
            return "--zoom: '" + v + "' is not a zoom the window's wheel reaches: a number from " +
                   menorZoom() + " to " + maiorZoom();
        vista.zoom = z;
        return std::string();
    }, "pixels per world unit, from " + menorZoom() + " to " + maiorZoom() +
           "; the window\nstarts at " + real(Zoom::inicial));
    t.valor("--center X,Y", [this](const std::string &v) {
        // Split at the first comma: "1,2,3" leaves "2,3" for Y, which lerReal refuses because it
        // cannot read it to the end.
        const auto virgula = v.find(',');
        float x = 0.0f, y = 0.0f;
        if (virgula == std::string::npos || !lerReal(v.substr(0, virgula), x) ||
            !lerReal(v.substr(virgula + 1), y))
            return "--center: '" + v + "' is not of the form X,Y, as 4096,3072";
        vista.center = Vetor(x, y);
        return std::string();
    }, "the world point in the middle of the frame\n(default: the world's middle)");
    // Sets nothing in vista: a zoom left empty is already what makes Quadro take the largest step
    // that fits.
    t.sinal("--fit", caber,
            "the largest of the wheel's zooms at which the whole\nworld fits (the default)");
    t.sinal("--caption", vista.legenda,
            "write the status line's text into the lower left\ncorner, in the locale's language, "
            "at a size that\ngrows with the frame's");
    t.sinal("--graphs", vista.graficos,
            "draw the Evolution window's graphs (the clades'\nshares, the genes' quartiles) in a strip "
            "under\nthe world, from a sample of the world at each frame");
    t.valor("--colour-by MODE", [this](const std::string &v) {
        if (!ModosCor::deNome(v, vista.cores))
            return "--colour-by: '" + v + "' is none of " + ModosCor::nomes();
        return std::string();
    }, "what fills the creatures' heads and limb ends, as\n"
       "the window's Colour menu: genome (the default),\n"
       "clade, generation, age, energy, head-mass, limbs,\n"
       "reproduction-threshold or energy-distribution");
    t.sinal("--legend", vista.legendaCores,
            "draw the colour's legend into the upper right\ncorner");
    t.valor("--light-up ID", [this](const std::string &v) {
        std::uint64_t id = 0;
        if (!lerId(v, id))
            return "--light-up: '" + v + "' is not a creature's id, as 1234";
        // Quadro copies this id once, when it is constructed, so the lit family stays that of one
        // creature for the whole rendering.
        vista.acender = id;
        return std::string();
    }, "outline the living descendants of the creature\n"
       "with this id, as the window's Light up relatives");
    t.valor("--follow ID", [this](const std::string &v) {
        std::uint64_t id = 0;
        if (!lerId(v, id))
            return "--follow: '" + v + "' is not a creature's id, as 1234";
        // Only the starting point: Renderizacao keeps its own copy, which passes to a descendant
        // when this creature dies.
        seguir = id;
        return std::string();
    }, "keep the creature with this id in the middle of\n"
       "the frames from its birth on; when it dies, its\n"
       "oldest living descendant, as the window's Follow\n"
       "this lineage");
    t.texto("\nThe run (instead of simulation files):\n");
    // Zero is allowed and draws the starting world once. The field is optional so that --ticks 0
    // differs from no --ticks at all.
    t.natural("--ticks N", 0, maior, ticks, "run N ticks (with --resume, N more)");
    // At least 1, because the run takes the remainder of the cycle count by this number to find
    // its frames.
    t.natural("--every K", 1, maior, cada,
              "a frame every K ticks (default " + std::to_string(cadaPadrao) +
                  "), also at the\nstart and at the end");
    // Called by its full name, since this class's own registrar hides the one of the base.
    OpcoesMundo::registrar(t, "--world-size");
    // The runner's --size is the world's: the same words must not make another run here.
    t.recusada("--size", "--size is not an option of zentoka-render, where a frame and a world "
                         "each have a size: give the frame's with --frame-size WxH, the "
                         "world's with --world-size WxH");
    registrarSemente(t);
    registrarRetomada(t);
    registrarMaximoBiotas(t);
    registrarFios(t);
    registrarMatematica(t);
    t.arquivo("--save FILE", salvar,
              "write the run's final world as a simulation file\n"
              "({tick}, {tick:08} and {seed} as for --frames)");
    t.texto("\n");
    registrarComuns(t);
    t.texto("\n"
            "Ctrl-C, a hang-up or a polite kill stops at the end of the current frame and\n"
            "still finishes the video, playable up to its last frame.\n"
            "A run whose population passes --max-biots ends after that tick with its last\n"
            "frame.\n"
            "Exit status: 0 done, 1 failure, 2 bad arguments, 4 past --max-biots; interrupted:\n"
            "128 plus the signal's number, 129 hang-up, 130 Ctrl-C, 143 kill (SIGTERM).\n");
    // Whether this list ends up empty decides between drawing files and making a run, as
    // deUmaExecucao answers.
    t.restantes(arquivos);
}

// True also means that help or the version was asked for; the combinations are then left
// unchecked. Each refusal goes through falhar with its message.
bool ArgumentosRender::analisar(const std::vector<std::string> &args)
{
    TabelaOpcoes t;
    registrar(t);
    if (!t.analisar(args))
        return falhar(t.erro());
    // The answer is held back and only reported near the end, for a run. With simulation files,
    // the refusal of run options speaks first.
    const std::string mundo = verificar(t);
    // Must come before the checks below: --help alone names no output and would be refused as
    // having nothing to draw into.
    if (ajuda || versao)
        return true;
    if (t.dada("--fit") && t.dada("--zoom"))
        return falhar("--fit and --zoom cannot be used together");
    if (t.dada("--follow") && t.dada("--center"))
        return falhar("--follow and --center cannot be used together: the followed creature is "
                      "the center");
    if (quadros.empty() && video.empty())
        return falhar("nothing to draw into: give --frames PATTERN or --video FILE");
    // Asks the table whether the option was given and not whether its field is filled:
    // --video-options '' leaves no words but still needs a video.
    for (const char *o : {"--full-color", "--video-options"}) {
        if (video.empty() && t.dada(o))
            return falhar(std::string(o) + " needs --video FILE");
    }
    const bool gif = Video::ehGif(video);
    if (gif && corCheia)
        return falhar("--full-color: a GIF's colours come from a palette of each frame's own, "
                      "which keeps them already");
    // 4:2:0 shares one colour among two by two pixels, so 1281x900 is refused. The rule holds with
    // --full-color too; a GIF, or PNG frames without a video, may have odd sides.
    if (!video.empty() && !gif && (vista.tamanho.width() % 2 || vista.tamanho.height() % 2))
        return falhar("--video: the frame size " + std::to_string(vista.tamanho.width()) + "x" +
                      std::to_string(vista.tamanho.height()) +
                      " has an odd side; a video needs even sides, as 1280x900");
    if (!arquivos.empty()) {
        for (const char *o : {"--light-up", "--follow"}) {
            if (t.dada(o))
                return falhar(std::string(o) +
                              " needs a run (--ticks N): a simulation file keeps neither the "
                              "creatures' ids nor their tree");
        }
        // These shape or save a run, so with files they would do nothing; they are refused instead
        // of being silently ignored.
        for (const char *o : {"--ticks", "--every", "--save", "--load", "--config",
                              "--world-size", "--grain-energy", "--energy-ceil",
                              "--mutation-probability", "--mutation-intensity", "--population",
                              "--seed", "--resume", "--max-biots", "--maths"}) {
            if (t.dada(o))
                return falhar(std::string(o) +
                              " cannot be used with simulation files: the files are the worlds "
                              "drawn; a run is made only without them");
        }
        // Each file gives one frame, so only two files or more can collide on a name.
        return umNomePorQuadro(arquivos.size() > 1);
    }
    // Tests whether a number was given, not its value, so --ticks 0 goes on.
    if (!ticks)
        return falhar("nothing to draw: give simulation files, or --ticks N for a run");
    if (!mundo.empty())
        return falhar(mundo);
    // A run of one tick or more draws its start and its end, so a fixed name would be written
    // twice; --ticks 0 draws one frame and may use a fixed name.
    return umNomePorQuadro(*ticks > 0);
}

// {seed} does not help here, as it is the same for every frame of a run.
bool ArgumentosRender::umNomePorQuadro(bool variosQuadros)
{
    // Every frame but the last would be written over.
    if (variosQuadros && !quadros.empty() && !ConferenciaSaidas::temTick(quadros) &&
        quadros.find("{frame}") == std::string::npos)
        return falhar("--frames: '" + quadros +
                      "' names one file for every frame; put {tick} or {frame} into it");
    return true;
}

// Registers the options on a throwaway object, because the table needs fields to point at; no
// argument is parsed.
std::string ArgumentosRender::textoAjuda()
{
    ArgumentosRender a;
    TabelaOpcoes t;
    a.registrar(t);
    return t.ajuda();
}
