#include "run/execucao.h"

#include "stats/amostra.h"
#include "io/arquivoseguro.h"
#include "run/barraprogresso.h"
#include "run/conferenciasaidas.h"
#include "run/escritorcsv.h"
#include "core/gerador.h"
#include "run/interrupcao.h"
#include "run/linhadecomando.h"
#include "core/mundo.h"
#include "run/partida.h"
#include "run/saidasfilogenia.h"
#include "run/serieretomadas.h"
#include "run/tabelaevolucao.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

QString nomeQt(const std::string &nome)
{
    return QFile::decodeName(nome.c_str());
}

}  // namespace

Execucao::Execucao(const OpcoesExecucao &a, bool q, FILE *s, FILE *e)
    : args(a), quieto(q), erros(e), info(s)
{
    // A name that resolves to standard output is "-" where "-" streams there; whatever takes
    // standard output leaves the messages to standard error.
    const auto naSaida = [](const std::string &nome) {
        return !nome.empty() && nome != "-" && ArquivoSeguro::saidaPadrao(nomeQt(nome));
    };
    for (std::string *nome :
         {&args.estatisticas, &args.filogenia, &args.newick, &args.genomas, &args.evolucao}) {
        if (naSaida(*nome))
            *nome = "-";
    }
    if (args.algoNaSaida() || naSaida(args.salvar) || naSaida(args.meta) || args.meta == "-" ||
        naSaida(args.retomadaSaida))
        info = erros;
}

Execucao::~Execucao() = default;

void Execucao::avisar(const std::string &texto)
{
    std::fprintf(erros, "zentoka-batch: %s\n", texto.c_str());
}

bool Execucao::verificarSaidas(std::uint32_t tick)
{
    using C = ConferenciaSaidas;
    const std::vector<C::Saida> saidas = {
        {"--stats", args.estatisticasNaSaida() ? args.estatisticas
                                               : C::nomeDeSaida(args.estatisticas, semente, tick),
         {}},
        {"--evolution",
         args.evolucao == "-" ? args.evolucao : C::nomeDeSaida(args.evolucao, semente, tick), {}},
        {"--save", C::nomeDeSaida(args.salvar, semente, tick), args.salvar},
        {"--meta", C::nomeDeSaida(args.meta, semente, tick), {}},
        {"--checkpoint", C::nomeDeSaida(args.retomadaSaida, semente, tick), args.retomadaSaida},
        {"--phylogeny", C::nomeDeSaida(args.filogenia, semente, tick), {}},
        {"--newick", C::nomeDeSaida(args.newick, semente, tick), {}},
        // A snapshot named with {tick} is written at every cycle of the genome grid.
        {"--genomes", C::nomeDeSaida(args.genomas, semente, tick), args.genomas},
        {"--genomes (its limbs file)",
         C::nomeDeSaida(SaidasFilogenia::nomeMembros(args.genomas), semente, tick),
         SaidasFilogenia::nomeMembros(args.genomas)},
    };
    // A run may carry on in its own checkpoint, and a save may replace the world it started
    // from, which was read before.
    const std::vector<C::Entrada> entradas = {
        {args.configuracao, " would replace the configuration file given to --config", {}, {}},
        {args.carregar, " would replace the simulation file given to --load", {}, "--save"},
        {arquivoRetomado, " would replace the checkpoint given to --resume", {},
         // A fork leaves the checkpoints of the run it starts from as they are.
         args.bifurcacao ? "" : "--checkpoint"},
    };
    const std::string falta = C::conferir(saidas, entradas, semente);
    if (!falta.empty())
        avisar(falta);
    return falta.empty();
}

bool Execucao::escrever(const std::string &nome, const std::function<void(FILE *)> &conteudo)
{
    const QString erro = ArquivoSeguro::gravar(nomeQt(nome), conteudo);
    if (!erro.isEmpty()) {
        avisar("cannot write " + nome + ": " + erro.toStdString());
        return false;
    }
    return true;
}

bool Execucao::salvarMundo(Mundo &w)
{
    return escrever(ConferenciaSaidas::nomeDeSaida(args.salvar, semente, w.cicles), [&w](FILE *f) { w.save(f); });
}

