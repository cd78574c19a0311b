#include "render/renderizacao.h"

#include "io/arquivoseguro.h"
#include "run/barraprogresso.h"
#include "run/conferenciasaidas.h"
#include "run/interrupcao.h"
#include "core/mundo.h"
#include "run/partida.h"

#include <QBuffer>
#include <QFile>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <iterator>
#include <optional>
#include <unistd.h>

namespace {

QString nomeQt(const std::string &nome)
{
    return QFile::decodeName(nome.c_str());
}

}  // namespace

Renderizacao::Renderizacao(const ArgumentosRender &a, FILE *s, FILE *e)
    : args(a), saida(s), erros(e), desenho(a.vista)
{
}

Renderizacao::~Renderizacao() = default;

std::string Renderizacao::nomeDoQuadro(const std::string &modelo, unsigned semente,
                                       std::uint32_t tick, std::uint64_t numero)
{
    std::string n = std::to_string(numero);
    if (n.size() < 6)
        n.insert(0, 6 - n.size(), '0');
    std::string comQuadro = modelo;
    for (std::size_t i = comQuadro.find("{frame}"); i != std::string::npos;
         i = comQuadro.find("{frame}", i + n.size()))
        comQuadro.replace(i, 7, n);
    return ConferenciaSaidas::nomeDeSaida(comQuadro, semente, tick);
}

void Renderizacao::avisar(const std::string &texto)
{
    std::fprintf(erros, "zentoka-render: %s\n", texto.c_str());
}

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
    Partida partida;
    if (!partida.criar(args, args.quieto, *w, semente,
                       [this](const std::string &texto) { avisar(texto); })) {
        avisar(partida.erro());
        return false;
    }
    plano.semente = semente;
    plano.origem = w->cicles;
    return true;
}

bool Renderizacao::lerRetomada()
{
    const std::string &nome = args.retomadaEntrada;
    Retomada r;
    if (!r.lerArquivo(nome, *w, plano)) {
        avisar(r.erro());
        return false;
    }
    semente = plano.semente;
    return true;
}

bool Renderizacao::verificarSaidas()
{
    using C = ConferenciaSaidas;
    const std::uint32_t tick = w ? w->cicles : 0;
    const bool quadroPorTick = args.quadros.find("{frame}") == std::string::npos;
    const std::vector<C::Saida> saidas = {
        {"--frames",
         args.quadros.empty() ? std::string() : nomeDoQuadro(args.quadros, semente, tick, 0),
         quadroPorTick ? args.quadros : std::string()},
        {"--video", args.video, {}},
        {"--save", args.salvar.empty() ? std::string() : C::nomeDeSaida(args.salvar, semente, tick),
         {}},
    };
    std::vector<C::Entrada> entradas;
    for (const std::string &entrada : {args.carregar, args.configuracao, args.retomadaEntrada})
        entradas.push_back({entrada, " would replace " + entrada, ", which the run reads", {}});
    const std::string falta = C::conferir(saidas, entradas, semente);
    if (!falta.empty())
        avisar(falta);
    return falta.empty();
}

