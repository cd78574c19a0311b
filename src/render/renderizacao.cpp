/*
 * Draws worlds into PNG files, a video or both, taking them from simulation files or from a run
 * ticked here. Preparation finds ffmpeg, makes or checks the worlds, tries the output names and
 * opens the video last; then one of two loops runs, chosen by whether the run's world w exists.
 * Both loops pass each world to the same frame routine, which draws, writes and counts it. A
 * failure is reported where it happens and remembered in falhou, and the closing step uses that to
 * finish or drop the video, print the summary and choose the exit status.
 */
#include "render/renderizacao.h"

#include "io/arquivoseguro.h"
#include "run/barraprogresso.h"
#include "run/conferenciasaidas.h"
#include "run/interrupcao.h"
#include "core/arvoreviva.h"
#include "core/mundo.h"
#include "core/parentes.h"
#include "run/partida.h"
#include "view/cores.h"

#include <QBuffer>
#include <QFile>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString nomeQt(const std::string &nome)
{
    return QFile::decodeName(nome.c_str());
}

// The folder part of a file's name, "" when it has none.
std::string pastaDe(const std::string &nome)
{
    // Applied again and again it climbs the path: "a/b/c.png" gives "a/b", then "a", then "". A
    // name directly under the root gives "" as well, which ends the climb.
    const auto barra = nome.rfind('/');
    return barra == std::string::npos ? std::string() : nome.substr(0, barra);
}

}  // namespace

// seguido starts as a copy of the id asked for because seguir() changes it as the lineage goes on.
Renderizacao::Renderizacao(const ArgumentosRender &a, FILE *s, FILE *e)
    : args(a), saida(s), erros(e), desenho(a.vista), evolucao(CoresClade::quantas, 1), seguido(a.seguir)
{
}

// Defined where Mundo is a complete type, as deleting the world held by w needs.
Renderizacao::~Renderizacao() = default;

// Fills {frame} here and leaves {tick} and {seed} to nomeDeSaida: for frame 7,
// "out/{frame}-{tick}.png" is passed on as "out/000007-{tick}.png".
std::string Renderizacao::nomeDoQuadro(const std::string &modelo, unsigned semente,
                                       std::uint32_t tick, std::uint64_t numero)
{
    std::string n = std::to_string(numero);
    // Six digits at least: 7 becomes 000007, while 1234567 stays whole.
    if (n.size() < 6)
        n.insert(0, 6 - n.size(), '0');
    std::string comQuadro = modelo;
    // The search goes on after the digits just put in; the 7 below is the length of "{frame}".
    for (std::size_t i = comQuadro.find("{frame}"); i != std::string::npos;
         i = comQuadro.find("{frame}", i + n.size()))
        comQuadro.replace(i, 7, n);
    return ConferenciaSaidas::nomeDeSaida(comQuadro, semente, tick);
}

void Renderizacao::avisar(const std::string &texto)
{
    std::fprintf(erros, "zentoka-render: %s\n", texto.c_str());
}

// Only opens and closes each file, so that a wrong name is told before the first frame. What is in
// the files is not looked at.
bool Renderizacao::verificarArquivos()
{
    for (const std::string &nome : args.arquivos) {
        int numero = 0;
        FILE *f = ArquivoSeguro::abrirParaLer(nome.c_str(), numero);
        if (!f) {
            avisar("cannot read " + nome + ": " +
                   (numero == EISDIR ? "it is a folder" : std::strerror(numero)));
            return false;
        }
        std::fclose(f);
    }
    return true;
}

// The world of the run, made as the batch runner makes it from the same options.
bool Renderizacao::montarMundo()
{
    w->maths = args.matematicaDoMundo();
    Partida partida;
    if (!partida.criar(args, args.quieto, *w, semente,
                       [this](const std::string &texto) { avisar(texto); })) {
        avisar(partida.erro());
        return false;
    }
    plano.semente = semente;
    // The cycle the world starts at, which a loaded world may have above 0. Frames are counted
    // from it: from 250 with --every 100 they fall on 350, 450 and so on.
    plano.origem = w->cicles;
    return true;
}

bool Renderizacao::lerRetomada()
{
    Retomada r;
    Partida partida;
    if (!partida.retomar(args, *w, r, plano)) {
        avisar(partida.erro());
        return false;
    }
    // The other way round from montarMundo: here the plan is read from the checkpoint and the seed
    // is taken from it, since the frames' names and the summary use semente.
    semente = plano.semente;
    return true;
}