bool Execucao::gravarRetomada(const Mundo &w)
{
    // Every row up to the checkpoint is on the disk before the checkpoint is.
    for (EscritorCsv *t : {csv.get(), tabelaEvolucao.get()}) {
        if (t)
            t->sincronizar();
    }
    return escrever(ConferenciaSaidas::nomeDeSaida(args.retomadaSaida, semente, w.cicles),
                    [&](FILE *f) { Retomada::gravar(f, w, plano, marcas); });
}

bool Execucao::guardarRetomada()
{
    filogenia->marcar(*w, marcas);
    if (!gravarRetomada(*w))
        return false;
    if (serie) {
        if (const std::string falha = serie->guardar(w->cicles); !falha.empty())
            avisar(falha);
    }
    return true;
}

int Execucao::executar()
{
    if (!preparar())
        return LinhaDeComando::Falha;
    rodar();
    terminar();
    if (!args.meta.empty())
        registrar();
    return resumir();
}

bool Execucao::lerRetomada()
{
    const std::string &nome = args.retomadaEntrada;
    Retomada r;
    Partida partida;
    if (!partida.retomar(args, *w, r, plano)) {
        avisar(partida.erro());
        return false;
    }
    arquivoRetomado = partida.lida();
    cicloRetomado = w->cicles;
    sementeRetomada = plano.semente;
    if (args.ate && !SerieRetomadas::avancar(*w, plano, *args.ate, false, Interrupcao::pedida)) {
        avisar("interrupted at cycle " + std::to_string(w->cicles) + ", before --at " +
               std::to_string(*args.ate));
        return false;
    }
    avancou = w->cicles != cicloRetomado;
    if (args.bifurcacao) {
        // As a fresh run's seed goes in: the generator started afresh from it.
        Gerador::semear(*args.bifurcacao, w->maths);
        plano.semente = *args.bifurcacao;
        // A run of its own from here: its rows and checkpoints count from its first cycle, so
        // that its own checkpoints resume with its own files.
        plano.origem = w->cicles;
    }
    semente = plano.semente;
    cadaDasLinhas = plano.cada;
    marcasLidas = r.marcas();
    if (r.semAncestralidade())
        avisar(nome + ": the checkpoint holds no ancestry; its " + std::to_string(w->biotcount) +
               " biots become roots, numbered as it lists them");
    if (args.cadaDado)
        plano.cada = args.cada;
    if (args.salvarCadaDado)
        plano.salvarCada = args.salvarCada;
    if (args.retomadaCadaDada)
        plano.retomadaCada = args.retomadaCada;
    MedidasEvolucao::Limiares l = w->evolucao.limiares();
    if (args.recuoDado)
        l.recuo = args.limiares.recuo;
    if (args.atividadeDada)
        l.atividade = args.limiares.atividade;
    if (args.persistenciaDada)
        l.persistencia = args.limiares.persistencia;
    w->evolucao.definir(l);
    if (w->evolucao.ativa() && !r.medidasLidas())
        avisar(nome + ": the checkpoint holds no measures of evolution; they start at cycle " +
               std::to_string(w->cicles));
    medidasLidas = r.medidasLidas();
    return true;
}

bool Execucao::montarMundo()
{
    Partida partida;
    if (!partida.criar(args, quieto, *w, semente,
                       [this](const std::string &texto) { avisar(texto); })) {
        avisar(partida.erro());
        return false;
    }
    plano = {semente, w->cicles, args.cada, args.salvarCada, args.retomadaCada};
    return true;
}

