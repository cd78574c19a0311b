/*
 * Carries one batch run from parsed arguments to exit code. The world comes either from a
 * checkpoint or from a fresh start; then the output names are checked, the outputs opened, the
 * ticks run, and the final state written with the metadata and a summary. The seed and the first
 * cycle are settled before any name is expanded, because {seed} and {tick} depend on them. The
 * members semente, dados and marca carry the run's state into the checkpoints. Failures are told
 * through avisar, and falhou gathers those that come after the loop has started, so that the
 * remaining steps can still run.
 */
#include "execucao.h"

#include "arquivoseguro.h"
#include "barraprogresso.h"
#include "biota.h"
#include "escritorcsv.h"
#include "interrupcao.h"
#include "mundo.h"
#include "partida.h"
#include "saidasfilogenia.h"
#include "versao.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <memory>
#include <sys/random.h>
#include <unistd.h>

namespace {

QString nomeQt(const std::string &nome)
{
    return QFile::decodeName(nome.c_str());
}

// An empty name stands for an output or input not in use and matches nothing, so two unused
// options do not clash. Absolute paths are compared, so "a.csv" and "./a.csv" are caught when both
// lead to the same path.
bool mesmoArquivo(const std::string &a, const std::string &b)
{
    return !a.empty() && !b.empty() &&
           QFileInfo(nomeQt(a)).absoluteFilePath() == QFileInfo(nomeQt(b)).absoluteFilePath();
}

// Runs started in the same second, on one machine or on several, must not share a seed.
unsigned sortearSemente()
{
    unsigned s = 0;
    if (::getrandom(&s, sizeof s, 0) == static_cast<ssize_t>(sizeof s))
        return s;
    // Used when getrandom fails or gives too few bytes. Multiplying the process number spreads it
    // over the high bits, so processes started at the same instant with neighbouring numbers still
    // get different seeds.
    const auto agora = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<unsigned>(agora) ^ static_cast<unsigned>(::getpid()) * 2654435761u;
}

const char *nomeDoSinal(int s)
{
    switch (s) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGPIPE: return "SIGPIPE";
    default: return "a signal";
    }
}

// An empty option becomes JSON null, so the metadata tells an option left out from one with a
// value.
QJsonValue texto(const std::string &s)
{
    return s.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(s));
}

}  // namespace

Execucao::Execucao(const Argumentos &a, FILE *s, FILE *e) : args(a), saida(s), erros(e) {}

std::string Execucao::textoVersao()
{
    std::string t = std::string("zentoka-batch ") + Versao::programa();
    if (*Versao::revisao())
        t += std::string(" (") + Versao::revisao() + ")";
    return t + "\n";
}

// Scans the model once from left to right. Inserted numbers are not scanned again, and braces
// around anything else are copied as they stand. For example "r{seed}_{tick}.csv" with seed 7 and
// tick 100 gives "r7_100.csv".
std::string Execucao::nomeDeSaida(const std::string &modelo, unsigned semente,
                                  std::uint32_t tick)
{
    std::string nome;
    for (std::size_t i = 0; i < modelo.size();) {
        // Near the end of the model compare takes just the characters left, which cannot equal the
        // six of the mark, so no length check is needed.
        if (modelo.compare(i, 6, "{seed}") == 0) {
            nome += std::to_string(semente);
            i += 6;
        } else if (modelo.compare(i, 6, "{tick}") == 0) {
            nome += std::to_string(tick);
            i += 6;
        } else {
            nome += modelo[i++];
        }
    }
    return nome;
}

void Execucao::avisar(const std::string &texto)
{
    std::fprintf(erros, "zentoka-batch: %s\n", texto.c_str());
}