// Loads each file only to learn its cycle, which the frames' names may contain. One world is alive
// at a time, so memory does not grow with the number of files.
bool Renderizacao::lerArquivos()
{
    BarraProgresso barra(args.arquivos.size(), !args.quieto && isatty(fileno(erros)), erros);
    barra.contar("files read");
    ciclos.clear();
    for (const std::string &nome : args.arquivos) {
        // An interruption here counts as a failed preparation. The bar is ended before any message
        // because both write to the same stream.
        if (Interrupcao::pedida()) {
            barra.terminar();
            avisar("interrupted while the files were read: no frame was written");
            return false;
        }
        Mundo mundo;
        Partida partida;
        if (!partida.ler(mundo, nome)) {
            barra.terminar();
            avisar(partida.erro());
            return false;
        }
        // Kept in the order of the arguments: ciclos[k] belongs to arquivos[k], as
        // verificarQuadros and desenharArquivos rely on.
        ciclos.push_back(mundo.cicles);
        barra.atualizar(ciclos.size());
    }
    barra.terminar();
    return true;
}

// Works out every frame's name before the first is written, so it needs the cycles from
// lerArquivos. A name is refused when it meets another frame, a file to be read or the video.
bool Renderizacao::verificarQuadros()
{
    if (args.quadros.empty())
        return true;
    // Keyed by the file's identity and not by the name as typed. For a file given twice, emplace
    // keeps the first position.
    std::map<QString, std::size_t> lidos;
    for (std::size_t i = 0; i < args.arquivos.size(); ++i)
        lidos.emplace(ArquivoSeguro::identidade(nomeQt(args.arquivos[i])), i);
    const QString doVideo =
        args.video.empty() ? QString() : ArquivoSeguro::identidade(nomeQt(args.video));
    std::map<QString, std::size_t> feitos;
    for (std::size_t k = 0; k < args.arquivos.size(); ++k) {
        // k is the number quadro will use too, since the files are drawn in order and each gives
        // one frame.
        const std::string nome = nomeDoQuadro(args.quadros, semente, ciclos[k], k);
        const QString id = ArquivoSeguro::identidade(nomeQt(nome));
        // Nothing is inserted when the name is already there, and antes then points to the earlier
        // file: two files both at cycle 500 with "{tick}.png" would both be 500.png.
        const auto [antes, novo] = feitos.emplace(id, k);
        if (!novo) {
            const std::string &outro = args.arquivos[antes->second];
            avisar("--frames: " + outro + " and " + args.arquivos[k] +
                   (ciclos[antes->second] == ciclos[k]
                        ? " are both at cycle " + std::to_string(ciclos[k]) + ", so"
                        : ",") +
                   " their frames would both be " + nome + "; put {frame} into the name");
            return false;
        }
        if (const auto lido = lidos.find(id); lido != lidos.end()) {
            avisar("--frames would replace " + args.arquivos[lido->second] +
                   ", one of the simulation files drawn");
            return false;
        }
        if (id == doVideo) {
            avisar("--frames and --video name the same file");
            return false;
        }
    }
    return true;
}

// Climbs from the innermost folder to the first that exists, then makes the missing ones from the
// outside in. For "x/y/z/f.png" with only x there, it collects x/y/z and x/y and makes x/y first.
bool Renderizacao::criarPasta(const std::string &nome, std::vector<std::string> *criadas)
{
    std::vector<std::string> faltam;
    struct stat info;
    for (std::string p = pastaDe(nome); !p.empty(); p = pastaDe(p)) {
        // A stat that fails for whatever reason counts the folder as missing; if the trouble is
        // real, mkdir below fails and gives the reason.
        if (::stat(p.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                avisar("cannot write " + nome + ": " + p + " is not a folder");
                return false;
            }
            break;
        }
        faltam.push_back(p);
    }
    for (auto p = faltam.rbegin(); p != faltam.rend(); ++p) {
        // EEXIST is accepted, as another process may have made the folder since the look above.
        if (::mkdir(p->c_str(), 0777) != 0 && errno != EEXIST) {
            avisar("cannot write " + nome + ": cannot make the folder " + *p + ": " +
                   std::strerror(errno));
            return false;
        }
        if (criadas)
            criadas->push_back(*p);
    }
    return true;
}