bool Execucao::preparar()
{
    // From here on an interruption only stops the ticks, so no temporary file is left behind.
    Interrupcao::instalar();
    comeco = QDateTime::currentDateTimeUtc();

    // The world seeds rand() from the clock as it is built; the run's seed comes after that.
    w = std::make_unique<Mundo>();
    args.aplicarFios(*w);
    // The measures of evolution go on after a checkpoint from the tree it carries.
    w->filogenia.ativar(SaidasFilogenia::precisaArvore(args) || !args.evolucao.empty());
    w->filogenia.guardarTerminados(!args.filogenia.empty() && !args.filogeniaViva);
    w->evolucao.ativar(!args.evolucao.empty());
    w->evolucao.definir(args.limiares);
    w->maths = args.matematicaDoMundo();
    if (!(args.retomadaEntrada.empty() ? montarMundo() : lerRetomada()))
        return false;
    primeiro = w->cicles;

    if (!verificarSaidas(primeiro))
        return false;
    if (!args.estatisticas.empty()) {
        csv = abrirTabela(args.estatisticas, EscritorCsv::cabecalho(),
                          [this] { return EscritorCsv::formatar(*w, Amostra(*w)); });
        if (!csv)
            return false;
    }
    if (!args.evolucao.empty()) {
        tabelaEvolucao = abrirTabela(
            args.evolucao, TabelaEvolucao::cabecalho(),
            [this] { return TabelaEvolucao::formatar(w->evolucao.medir(w->cicles)); },
            medidasLidas ? std::string() : "the checkpoint holds no measures of evolution");
        if (!tabelaEvolucao)
            return false;
    }
    if (args.retomadasGuardadas) {
        if (plano.retomadaCada == 0) {
            avisar("--checkpoint-keep needs --checkpoint-every K: the checkpoint resumed was "
                   "written without it");
            return false;
        }
        serie = std::make_unique<SerieRetomadas>(args.retomadaSaida, semente, plano,
                                                 *args.retomadasGuardadas);
        serie->retomar(primeiro);
    }
    filogenia = std::make_unique<SaidasFilogenia>(args, semente, primeiro);
    if (deOutraOrigem())
        filogenia->deixarMarcados(args.bifurcacao ? "a fork" : "a run started at --at",
                                  !avancou);
    if (!filogenia->abrir(*w, args.retomadaEntrada.empty() ? nullptr : &marcasLidas)) {
        avisar(filogenia->erro());
        return false;
    }
    for (const std::string &nota : filogenia->avisos())
        avisar(nota);
    if (sementeSorteada()) {
        std::fprintf(info, "zentoka-batch: seed %u\n", semente);
        std::fflush(info);
    }
    return true;
}

std::unique_ptr<EscritorCsv> Execucao::abrirTabela(const std::string &modelo,
                                                   const std::string &titulo,
                                                   const std::function<std::string()> &linhaNoCiclo,
                                                   const std::string &historico)
{
    const std::string nome =
        modelo == "-" ? modelo : ConferenciaSaidas::nomeDeSaida(modelo, semente, primeiro);
    // A resumed run given its own CSV again continues it; with checkpoints, the rows are
    // written in place, so that a kill loses none up to the last checkpoint.
    if (args.bifurcacao && modelo != "-" && EscritorCsv::existe(nome)) {
        // Its own file from an earlier try is replaced; the rows of the run it started from
        // are not.
        const std::optional<std::uint64_t> c = EscritorCsv::primeiroCiclo(nome);
        if (c && *c < primeiro) {
            avisar("cannot write " + nome + ": it holds rows from cycle " + std::to_string(*c) +
                   ", of the run the fork starts from, which a fork leaves as they are (give it "
                   "another name)");
            return nullptr;
        }
    }
    const bool continua =
        !args.retomadaEntrada.empty() && !args.bifurcacao && EscritorCsv::existe(nome);
    if (continua && !historico.empty()) {
        avisar("cannot continue " + nome + ": " + historico);
        return nullptr;
    }
    auto t = std::make_unique<EscritorCsv>(nome, continua || !args.retomadaSaida.empty(), titulo);
    const bool aberto =
        continua ? t->continuar(primeiro, plano.origem, cadaDasLinhas, linhaNoCiclo()) : t->abrir();
    if (!aberto) {
        avisar(t->erro());
        return nullptr;
    }
    return t;
}

void Execucao::linhas(bool naGradeDasLinhas)
{
    if (csv)
        csv->linha(*w);
    if (tabelaEvolucao) {
        const std::uint32_t agora = w->cicles;
        tabelaEvolucao->linha(TabelaEvolucao::formatar(
            naGradeDasLinhas ? w->evolucao.amostrar(agora) : w->evolucao.medir(agora)));
    }
}

bool Execucao::naGrade(std::uint32_t cada) const
{
    // Rows, snapshots and checkpoints fall on the cycles counted from the run's first one,
    // also in a run resumed from its checkpoint.
    return cada != 0 && (w->cicles - plano.origem) % cada == 0;
}

