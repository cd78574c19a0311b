/*
 * Declares the batch program's command line, reads it into the object's members and checks that
 * the options make sense together. registrar is the one description of the options: analisar
 * parses with it and textoAjuda prints it, so syntax and help come from the same calls. Parsing
 * has three stages: the table checks options one by one, verificar checks those shared through the
 * base, and analisar then checks which options need others. The first failure reported ends the
 * parsing with a message.
 */
#include "batch/argumentos.h"

#include "run/conferenciasaidas.h"
#include "run/tabelaopcoes.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

namespace {

// The largest value the count options accept, so that what is read fits in 32 unsigned bits.
constexpr std::uint32_t maior = std::numeric_limits<std::uint32_t>::max();

}  // namespace

// The order of the calls is the order of the help, with the texts placed between the groups of
// options. The table is tied to this object's members, two of its options by functions that
// capture it, so the object must live as long as the table is used.
void Argumentos::registrar(TabelaOpcoes &t)
{
    t.texto("Usage: zentoka-batch --ticks N [options]\n"
            "Runs a Zentoka world without a window, as fast as the machine allows.\n"
            "\n"
            "The world:\n");
    OpcoesMundo::registrar(t);
    t.texto("\nThe run:\n");
    // Being required is checked in analisar and not by the table, so that help and version can be
    // asked for without it.
    t.natural("--ticks N", 0, maior, ticks, "run N ticks (required; with --resume, N more)");
    registrarSemente(t);
    t.sinal("--stop-when-extinct", pararExtinto, "end the run at the first tick without biots");
    registrarMaximoBiotas(t);
    registrarFios(t);
    registrarMatematica(t);
    registrarRetomada(t);
    registrarBifurcacao(t);
    t.texto("\n"
            "The outputs (each file replaced only once it is complete; a pipe or device is\n"
            "written as the run goes):\n");
    t.arquivo("--save FILE", salvar, "write the final world as a simulation file");
    // Periods start at 1, so a period that was given passes the plain truth tests in analisar.
    t.natural("--save-every K", 1, maior, salvarCada, "also write it every K ticks");
    t.arquivo("--stats FILE", estatisticas,
              "write population figures as CSV; '-' streams\n"
              "them to standard output, a row at a time");
    // The number in the help is built from cadaPadrao, so the text follows a change of that
    // constant.
    t.natural("--every K", 1, maior, cada,
              "one CSV row every K ticks (default " + std::to_string(cadaPadrao) + "); rows are\n"
              "also written for the start and the last tick");
    t.arquivo("--checkpoint FILE", retomadaSaida,
              "write a checkpoint at the end, also of an\n"
              "interrupted run, for --resume; the CSV is then\n"
              "written in place, on disk at each checkpoint, and\n"
              "--resume with the same --stats FILE continues it");
    t.natural("--checkpoint-every K", 1, maior, retomadaCada, "also write it every K ticks");
    // The minimum is 2 because one of the files kept is of the run's start, which leaves at least
    // one for a later cycle.
    t.natural("--checkpoint-keep N", 2, maior, retomadasGuardadas,
              "with {tick} in the --checkpoint name: keep at\n"
              "most N files of the series, also one of the\n"
              "run's start, the oldest thinned first, one of two,\n"
              "so that every cycle stays within reach (give it\n"
              "again when resuming the series)");
    t.arquivo("--meta FILE", meta,
              "write how the run was made as JSON: version,\n"
              "seed, options, parameters, times and counts;\n"
              "'-' writes it to standard output");
    t.arquivo("--phylogeny FILE", filogenia,
              "write the run's phylogeny as CSV (ALife Data\n"
              "Standards), one row per creature; '-' streams it");
    t.valor("--phylogeny-extent X",
            [this](const std::string &v) {
                // The function's result is the error text, empty when the value is accepted. The
                // flag is set before the value is checked, so a wrong word leaves it false, but
                // the error then makes the parsing fail.
                filogeniaViva = v == "living";
                return v == "all" || v == "living"
                           ? std::string()
                           : "--phylogeny-extent: '" + v + "' is neither all nor living";
            },
            "all (the default): every creature of the run,\n"
            "rows written as creatures end; living: only the\n"
            "creatures alive at the end and their ancestors");
    t.arquivo("--newick FILE", newick,
              "write the tree of the living in Newick, branch\n"
              "lengths in cycles");
    t.valor("--newick-form X",
            [this](const std::string &v) {
                // Same convention as --phylogeny-extent: an empty string accepts the value, and a
                // wrong word is quoted back in the message.
                newickNos = v == "nodes";
                return v == "tips" || v == "nodes"
                           ? std::string()
                           : "--newick-form: '" + v + "' is neither tips nor nodes";
            },
            "tips (the default): one tree, every living\n"
            "creature a leaf at the end of the run, lines\n"
            "without a split folded into one branch; nodes:\n"
            "one line per surviving root, every creature of\n"
            "the tree a node at its birth");
    t.arquivo("--genomes FILE", genomas,
              "write every living creature's genes and state\n"
              "as CSV at the start and the end, and its limbs\n"
              "to FILE with -limbs before the extension (not\n"
              "for '-', which streams the creatures only)");
    t.natural("--genomes-every K", 1, maior, genomasCada, "also write the genomes every K ticks");
    // A default object used only for the numbers quoted in the help below; the values read go to
    // limiares.
    const MedidasEvolucao::Limiares padrao;
    t.arquivo("--evolution FILE", evolucao,
              "write measures of evolution among the living as\n"
              "CSV on the cycles of the --stats rows: diversity\n"
              "and distances in their tree, its balance, their\n"
              "genotypes, activity, change and novelty; '-'\n"
              "streams them");
    t.natural("--ltt-back N", 0, maior, limiares.recuo,
              "count lineages through time N cycles before\n"
              "each row (default " + std::to_string(padrao.recuo) + ")");
    t.natural("--activity-threshold N", 0, maior, limiares.atividade,
              "a genotype's activity, in creature-cycles, is\n"
              "new activity on reaching N (default " + std::to_string(padrao.atividade) + ")");
    t.natural("--persistence N", 0, maior, limiares.persistencia,
              "a genotype present N cycles without a break\n"
              "is persistent (default " + std::to_string(padrao.persistencia) + ")");
    // For example, at cycle 1500 {tick} gives 1500 and {tick:08} gives 00001500, which sorts
    // before 00012000 as text.
    t.texto("  In the names of --save, --checkpoint and --genomes, {tick} stands for the\n"
            "  world's cycle when it is written (run-{tick}.xml keeps every snapshot), in\n"
            "  --stats, --evolution, --meta, --phylogeny and --newick for the cycle the run\n"
            "  starts at; {tick:08} writes that cycle with 8 digits at least, zeros in\n"
            "  front (any width from 1 to 10), so that the names sort in order; {seed}\n"
            "  stands for the seed.\n");
    registrarComuns(t);
    // The statuses for interruptions follow the shell's habit: 128 + 1 for SIGHUP, 128 + 2 for
    // SIGINT, 128 + 13 for SIGPIPE and 128 + 15 for SIGTERM.
    t.texto("\n"
            "Ctrl-C, a hang-up, a polite kill or a closed output pipe stops the run at the end\n"
            "of the current tick and still writes the outputs; a second Ctrl-C stops at once,\n"
            "leaving only outputs that were already complete.\n"
            "A run whose population passes --max-biots ends after that tick, its outputs\n"
            "written as at an interruption.\n"
            "Exit status: 0 done, 1 failure, 2 bad arguments, 4 past --max-biots; interrupted:\n"
            "128 plus the signal's number, 129 hang-up, 130 Ctrl-C, 141 closed pipe, 143 kill\n"
            "(SIGTERM).\n");
}

