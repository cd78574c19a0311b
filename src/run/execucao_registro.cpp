// The run's record for --meta: how it was made and how it ended, as JSON.
#include "run/execucao.h"

#include "run/conferenciasaidas.h"
#include "run/interrupcao.h"

#include "core/mundo.h"
#include "run/versao.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

// Covers the four signals Interrupcao::instalar() catches; for another number the record holds a
// phrase instead of a name.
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

// An empty string, as an option left out has, becomes JSON null, so a reader can tell it from a
// name.
QJsonValue texto(const std::string &s)
{
    return s.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(s));
}

}  // namespace

// Reads the world, the plan and the counters as the earlier steps of executar() left them, so w
// must still exist here. The record is built whole in memory before a byte is written.
void Execucao::registrar()
{
    QJsonObject opcoes;
    // JSON numbers are doubles here: 32-bit values stay exact, and a 64-bit count such as total
    // does up to 2^53.
    opcoes["ticks"] = static_cast<double>(total);
    opcoes["load"] = texto(args.carregar);
    opcoes["config"] = texto(args.configuracao);
    opcoes["resume"] = texto(args.retomadaEntrada);
    // Keeps an option left out apart from a given 0: --fork 0 is recorded as 0, no --fork as null.
    const auto talvez = [](const std::optional<std::uint32_t> &v) {
        return v ? QJsonValue(static_cast<double>(*v)) : QJsonValue();
    };
    opcoes["at"] = talvez(args.ate);
    opcoes["fork"] = talvez(args.bifurcacao);
    opcoes["checkpoint_keep"] = talvez(args.retomadasGuardadas);
    opcoes["population"] =
        args.populacao ? QJsonValue(static_cast<double>(*args.populacao)) : QJsonValue();
    opcoes["stop_when_extinct"] = args.pararExtinto;
    opcoes["max_biots"] = static_cast<double>(args.maximoBiotas);
    // Taken from the world, since args.matematica is unset when --maths was not given, and a
    // resumed world keeps its checkpoint's.
    opcoes["maths"] = OpcoesMundo::nomeDaMatematica(w->maths);
    opcoes["save"] = texto(args.salvar);
    opcoes["save_every"] = static_cast<double>(plano.salvarCada);
    opcoes["stats"] = texto(args.estatisticas);
    opcoes["every"] = static_cast<double>(plano.cada);
    opcoes["checkpoint"] = texto(args.retomadaSaida);
    opcoes["checkpoint_every"] = static_cast<double>(plano.retomadaCada);
    opcoes["meta"] = texto(args.meta);
    opcoes["phylogeny"] = texto(args.filogenia);
    opcoes["phylogeny_extent"] =
        args.filogenia.empty() ? QJsonValue() : QJsonValue(args.filogeniaViva ? "living" : "all");
    opcoes["newick"] = texto(args.newick);
    opcoes["newick_form"] =
        args.newick.empty() ? QJsonValue() : QJsonValue(args.newickNos ? "nodes" : "tips");
    opcoes["genomes"] = texto(args.genomas);
    opcoes["genomes_every"] = static_cast<double>(args.genomasCada);
    opcoes["evolution"] = texto(args.evolucao);
    // The world's thresholds, not args.limiares: a resumed run keeps its checkpoint's unless they
    // are given again. Without --evolution the three are null.
    const MedidasEvolucao::Limiares &l = w->evolucao.limiares();
    const auto limiar = [this](std::uint32_t v) {
        return args.evolucao.empty() ? QJsonValue() : QJsonValue(static_cast<double>(v));
    };
    opcoes["ltt_back"] = limiar(l.recuo);
    opcoes["activity_threshold"] = limiar(l.atividade);
    opcoes["persistence"] = limiar(l.persistencia);
    opcoes["quiet"] = quieto;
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
    // Tests the first character, so an empty revision is recorded as null.
    m["revision"] = *Versao::revisao() ? QJsonValue(Versao::revisao()) : QJsonValue();
    m["c_library"] = QString::fromStdString(Versao::bibliotecaC());
    m["seed"] = static_cast<double>(semente);
    m["seed_drawn"] = sementeSorteada();
    m["arguments"] = argumentos;
    // Where a resumed run comes from: the file read (of a series, the one chosen), its cycle
    // and its run's seed; a fork starts its own seed at the cycle it starts at.
    QJsonValue retomada, bifurcacao;
    if (!args.retomadaEntrada.empty()) {
        QJsonObject r;
        r["checkpoint"] = QString::fromLocal8Bit(arquivoRetomado.c_str());
        r["cycle"] = static_cast<double>(cicloRetomado);
        r["seed"] = static_cast<double>(sementeRetomada);
        retomada = r;
    }
    // The two cycles differ when --at ran the checkpoint forward: with --at 5000 --fork 7 and the
    // newest checkpoint at 4000, checkpoint_cycle is 4000, cycle 5000 and seed 7. verificar()
    // refuses --fork without --resume, so resumed_from is filled too.
    if (args.bifurcacao) {
        QJsonObject b;
        b["checkpoint"] = QString::fromLocal8Bit(arquivoRetomado.c_str());
        b["checkpoint_cycle"] = static_cast<double>(cicloRetomado);
        b["cycle"] = static_cast<double>(primeiro);
        b["seed"] = static_cast<double>(*args.bifurcacao);
        b["parent_seed"] = static_cast<double>(sementeRetomada);
        bifurcacao = b;
    }
    m["resumed_from"] = retomada;
    m["fork"] = bifurcacao;
    m["options"] = opcoes;
    m["world"] = mundo;
    m["start"] = comeco.toString(Qt::ISODateWithMs);
    // Read as the record is made, so the span from start to end also takes in the steps before
    // this one.
    m["end"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    m["first_cycle"] = static_cast<double>(primeiro);
    m["ticks"] = static_cast<double>(feitos);
    m["seconds"] = segundos;
    m["ticks_per_second"] = ritmo();
    // The order decides when several hold: a failure hides a signal, extinction and the bound.
    // interrompido() also needs ticks left to run, so a signal that comes with 1000 of 1000 ticks
    // done still gives "done".
    m["end_reason"] = falhou ? "failed"
                      : interrompido() ? QString::fromLatin1(nomeDoSinal(sinal))
                      : extinto ? "extinct"
                      : !alemDoMaximo.empty() ? "max_biots"
                                : "done";
    m["final"] = contagem;
    const QByteArray json = QJsonDocument(m).toJson();
    if (args.meta == "-") {
        // As the streams: a reader that closed the pipe has all it wanted.
        errno = 0;
        // The flush is part of the check: fwrite may only fill the buffer, and a full disk or a
        // closed pipe then shows up when it is emptied.
        const bool escrito = std::fwrite(json.constData(), 1, json.size(), stdout) ==
                                 static_cast<std::size_t>(json.size()) &&
                             std::fflush(stdout) == 0;
        // Asks Interrupcao directly, as the closed pipe may be met by this very write.
        if (!escrito && Interrupcao::sinal() != SIGPIPE) {
            // errno was cleared before the write, so a failure that set none is told as EIO and
            // not with the reason of some older error.
            avisar(std::string("cannot write standard output: ") + std::strerror(errno ? errno : EIO));
            falhou = true;
        }
    } else if (!escrever(ConferenciaSaidas::nomeDeSaida(args.meta, semente, primeiro),
                         [&json](FILE *f) { std::fwrite(json.constData(), 1, json.size(), f); })) {
        // escrever() has already told the reason, so only the flag is set. By now end_reason is
        // fixed in the JSON, so a failure to write the record is not told in it.
        falhou = true;
    }
}