void Execucao::rodar()
{
    total = *args.ticks;
    BarraProgresso barra(total, !quieto && isatty(fileno(erros)), erros);
    const auto inicio = std::chrono::steady_clock::now();

    const bool tabelas = csv || tabelaEvolucao;
    if (tabelas && naGrade(plano.cada)) {
        linhas(true);
        linhaAtual = true;
    }
    extinto = args.pararExtinto && w->biotcount == 0;
    // A series keeps the run's first moment too, unless it is the checkpoint resumed.
    if (serie && (args.retomadaEntrada.empty() || deOutraOrigem()) && !guardarRetomada())
        falhou = true;
    while (!falhou && feitos < total && !extinto && alemDoMaximo.empty() && !Interrupcao::pedida()) {
        w->tick();
        ++feitos;
        linhaAtual = false;
        if (tabelas && naGrade(plano.cada)) {
            linhas(true);
            linhaAtual = true;
        }
        if (!filogenia->aposTick(*w, naGrade(args.genomasCada))) {
            avisar(filogenia->erro());
            falhou = true;
            break;
        }
        extinto = args.pararExtinto && w->biotcount == 0;
        alemDoMaximo = args.alemDoMaximo(*w);
        const bool ultimo = feitos == total || extinto || !alemDoMaximo.empty();
        if (!ultimo && naGrade(plano.salvarCada) && !args.salvar.empty() && !salvarMundo(*w)) {
            falhou = true;
            break;
        }
        if (!ultimo && naGrade(plano.retomadaCada) && !args.retomadaSaida.empty() &&
            !guardarRetomada()) {
            falhou = true;
            break;
        }
        barra.atualizar(feitos);
    }
    segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    barra.terminar();
}

void Execucao::terminar()
{
    // The last state reached always ends the outputs, also when the run was cut short; each
    // output is tried, so that each one's failure is told. Off the grid of rows, the measures
    // take no sample: a run continued from here samples where the unbroken one does.
    if ((csv || tabelaEvolucao) && !linhaAtual)
        linhas(false);
    bool filogeniaConcluida = true;
    if (!falhou) {
        if (!args.salvar.empty() && !salvarMundo(*w))
            falhou = true;
        if (args.retomadaSaida.empty())
            filogenia->marcar(*w, marcas);
        else if (!guardarRetomada())
            falhou = true;
        filogeniaConcluida = filogenia->concluir(*w);
    }
    const bool csvConcluido = !csv || csv->concluir();
    const bool evolucaoConcluida = !tabelaEvolucao || tabelaEvolucao->concluir();
    // Read after the last write, which may be the one that finds the pipe closed: the reader
    // that closed it has all it wanted.
    sinal = Interrupcao::sinal();
    const bool fechado = sinal == SIGPIPE;
    if (!filogeniaConcluida && !(args.algoNaSaida() && fechado)) {
        avisar(filogenia->erro());
        falhou = true;
    }
    if (!csvConcluido && !(args.estatisticasNaSaida() && fechado)) {
        avisar(csv->erro());
        falhou = true;
    }
    if (!evolucaoConcluida && !(args.evolucao == "-" && fechado)) {
        avisar(tabelaEvolucao->erro());
        falhou = true;
    }
}

int Execucao::resumir()
{
    if (!alemDoMaximo.empty())
        avisar(alemDoMaximo);
    // One stream for every summary; never standard output when the run failed or was ended.
    FILE *resumo = falhou || !alemDoMaximo.empty() ? erros : info;
    char linha[200];
    std::snprintf(linha, sizeof linha, "%llu ticks in %.3f s, %.1f ticks/s, seed %u",
                  static_cast<unsigned long long>(feitos), segundos, ritmo(), semente);
    if (interrompido()) {
        std::fprintf(resumo, "zentoka-batch: interrupted after %llu of %llu ticks in %.3f s, "
                             "%.1f ticks/s, seed %u\n",
                     static_cast<unsigned long long>(feitos),
                     static_cast<unsigned long long>(total), segundos, ritmo(), semente);
    } else if (!quieto) {
        if (extinto)
            std::fprintf(resumo, "zentoka-batch: extinct at cycle %u: %s\n", w->cicles, linha);
        else
            std::fprintf(resumo, "zentoka-batch: %s\n", linha);
    }
    std::fflush(resumo);
    if (falhou)
        return LinhaDeComando::Falha;
    if (!alemDoMaximo.empty())
        return LinhaDeComando::AlemDoMaximo;
    return interrompido() ? 128 + sinal : LinhaDeComando::Pronto;
}