// Checks the output names before any of them is opened, so a bad name costs no simulation time.
// The order is clashes between outputs, then clashes with the input files, then whether each can
// be written; the first problem found is told and ends the check. executar passes the run's first
// cycle as tick.
bool Execucao::verificarSaidas(std::uint32_t tick)
{
    struct Saida {
        const char *opcao;
        std::string nome;
    };
    // An output sent to standard output gets an empty name here, which both the comparisons and
    // the writing trial pass over.
    const Saida saidas[] = {
        {"--stats", args.estatisticasNaSaida() ? std::string()
                                               : nomeDeSaida(args.estatisticas, semente, tick)},
        {"--save", nomeDeSaida(args.salvar, semente, tick)},
        {"--meta", nomeDeSaida(args.meta, semente, tick)},
        {"--checkpoint", nomeDeSaida(args.retomada, semente, tick)},
        {"--phylogeny", args.filogenia == "-" ? std::string() : nomeDeSaida(args.filogenia, semente, tick)},
        {"--newick", args.newick == "-" ? std::string() : nomeDeSaida(args.newick, semente, tick)},
        {"--genomes", args.genomas == "-" ? std::string() : nomeDeSaida(args.genomas, semente, tick)},
        {"--genomes (its limbs file)",
         nomeDeSaida(SaidasFilogenia::nomeMembros(args.genomas), semente, tick)},
    };
    // Starting j after i compares each pair once and no entry with itself.
    for (std::size_t i = 0; i < std::size(saidas); ++i) {
        for (std::size_t j = i + 1; j < std::size(saidas); ++j) {
            if (mesmoArquivo(saidas[i].nome, saidas[j].nome)) {
                avisar(std::string(saidas[i].opcao) + " and " + saidas[j].opcao +
                       " name the same file");
                return false;
            }
        }
    }
    for (const Saida &s : saidas) {
        const std::string o = s.opcao;
        if (mesmoArquivo(s.nome, args.configuracao)) {
            avisar(o + " would replace the configuration file given to --config");
            return false;
        }
        // --save is exempt: a run may replace the simulation file it was loaded from with its own
        // result.
        if (o != "--save" && mesmoArquivo(s.nome, args.carregar)) {
            avisar(o + " would replace the simulation file given to --load");
            return false;
        }
        // A run may carry on in its own checkpoint.
        if (o != "--checkpoint" && mesmoArquivo(s.nome, args.retomar)) {
            avisar(o + " would replace the checkpoint given to --resume");
            return false;
        }
    }
    for (const Saida &s : saidas) {
        if (s.nome.empty())
            continue;
        // Tested apart from the trial so that the message names the reason plainly.
        if (QFileInfo(nomeQt(s.nome)).isDir()) {
            avisar("cannot write " + s.nome + ": it is a folder");
            return false;
        }
        // A trial of the safe writer: nothing is created, so the file already there stays
        // as it is until the run writes it, and a pipe is not opened.
        ArquivoSeguro ensaio(nomeQt(s.nome));
        if (!ensaio.ensaiar()) {
            avisar("cannot write " + s.nome + ": " + ensaio.erro().toStdString());
            return false;
        }
    }
    return true;
}

// The callback returns nothing, so a failure is learned from concluir; until that call succeeds
// the output must not be taken as written.
bool Execucao::escrever(const std::string &nome, const std::function<void(FILE *)> &conteudo)
{
    ArquivoSeguro arquivo(nomeQt(nome));
    FILE *f = arquivo.abrir();
    if (!f) {
        avisar("cannot write " + nome + ": " + arquivo.erro().toStdString());
        return false;
    }
    conteudo(f);
    if (!arquivo.concluir()) {
        avisar("cannot write " + nome + ": " + arquivo.erro().toStdString());
        return false;
    }
    return true;
}

// The name is expanded with the current cycle, so with {tick} in it each snapshot gets its own
// file; without it each one replaces the one before.
bool Execucao::salvarMundo(Mundo &w)
{
    return escrever(nomeDeSaida(args.salvar, semente, w.cicles), [&w](FILE *f) { w.save(f); });
}

// Stores marca as it stands, so the caller must refresh it with filogenia.marcar just before.
bool Execucao::gravarRetomada(const Mundo &w)
{
    return escrever(nomeDeSaida(args.retomada, semente, w.cicles),
                    [&](FILE *f) { Retomada::gravar(f, w, dados, marca); });
}