bool Renderizacao::verificarSaidas()
{
    using C = ConferenciaSaidas;
    // Without --frames the files have not been loaded, so ciclos is empty and 0 stands in; no
    // frame name is built then.
    const std::uint32_t tick = w ? w->cicles : (ciclos.empty() ? 0 : ciclos.front());
    const bool quadroPorTick = args.quadros.find("{frame}") == std::string::npos;
    const std::string primeiro =
        args.quadros.empty() ? std::string() : nomeDoQuadro(args.quadros, semente, tick, 0);
    // The folder is there for the trial of the writer; it goes again if a check refuses.
    if (!primeiro.empty() && !criarPasta(primeiro, &pastasCriadas))
        return false;
    const std::vector<C::Saida> saidas = {
        {"--frames", primeiro, quadroPorTick ? args.quadros : std::string()},
        {"--video", args.video, {}},
        {"--save", args.salvar.empty() ? std::string() : C::nomeDeSaida(args.salvar, semente, tick),
         {}},
    };
    std::vector<C::Entrada> entradas;
    for (const std::string &entrada : {args.carregar, args.configuracao, args.retomadaEntrada})
        entradas.push_back({entrada, " would replace " + entrada, ", which the run reads", {}});
    for (const std::string &arquivo : args.arquivos)
        entradas.push_back(
            {arquivo, " would replace " + arquivo, ", one of the simulation files drawn", {}});
    const std::string falta = C::conferir(saidas, entradas, semente);
    if (!falta.empty())
        avisar(falta);
    return falta.empty();
}

bool Renderizacao::prepararMundos()
{
    if (args.deUmaExecucao()) {
        // The world seeds rand() from the clock as it is built; the run's seed comes after.
        w = std::make_unique<Mundo>();
        // Set before the world is made or resumed.
        args.aplicarFios(*w);
        if (!(args.retomadaEntrada.empty() ? montarMundo() : lerRetomada()))
            return false;
        // analisar refuses a run without --ticks, so there is a value here. It counts ticks still
        // to do: a run resumed at cycle 5000 with --ticks 100 ends at 5100.
        total = *args.ticks;
        return verificarSaidas();
    }
    total = args.arquivos.size();
    // With --frames every file is read before any frame is written, and the frames' names come
    // from the files' cycles. A video alone is dropped when a file is refused at its turn.
    if (args.quadros.empty())
        return verificarArquivos() && verificarSaidas();
    // The order matters: both checks of the names use the cycles that lerArquivos collects.
    return verificarArquivos() && lerArquivos() && verificarSaidas() && verificarQuadros();
}

// On failure the reason has been reported and the folders made for the trial are taken away again.
bool Renderizacao::preparar()
{
    // Comes first so that a signal during the long reading of files is noticed there.
    Interrupcao::instalar();
    // ffmpeg's end is told by the write that fails, not by a signal that would stop the frames.
    std::signal(SIGPIPE, SIG_IGN);

    std::string ffmpeg;
    // Looked for before any world is made, so that a missing ffmpeg is told at once and not after
    // a long load.
    if (!args.video.empty()) {
        ffmpeg = video.procurar(args.ffmpeg);
        if (ffmpeg.empty()) {
            avisar(video.erro());
            return false;
        }
    }
    bool pronto = prepararMundos();
    // Opened only once the worlds and names have passed. The size is the whole frame's, graph
    // strip included, as in the image Quadro returns.
    if (pronto && !args.video.empty()) {
        Video::Codificacao codificacao;
        codificacao.corCheia = args.corCheia;
        codificacao.opcoes = args.opcoesVideo;
        pronto = video.abrir(ffmpeg, args.video, args.vista.tamanho.width(),
                             args.vista.tamanho.height(), static_cast<int>(args.fps), codificacao);
        if (!pronto)
            avisar(video.erro());
    }
    if (!pronto) {
        // Innermost first, because rmdir removes only an empty folder; one that has something in
        // it stays.
        for (auto p = pastasCriadas.rbegin(); p != pastasCriadas.rend(); ++p)
            ::rmdir(p->c_str());
        return false;
    }
    // Printed only when neither --seed nor a checkpoint gave the seed, so that the run can be
    // repeated. Flushed at once, as a long run may follow and a pipe would hold the line back.
    if (w && !args.semente && args.retomadaEntrada.empty()) {
        std::fprintf(saida, "zentoka-render: seed %u\n", semente);
        std::fflush(saida);
    }
    return true;
}