bool Renderizacao::preparar()
{
    Interrupcao::instalar();
    // ffmpeg's end is told by the write that fails, not by a signal that would stop the frames.
    std::signal(SIGPIPE, SIG_IGN);

    std::string ffmpeg;
    if (!args.video.empty()) {
        ffmpeg = video.procurar(args.ffmpeg);
        if (ffmpeg.empty()) {
            avisar(video.erro());
            return false;
        }
    }
    if (args.deUmaExecucao()) {
        // The world seeds rand() from the clock as it is built; the run's seed comes after.
        w = std::make_unique<Mundo>();
        if (!(args.retomadaEntrada.empty() ? montarMundo() : lerRetomada()))
            return false;
        total = *args.ticks;
    } else {
        if (!verificarArquivos())
            return false;
        total = args.arquivos.size();
    }
    if (!verificarSaidas())
        return false;
    if (!args.video.empty() &&
        !video.abrir(ffmpeg, args.video, args.vista.tamanho.width(),
                     args.vista.tamanho.height(), static_cast<int>(args.fps))) {
        avisar(video.erro());
        return false;
    }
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

bool Renderizacao::escrever(const std::string &nome, const std::function<void(FILE *)> &conteudo)
{
    const QString erro = ArquivoSeguro::gravar(nomeQt(nome), conteudo);
    if (!erro.isEmpty()) {
        avisar("cannot write " + nome + ": " + erro.toStdString());
        return false;
    }
    return true;
}

bool Renderizacao::quadro(Mundo &mundo)
{
    const QImage &imagem = desenho.desenhar(mundo);
    if (!args.quadros.empty()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        const std::string nome = nomeDoQuadro(args.quadros, semente, mundo.cicles, numero);
        if (!imagem.save(&buffer, "PNG")) {
            avisar("cannot write " + nome + ": the picture could not be encoded");
            return false;
        }
        if (!escrever(nome, png))
            return false;
    }
    if (!args.video.empty() && !video.escrever(imagem)) {
        video.concluir();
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
    for (const std::string &nome : args.arquivos) {
        if (Interrupcao::pedida())
            break;
        // A world of its own for each file, as a window's world shows it after opening it.
        Mundo mundo;
        FILE *f = std::fopen(nome.c_str(), "r");
        if (!f) {
            avisar("cannot read " + nome + ": " + std::strerror(errno));
            falhou = true;
            break;
        }
        mundo.load(f);
        std::fclose(f);
        if (!quadro(mundo)) {
            falhou = true;
            break;
        }
        barra.atualizar(++feitos);
    }
    barra.terminar();
}

void Renderizacao::desenharExecucao()
{
    BarraProgresso barra(total, !args.quieto && isatty(fileno(erros)), erros);
    // Frames fall on the cycles counted from the run's first one, as the runner's snapshots do,
    // also in a run resumed from its checkpoint.
    const auto naGrade = [&] { return (w->cicles - plano.origem) % args.cada == 0; };
    bool desenhado = quadro(*w);
    falhou = !desenhado;
    while (!falhou && feitos < total && !Interrupcao::pedida()) {
        w->tick();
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
    }
    barra.terminar();
    if (!falhou && !desenhado && !quadro(*w))
        falhou = true;
    if (!falhou && !args.salvar.empty() &&
        !escrever(ConferenciaSaidas::nomeDeSaida(args.salvar, semente, w->cicles),
                  [this](FILE *f) { w->save(f); }))
        falhou = true;
}

int Renderizacao::terminar()
{
    if (!args.video.empty() && !videoConcluido && !video.concluir()) {
        avisar("cannot write " + args.video + ": " + video.erro());
        falhou = true;
    }
    const int sinal = Interrupcao::sinal();
    const bool interrompido = sinal != 0 && sinal != SIGPIPE && feitos < total;
    const double ritmo = segundos > 0 ? static_cast<double>(numero) / segundos : 0.0;
    FILE *resumo = falhou ? erros : saida;
    char linha[200];
    std::snprintf(linha, sizeof linha, "%llu %s in %.3f s, %.1f frames/s",
                  static_cast<unsigned long long>(numero), numero == 1 ? "frame" : "frames",
                  segundos, ritmo);
    std::string texto = linha;
    if (w)
        texto += ", " + std::to_string(feitos) + " ticks, seed " + std::to_string(semente);
    if (interrompido)
        std::fprintf(resumo, "zentoka-render: interrupted: %s\n", texto.c_str());
    else if (!args.quieto)
        std::fprintf(resumo, "zentoka-render: %s\n", texto.c_str());
    std::fflush(resumo);
    if (falhou)
        return LinhaDeComando::Falha;
    return interrompido ? 128 + sinal : LinhaDeComando::Pronto;
}

int Renderizacao::executar()
{
    if (!preparar())
        return LinhaDeComando::Falha;
    const auto inicio = std::chrono::steady_clock::now();
    if (w)
        desenharExecucao();
    else
        desenharArquivos();
    segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    return terminar();
}