// Returns Falha at once for a problem found before the ticks begin. After that a failure sets
// falhou and the function goes on to its end, so that the metadata and the summary still tell what
// was reached.
int Execucao::executar()
{
    // From here on an interruption only stops the ticks, so no temporary file is left behind.
    Interrupcao::instalar();
    const QDateTime comeco = QDateTime::currentDateTimeUtc();

    // The world seeds rand() from the clock as it is built; the run's seed comes after that.
    auto w = std::make_unique<Mundo>();
    // Both settings are made before ler or montar fills the world, so they are already in force
    // when its first biots appear.
    w->filogenia.ativar(SaidasFilogenia::precisaArvore(args));
    w->filogenia.guardarTerminados(!args.filogenia.empty() && !args.filogeniaViva);
    Partida partida;
    const bool semeado = args.semente.has_value();
    if (!args.retomar.empty()) {
        const std::string &nome = args.retomar;
        if (QFileInfo(nomeQt(nome)).isDir()) {
            avisar("cannot read " + nome + ": it is a folder");
            return Falha;
        }
        FILE *f = std::fopen(nome.c_str(), "rb");
        if (!f) {
            avisar("cannot read " + nome + ": " + std::strerror(errno));
            return Falha;
        }
        Retomada r;
        // The result is kept so that the file is closed on success and failure alike before it is
        // judged.
        const bool lida = r.ler(f, *w, dados);
        std::fclose(f);
        if (!lida) {
            avisar(nome + ": " + r.erro());
            return Falha;
        }
        // A resumed run takes the checkpoint's seed, so {seed} in the output names expands as it
        // did for the run that wrote it.
        semente = dados.semente;
        marcaLida = r.filogenia();
        if (r.semAncestralidade())
            avisar(nome + ": the checkpoint holds no ancestry; its " + std::to_string(w->biotcount) +
                   " biots become roots, numbered as it lists them");
        // The intervals read from the checkpoint stand unless the command line gave its own. For
        // example, with 100 in the checkpoint and no interval given, rows still fall every 100
        // cycles.
        if (args.cadaDado)
            dados.cada = args.cada;
        if (args.salvarCadaDado)
            dados.salvarCada = args.salvarCada;
        if (args.retomadaCadaDada)
            dados.retomadaCada = args.retomadaCada;
    } else {
        if (!partida.verificar(args)) {
            avisar(partida.erro());
            return Falha;
        }
        // The quiet option silences this report except when falta() holds.
        if (!partida.relatoConfiguracao().empty() && (partida.falta() || !args.quieto))
            avisar(partida.relatoConfiguracao());
        semente = semeado ? *args.semente : sortearSemente();
        if (!partida.montar(*w, semente, args.populacao)) {
            avisar(partida.erro());
            return Falha;
        }
        // Filled after montar, so that the sampling grid starts from the cycle the world then
        // stands at.
        dados = {semente, w->cicles, args.cada, args.salvarCada, args.retomadaCada};
    }
    const std::uint32_t primeiro = w->cicles;

    // Has to wait until the world is ready, since the names need the seed and first cycle, and has
    // to precede the opening of the outputs below.
    if (!verificarSaidas(primeiro))
        return Falha;
    std::unique_ptr<EscritorCsv> csv;
    if (!args.estatisticas.empty()) {
        // The name "-" is passed on unexpanded, because the CSV writer recognises standard output
        // by that exact name.
        csv = std::make_unique<EscritorCsv>(
            args.estatisticasNaSaida() ? args.estatisticas
                                       : nomeDeSaida(args.estatisticas, semente, primeiro));
        if (!csv->abrir()) {
            avisar(csv->erro());
            return Falha;
        }
    }
    SaidasFilogenia filogenia(args, semente, primeiro);
    // A fresh run passes null; a resumed one passes the mark read from its checkpoint, so the
    // phylogeny output can tell the two apart.
    if (!filogenia.abrir(*w, args.retomar.empty() ? nullptr : &marcaLida)) {
        avisar(filogenia.erro());
        return Falha;
    }
    // Standard output belongs to the rows when they stream there.
    FILE *info = args.algoNaSaida() ? erros : saida;
    if (!semeado && args.retomar.empty()) {
        // A drawn seed is told and flushed before the first tick, so the run can be repeated even
        // if it ends abruptly.
        std::fprintf(info, "zentoka-batch: seed %u\n", semente);
        std::fflush(info);
    }

    const std::uint64_t total = *args.ticks;
    // The bar is drawn just on a terminal, since its control codes would litter a log file. It
    // counts this run's ticks from zero, not the world's cycles.
    BarraProgresso barra(total, !args.quieto && isatty(fileno(erros)), erros);
    const auto inicio = std::chrono::steady_clock::now();
    // Rows, snapshots and checkpoints fall on the cycles counted from the run's first one,
    // also in a run resumed from its checkpoint.
    const auto naGrade = [&](std::uint32_t cada) {
        // An interval of zero turns the output off and must be tested first, as it would divide by
        // zero. With origin 1000 and interval 250 the grid is 1000, 1250, 1500; a run resumed at
        // 1100 still writes next at 1250.
        return cada != 0 && (w->cicles - dados.origem) % cada == 0;
    };

    // Tells whether the present state already has its row, so that the final state is neither left
    // out nor written twice.
    bool linhaAtual = false;
    bool genomasAtuais = true;
    // The starting state gets a row before any tick when it lies on the grid, as it does in a
    // fresh run with a nonzero interval.
    if (csv && naGrade(dados.cada)) {
        csv->linha(*w);
        linhaAtual = true;
    }
    // Tested before the loop as well, so a world that starts empty runs no tick when the option is
    // set.
    bool extinto = args.pararExtinto && w->biotcount == 0;
    std::uint64_t feitos = 0;
    bool falhou = false;
    // The signal is looked at between ticks, so a tick under way is finished together with its
    // rows and snapshots, and the outputs see a whole state.
    while (feitos < total && !extinto && !Interrupcao::pedida()) {
        w->tick();
        ++feitos;
        linhaAtual = false;
        if (csv && naGrade(dados.cada)) {
            csv->linha(*w);
            linhaAtual = true;
        }
        genomasAtuais = naGrade(args.genomasCada);
        if (!filogenia.aposTick(*w, genomasAtuais)) {
            avisar(filogenia.erro());
            falhou = true;
            break;
        }
        extinto = args.pararExtinto && w->biotcount == 0;
        // The last state is written after the loop, so the periodic save and checkpoint are
        // skipped for it here.
        const bool ultimo = feitos == total || extinto;
        if (!ultimo && naGrade(dados.salvarCada) && !args.salvar.empty() && !salvarMundo(*w)) {
            falhou = true;
            break;
        }
        // The comma expression refreshes marca just before the checkpoint stores it, and does so
        // only when a checkpoint is due. Moving marcar after gravarRetomada would record the
        // position of an earlier state.
        if (!ultimo && naGrade(dados.retomadaCada) && !args.retomada.empty() &&
            (filogenia.marcar(marca), !gravarRetomada(*w))) {
            falhou = true;
            break;
        }
        barra.atualizar(feitos);
    }
    // Taken before the closing outputs, so the rate covers the loop with its periodic writes but
    // not the final ones.
    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    barra.terminar();

    // The last state reached always ends the outputs, also when the run was cut short; each
    // output is tried, so that each one's failure is told.
    const int sinal = Interrupcao::sinal();
    // Adds the final state when it fell off the grid: with rows every 100 cycles from 0 and a stop
    // at 250, the rows are 0, 100, 200 and 250.
    if (csv && !linhaAtual)
        csv->linha(*w);
    // A failure inside the loop skips the save, the checkpoint and the end of the phylogeny
    // outputs; the rows are still concluded and the metadata still written.
    if (!falhou) {
        if (!args.salvar.empty() && !salvarMundo(*w))
            falhou = true;
        // The mark must be fresh before the checkpoint stores it, and both come before concluir
        // ends the phylogeny outputs.
        filogenia.marcar(marca);
        if (!args.retomada.empty() && !gravarRetomada(*w))
            falhou = true;
        // The test inside reads the signal anew instead of using sinal, because the pipe may break
        // during this very call, after sinal was taken.
        if (!filogenia.concluir(*w, genomasAtuais)) {
            // The reader that closed the pipe has all it wanted.
            if (!(args.algoNaSaida() && Interrupcao::sinal() == SIGPIPE)) {
                avisar(filogenia.erro());
                falhou = true;
            }
        }
    }
    if (csv && !csv->concluir()) {
        // The reader that closed the pipe has all it wanted.
        if (!(args.estatisticasNaSaida() && sinal == SIGPIPE)) {
            avisar(csv->erro());
            falhou = true;
        }
    }

    // A signal that comes once all ticks are done, or once the run has stopped on extinction, cut
    // nothing short, so the run still counts as complete.
    const bool interrompido = sinal != 0 && feitos < total && !extinto;
    const double ritmo = segundos > 0 ? static_cast<double>(feitos) / segundos : 0.0;
    if (!args.meta.empty()) {
        QJsonObject opcoes;
        // JSON numbers are held as doubles, which are exact for integers up to 2^53; larger tick
        // counts would be rounded.
        opcoes["ticks"] = static_cast<double>(total);
        opcoes["load"] = texto(args.carregar);
        opcoes["config"] = texto(args.configuracao);
        opcoes["resume"] = texto(args.retomar);
        opcoes["population"] =
            args.populacao ? QJsonValue(static_cast<double>(*args.populacao)) : QJsonValue();
        opcoes["stop_when_extinct"] = args.pararExtinto;
        opcoes["save"] = texto(args.salvar);
        // The intervals for saves, rows and checkpoints are taken from dados, not from args, so
        // the metadata shows the ones in force, including those inherited from a checkpoint.
        opcoes["save_every"] = static_cast<double>(dados.salvarCada);
        opcoes["stats"] = texto(args.estatisticas);
        opcoes["every"] = static_cast<double>(dados.cada);
        opcoes["checkpoint"] = texto(args.retomada);
        opcoes["checkpoint_every"] = static_cast<double>(dados.retomadaCada);
        opcoes["meta"] = texto(args.meta);
        opcoes["phylogeny"] = texto(args.filogenia);
        opcoes["phylogeny_extent"] = args.filogenia.empty() ? QJsonValue()
                                     : QJsonValue(args.filogeniaViva ? "living" : "all");
        opcoes["newick"] = texto(args.newick);
        opcoes["genomes"] = texto(args.genomas);
        opcoes["genomes_every"] = static_cast<double>(args.genomasCada);
        opcoes["quiet"] = args.quieto;
        QJsonArray argumentos;
        for (const std::string &a : args.originais)
            argumentos.append(QString::fromLocal8Bit(a.c_str()));
        QJsonObject mundo;
        mundo["width"] = static_cast<double>(w->width);
        mundo["height"] = static_cast<double>(w->height);
        mundo["grain_energy"] = static_cast<double>(w->grainenergy);
        mundo["energy_ceil"] = static_cast<double>(w->energyceil);
        mundo["mutation_probability"] = static_cast<double>(w->mutationprobability);
        mundo["mutation_intensity"] = static_cast<double>(w->mutationintensity);
        QJsonObject contagem;
        contagem["cycle"] = static_cast<double>(w->cicles);
        contagem["biots"] = static_cast<double>(w->biotcount);
        contagem["grains"] = static_cast<double>(w->graincount);
        contagem["births"] = static_cast<double>(w->borns);
        contagem["deaths"] = static_cast<double>(w->deaths);
        QJsonObject m;
        m["program"] = "zentoka-batch";
        m["version"] = Versao::programa();
        m["revision"] = *Versao::revisao() ? QJsonValue(Versao::revisao()) : QJsonValue();
        m["seed"] = static_cast<double>(semente);
        // True just when sortearSemente chose the seed in this run, not when it came from the
        // command line or a checkpoint.
        m["seed_drawn"] = !semeado && args.retomar.empty();
        m["arguments"] = argumentos;
        m["options"] = opcoes;
        m["world"] = mundo;
        m["start"] = comeco.toString(Qt::ISODateWithMs);
        m["end"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
        m["first_cycle"] = static_cast<double>(primeiro);
        m["ticks"] = static_cast<double>(feitos);
        m["seconds"] = segundos;
        m["ticks_per_second"] = ritmo;
        // The order sets the precedence: a failure hides an interruption, and interrompido is
        // already false for an extinct run.
        m["end_reason"] = falhou ? "failed"
                          : interrompido ? QString::fromLatin1(nomeDoSinal(sinal))
                          : extinto ? "extinct"
                                    : "done";
        m["final"] = contagem;
        const QByteArray json = QJsonDocument(m).toJson();
        // {tick} expands here to the first cycle, as in the CSV name, whereas a save or checkpoint
        // uses the cycle it holds. A failure comes too late for end_reason but still changes the
        // summary's stream and the exit code.
        if (!escrever(nomeDeSaida(args.meta, semente, primeiro),
                      [&json](FILE *f) { std::fwrite(json.constData(), 1, json.size(), f); }))
            falhou = true;
    }

    // One stream for every summary; never standard output when the run failed.
    FILE *resumo = falhou ? erros : info;
    char linha[200];
    std::snprintf(linha, sizeof linha, "%llu ticks in %.3f s, %.1f ticks/s, seed %u",
                  static_cast<unsigned long long>(feitos), segundos, ritmo, semente);
    // An interruption is told even under the quiet option, which silences the other two summaries.
    if (interrompido) {
        std::fprintf(resumo, "zentoka-batch: interrupted after %llu of %llu ticks in %.3f s, "
                             "%.1f ticks/s, seed %u\n",
                     static_cast<unsigned long long>(feitos),
                     static_cast<unsigned long long>(total), segundos, ritmo, semente);
    } else if (!args.quieto) {
        if (extinto)
            std::fprintf(resumo, "zentoka-batch: extinct at cycle %u: %s\n", w->cicles, linha);
        else
            std::fprintf(resumo, "zentoka-batch: %s\n", linha);
    }
    std::fflush(resumo);
    if (falhou)
        return Falha;
    // For example SIGINT, number 2, gives 130. A failure has already returned above, so it takes
    // precedence over the signal.
    return interrompido ? 128 + sinal : Pronto;
}