bool Renderizacao::escrever(const std::string &nome, const QByteArray &conteudo)
{
    return escrever(nome, [&conteudo](FILE *f) {
        std::fwrite(conteudo.constData(), 1, static_cast<std::size_t>(conteudo.size()), f);
    });
}

// Both forms end here. gravar answers with the text of the error, empty when the file was written.
bool Renderizacao::escrever(const std::string &nome, const std::function<void(FILE *)> &conteudo)
{
    const QString erro = ArquivoSeguro::gravar(nomeQt(nome), conteudo);
    if (!erro.isEmpty()) {
        avisar("cannot write " + nome + ": " + erro.toStdString());
        return false;
    }
    return true;
}

// False means that drawing must stop, with the reason already reported. The frame number grows
// only after every output took the frame, so the summary counts complete frames and {frame} leaves
// no gaps.
bool Renderizacao::quadro(Mundo &mundo)
{
    // Sampled before drawing, so that the graphs already include the world of this frame.
    if (args.vista.graficos)
        evolucao.amostrar(mundo);
    const QImage &imagem = desenho.desenhar(mundo, args.vista.graficos ? &evolucao : nullptr);
    if (!args.quadros.empty()) {
        // Encoded in memory first: if that fails, no file or folder has been touched.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        const std::string nome = nomeDoQuadro(args.quadros, semente, mundo.cicles, numero);
        if (!imagem.save(&buffer, "PNG")) {
            avisar("cannot write " + nome + ": the picture could not be encoded");
            return false;
        }
        // A {tick} in the folder's part gives each frame a folder of its own.
        if (!criarPasta(nome) || !escrever(nome, png))
            return false;
    }
    if (!args.video.empty() && !video.escrever(imagem)) {
        video.abandonar();
        // Marks the video as dealt with, so that terminar neither finishes nor drops it a second
        // time.
        videoConcluido = true;
        avisar("cannot write " + args.video + ": " + video.erro());
        return false;
    }
    ++numero;
    return true;
}

void Renderizacao::desenharArquivos()
{
    BarraProgresso barra(total, !args.quieto && isatty(fileno(erros)), erros);
    barra.contar("files");
    for (std::size_t k = 0; k < args.arquivos.size(); ++k) {
        // Leaves without setting falhou, so terminar still finishes the video with the frames
        // drawn so far.
        if (Interrupcao::pedida())
            break;
        const std::string &nome = args.arquivos[k];
        // A world of its own for each file, its limbs where the file has them: the world is
        // only drawn.
        Mundo mundo;
        Partida partida;
        if (!partida.ler(mundo, nome, true)) {
            avisar(partida.erro());
            falhou = true;
            break;
        }
        // With --frames the names were checked against the cycles read earlier, and a file changed
        // since could land on a name nobody compared. For a video alone ciclos is empty and the
        // test is skipped.
        if (k < ciclos.size() && mundo.cicles != ciclos[k]) {
            avisar(nome + " changed while it was drawn: it is now at cycle " +
                   std::to_string(mundo.cicles) + ", it was at " + std::to_string(ciclos[k]));
            falhou = true;
            break;
        }
        if (!quadro(mundo)) {
            falhou = true;
            break;
        }
        // feitos counts files here and ticks in a run, each against its own total.
        barra.atualizar(++feitos);
    }
    barra.terminar();
}

// Moves the view to the followed creature before a frame is drawn. On an early return the center
// set last stays, or the default one when the creature is not born yet.
void Renderizacao::seguir()
{
    if (!seguido)
        return;
    Biota *b = nullptr;
    for (Biota &c : w->biots) {
        if (c.id == *seguido) {
            b = &c;
            break;
        }
    }
    if (!b) {
        // Not born yet.
        if (*seguido >= w->nextid)
            return;
        // Reached only when the id has been given out but no living creature has it. The tree is
        // built just for this step and not at every tick.
        b = Parentes::maisVelhoDescendente(*w, ArvoreViva(w->filogenia), *seguido);
        // The lineage ended: the frames stay where they were.
        if (!b) {
            seguido.reset();
            return;
        }
        // From now on the descendant is the one followed: if 40 dies and 57 is its oldest living
        // descendant, the next tick finds 57 in the loop above.
        seguido = b->id;
    }
    desenho.centrar(b->position);
}