// Gives false with a message on the first problem found. Options that depend on another are
// checked only after the whole line is read, so their order on it does not matter.
bool Argumentos::analisar(const std::vector<std::string> &args)
{
    // Stored before parsing, so the arguments as given are there even if it fails.
    originais = args;
    TabelaOpcoes t;
    registrar(t);
    if (!t.analisar(args))
        return falhar(t.erro());
    // Records whether these options were on the line at all, which their values alone cannot tell
    // when someone writes out the default.
    cadaDado = t.dada("--every");
    salvarCadaDado = t.dada("--save-every");
    retomadaCadaDada = t.dada("--checkpoint-every");
    recuoDado = t.dada("--ltt-back");
    atividadeDada = t.dada("--activity-threshold");
    persistenciaDada = t.dada("--persistence");

    // The message is held back and not returned here: a request for help or version comes first,
    // and so do the complaints below. It is reported just before the end.
    const std::string mundo = verificar(t);
    if (ajuda || versao)
        return true;
    if (!ticks)
        return falhar("missing --ticks N: how many ticks to run");
    // The period serves both the --stats and the --evolution rows, so either file is enough.
    if (cadaDado && estatisticas.empty() && evolucao.empty())
        return falhar("--every needs --stats FILE or --evolution FILE");
    if (salvarCada && salvar.empty())
        return falhar("--save-every needs --save FILE");
    if (retomadaCadaDada && retomadaSaida.empty())
        return falhar("--checkpoint-every needs --checkpoint FILE");
    // The series needs a name that changes with the cycle; with a fixed one, a checkpoint would
    // replace the one before it and there would be nothing to thin.
    if (retomadasGuardadas && !ConferenciaSaidas::temTick(retomadaSaida))
        return falhar("--checkpoint-keep needs --checkpoint FILE with {tick} in its name, "
                      "one file per checkpoint");
    // The test above looks at the whole path, this one at the folder alone: "{tick}/run.ck" passes
    // the first and is refused here, while "runs/{tick}.ck" passes both.
    if (retomadasGuardadas &&
        ConferenciaSaidas::temTick(QFileInfo(QFile::decodeName(retomadaSaida.c_str())).path().toStdString()))
        return falhar("--checkpoint-keep: {tick} can stand in the --checkpoint file's name only, "
                      "not in its folder");
    // A run that resumes from a checkpoint is let through without a period.
    if (retomadasGuardadas && !retomadaCadaDada && retomadaEntrada.empty())
        return falhar("--checkpoint-keep needs --checkpoint-every K");
    if (t.dada("--phylogeny-extent") && filogenia.empty())
        return falhar("--phylogeny-extent needs --phylogeny FILE");
    if (t.dada("--newick-form") && newick.empty())
        return falhar("--newick-form needs --newick FILE");
    if (genomasCada && genomas.empty())
        return falhar("--genomes-every needs --genomes FILE");
    // The three share one message, and the first in this list that was given without --evolution
    // is the one reported.
    for (const char *o : {"--ltt-back", "--activity-threshold", "--persistence"}) {
        if (t.dada(o) && evolucao.empty())
            return falhar(std::string(o) + " needs --evolution FILE");
    }
    int naSaida = 0;
    // The comparison adds 1 for an output set to "-". Two of them would mix their text on standard
    // output, so a sum of 2 or more is refused.
    for (const std::string *s : {&estatisticas, &filogenia, &newick, &genomas, &meta, &evolucao})
        naSaida += *s == "-";
    if (naSaida > 1)
        return falhar("only one of --stats, --phylogeny, --newick, --genomes, --meta and "
                      "--evolution can be '-'");
    if (!mundo.empty())
        return falhar(mundo);
    return true;
}

std::string Argumentos::textoAjuda()
{
    // A throwaway object that only gives registrar members to tie the options to; nothing is
    // parsed into it.
    Argumentos a;
    TabelaOpcoes t;
    a.registrar(t);
    return t.ajuda();
}