void Renderizacao::desenharExecucao()
{
    BarraProgresso barra(total, !args.quieto && isatty(fileno(erros)), erros);
    // Frames fall on the cycles counted from the run's first one, as the runner's snapshots do,
    // also in a run resumed from its checkpoint.
    const auto naGrade = [&] { return (w->cicles - plano.origem) % args.cada == 0; };
    seguir();
    // desenhado tells whether the world as it now stands has been drawn. From cycle 0 with --every
    // 10, 25 ticks give frames at 0, 10, 20 and, after the loop, 25; with 30 ticks the last falls
    // on the grid and is not repeated.
    bool desenhado = quadro(*w);
    falhou = !desenhado;
    while (!falhou && feitos < total && !Interrupcao::pedida()) {
        w->tick();
        // Called at each tick and not only for frames, so that the lineage passes to whoever is
        // oldest right after the death.
        seguir();
        ++feitos;
        desenhado = false;
        if (naGrade()) {
            if (!quadro(*w)) {
                falhou = true;
                break;
            }
            desenhado = true;
        }
        barra.atualizar(feitos);
        // Asked after the tick's frame; when the limit ends the loop off the grid, the step after
        // it still draws that last world.
        alemDoMaximo = args.alemDoMaximo(*w);
        if (!alemDoMaximo.empty())
            break;
    }
    barra.terminar();
    if (!falhou && !desenhado && !quadro(*w))
        falhou = true;
    // Also done after an interruption or past the limit, under the cycle really reached; after a
    // failure nothing is saved.
    if (!falhou && !args.salvar.empty() &&
        !escrever(ConferenciaSaidas::nomeDeSaida(args.salvar, semente, w->cicles),
                  [this](FILE *f) { w->save(f); }))
        falhou = true;
}

int Renderizacao::terminar()
{
    // A failed rendering leaves the video of that name as it was.
    if (!args.video.empty() && !videoConcluido) {
        if (falhou) {
            video.abandonar();
        } else if (!video.concluir()) {
            avisar("cannot write " + args.video + ": " + video.erro());
            falhou = true;
        }
    }
    if (!alemDoMaximo.empty())
        avisar(alemDoMaximo);
    const int sinal = Interrupcao::sinal();
    // A signal counts only if work was left: one that arrives after the last tick or file ends as
    // done. Passing the population limit takes precedence.
    const bool interrompido = sinal != 0 && sinal != SIGPIPE && feitos < total && alemDoMaximo.empty();
    const double ritmo = segundos > 0 ? static_cast<double>(numero) / segundos : 0.0;
    // After a failure or past the limit the summary goes to the error stream, leaving the normal
    // output to runs that ended well or were interrupted.
    FILE *resumo = falhou || !alemDoMaximo.empty() ? erros : saida;
    char linha[200];
    std::snprintf(linha, sizeof linha, "%llu %s in %.3f s, %.1f frames/s",
                  static_cast<unsigned long long>(numero), numero == 1 ? "frame" : "frames",
                  segundos, ritmo);
    std::string texto = linha;
    if (w)
        texto += ", " + std::to_string(feitos) + " ticks, seed " + std::to_string(semente);
    // Told even with the quiet option, which silences only the ordinary summary.
    if (interrompido)
        std::fprintf(resumo, "zentoka-render: interrupted: %s\n", texto.c_str());
    else if (!args.quieto)
        std::fprintf(resumo, "zentoka-render: %s\n", texto.c_str());
    std::fflush(resumo);
    // Failure comes before the limit, and the limit before an interruption. Ctrl-C is signal 2, so
    // it gives 130.
    if (falhou)
        return LinhaDeComando::Falha;
    if (!alemDoMaximo.empty())
        return LinhaDeComando::AlemDoMaximo;
    return interrompido ? 128 + sinal : LinhaDeComando::Pronto;
}

int Renderizacao::executar()
{
    if (!preparar()) {
        // A signal that came during preparation decides the status, whatever made preparation
        // stop.
        const int sinal = Interrupcao::sinal();
        return sinal ? 128 + sinal : LinhaDeComando::Falha;
    }
    // Started after preparation and read before terminar, so the rate leaves out both the checks
    // beforehand and the finishing of the video.
    const auto inicio = std::chrono::steady_clock::now();
    if (w)
        desenharExecucao();
    else
        desenharArquivos();
    segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    return terminar();
}
