/*
 * Ties the options about the starting world to this object's fields through a TabelaOpcoes, then
 * judges them together. verificar() has to run after parsing, since it asks the table which
 * options were given. Values whose absence matters are optionals, so that a given 0 differs from
 * nothing given, and sobrepor() lays only the given ones over the parameters. The checks answer
 * with one line of refusal, empty when there is nothing to refuse.
 */
#include "run/opcoesmundo.h"

#include "core/limites.h"
#include "core/mundo.h"
#include "core/parametros.h"
#include "core/trabalhadores.h"
#include "run/tabelaopcoes.h"

#include <limits>
#include <vector>

namespace {

constexpr std::uint32_t maior = std::numeric_limits<std::uint32_t>::max();

std::string padrao(std::uint32_t v)
{
    return "(default " + std::to_string(v) + ")";
}

}  // namespace

void OpcoesMundo::registrar(TabelaOpcoes &t, const std::string &tamanho)
{
    // Kept because verificar() must look the size option up by the name this program gave it.
    opcaoTamanho = tamanho;
    // Used only for the defaults shown in the help; an option left out leaves its field unset.
    const Parametros p = Parametros::primeiroInicio();
    t.arquivo("--load FILE", carregar, "start from a simulation file saved by the window");
    t.arquivo("--config FILE", configuracao,
              "take the size and the four parameters from a\n"
              "configuration file in the format of ~/.zentoka");
    // The handler returns its refusal, or an empty string to accept. It holds its own copy of the
    // name, as it can run after registrar() has returned. Both sides are checked before either is
    // stored, so a refused size sets neither.
    t.valor(tamanho + " WxH", [this, tamanho](const std::string &v) {
        std::uint32_t w = 0, h = 0;
        if (!TabelaOpcoes::lerTamanho(v, w, h))
            return tamanho + ": '" + v + "' is not of the form WIDTHxHEIGHT, as 8192x6144";
        if (w < ladoMinimo || w > ladoMaximo || h < ladoMinimo || h > ladoMaximo)
            return tamanho + ": each side must be " + TabelaOpcoes::faixa(ladoMinimo, ladoMaximo);
        largura = w;
        altura = h;
        return std::string();
    }, "world size (default " + std::to_string(p.width) + "x" + std::to_string(p.height) + ")");
    t.natural("--grain-energy N", 0, maior, grainenergy,
              "energy of one grain, in wens " + padrao(p.grainenergy));
    t.natural("--energy-ceil N", 0, maior, energyceil,
              "total energy the grain supply aims at " + padrao(p.energyceil));
    t.natural("--mutation-probability N", 0, 100, mutationprobability,
              "percent of offspring that mutate, 0 to 100\n" + padrao(p.mutationprobability));
    // Larger values are accepted here and cut to intensidadeMaxima in verificar().
    t.natural("--mutation-intensity N", 0, maior, mutationintensity,
              "genes changed by one mutation (default " + std::to_string(p.mutationintensity) +
                  "; a\nvalue above " + std::to_string(intensidadeMaxima) + " counts as " +
                  std::to_string(intensidadeMaxima) + ")");
    t.natural("--population N", 0, populacaoMaxima, populacao,
              "exactly N first creatures, 0 to " + std::to_string(populacaoMaxima) +
                  " (default:\none per 250,000 square units, plus 0 or 1)");
    t.texto("  Without --load the world is made as the window makes it: the size and\n"
            "  parameters from --config, then the options above, then a first population.\n");
}

// Without the option semente stays unset, which is how Execucao::sementeSorteada() knows that a
// fresh run drew its own seed.
void OpcoesMundo::registrarSemente(TabelaOpcoes &t)
{
    t.natural("--seed N", 0, maior, semente,
              "seed the random generator with N; the same seed,\n"
              "inputs and options give identical outputs. Without\n"
              "it a seed is drawn from the system, and printed.");
}

void OpcoesMundo::registrarFios(TabelaOpcoes &t)
{
    t.natural("--threads N", 1, 256, fios,
              "threads a tick may use; the outputs are the same for\n"
              "any N (default: the machine's cores, up to " + std::to_string(Trabalhadores::limiteUtil) + ")");
}

void OpcoesMundo::aplicarFios(Mundo &w) const
{
    // The machine's count is asked for only when --threads was left out; a given one is used as it
    // is.
    w.definirFios(fios ? *fios : Trabalhadores::fiosUteis());
}

void OpcoesMundo::registrarMatematica(TabelaOpcoes &t)
{
    t.valor("--maths NAME",
            [this](const std::string &v) {
                // The field stays unset unless the option is given, so that conferirMatematica()
                // can tell an explicit libc from the default.
                if (v == "libc" || v == "portable") {
                    matematica = v == "libc" ? Matematica::Sistema : Matematica::Portatil;
                    return std::string();
                }
                return "--maths: '" + v + "' is neither libc nor portable";
            },
            "the sine, cosine and arc tangent of the world:\n"
            "libc (the default), the C library's; portable,\n"
            "the program's own, correctly rounded, which give\n"
            "the same files on every machine. A checkpoint\n"
            "resumes with the maths it was made with");
}

// These are the words --maths accepts, and the refusal and the --meta record use them too, so they
// must change together.
const char *OpcoesMundo::nomeDaMatematica(Matematica m)
{
    return m == Matematica::Portatil ? "portable" : "libc";
}

// Only an explicit choice can clash. For a checkpoint made with portable, no --maths or --maths
// portable passes, and --maths libc is refused.
std::string OpcoesMundo::conferirMatematica(Matematica daRetomada) const
{
    if (!matematica || *matematica == daRetomada)
        return {};
    return std::string("--maths ") + nomeDaMatematica(*matematica) +
           ": the checkpoint was made with --maths " + nomeDaMatematica(daRetomada) +
           ", and resumes with it";
}

void OpcoesMundo::registrarMaximoBiotas(TabelaOpcoes &t)
{
    t.natural("--max-biots N", 0, maior, maximoBiotas,
              "end the run with exit status 4 when a tick leaves\n"
              "more than N biots " + padrao(biotasMaximas));
}

std::string OpcoesMundo::alemDoMaximo(const Mundo &w) const
{
    // The bound itself is allowed: with --max-biots 1000, a world of 1000 biots goes on and one of
    // 1001 ends the run.
    if (w.biotcount <= maximoBiotas)
        return {};
    return "the population passed --max-biots " + std::to_string(maximoBiotas) + " at cycle " +
           std::to_string(w.cicles) + ", with " + std::to_string(w.biotcount) +
           " biots; the run ends there";
}

void OpcoesMundo::registrarRetomada(TabelaOpcoes &t)
{
    t.arquivo("--resume FILE", retomadaEntrada,
              "continue a run from its checkpoint, exactly as if\n"
              "it had never stopped; it holds the world, so only\n"
              "--ticks, the outputs and --every are given. With\n"
              "{tick} in FILE, the newest checkpoint of that series");
}

void OpcoesMundo::registrarBifurcacao(TabelaOpcoes &t)
{
    t.natural("--at CYCLE", 0, maior, ate,
              "with --resume: start at CYCLE, from the newest\n"
              "checkpoint of the series at or before it, run\n"
              "forward to it without outputs; the outputs are\n"
              "then the run's from CYCLE on");
    t.natural("--fork SEED", 0, maior, bifurcacao,
              "with --resume: continue the checkpoint with the\n"
              "random generator seeded with SEED, as --seed seeds\n"
              "a fresh run; the tree and the identities go on,\n"
              "the files of the run it starts from are left as\n"
              "they are");
}

// Returns the first conflict found. It is not const because it also cuts the mutation intensity,
// which must happen before sobrepor() copies it.
std::string OpcoesMundo::verificar(const TabelaOpcoes &t)
{
    // More passes than the bound would only freeze the run; the bound serves instead.
    if (mutationintensity && *mutationintensity > intensidadeMaxima)
        mutationintensity = intensidadeMaxima;
    // The options that make a fresh world, refused where a file holds the world.
    std::vector<std::string> doMundo = {"--config", opcaoTamanho, "--grain-energy", "--energy-ceil",
                                        "--mutation-probability", "--mutation-intensity",
                                        "--population"};
    // Goes by the order of the list, not of the command line: --seed 3 --grain-energy 5 with
    // --resume is refused naming --grain-energy, which the list has before --seed.
    const auto primeiraDada = [&t](const std::vector<std::string> &opcoes) {
        for (const std::string &o : opcoes) {
            if (t.dada(o))
                return o;
        }
        return std::string();
    };
    if (retomadaEntrada.empty()) {
        for (const char *o : {"--fork", "--at"}) {
            // The character after the two dashes tells the options apart: 'f' for --fork, 'a' for
            // --at.
            if (t.dada(o))
                return std::string(o) + " needs --resume CKPT: it " +
                       (o[2] == 'f' ? "continues a checkpoint with another seed"
                                    : "starts from the checkpoints a run kept");
        }
    }
    // A checkpoint bars more than a simulation file does: --load and --seed are refused too.
    // --maths is not in the list, as conferirMatematica() compares it with the checkpoint's own.
    if (!retomadaEntrada.empty()) {
        std::vector<std::string> opcoes = doMundo;
        opcoes.insert(opcoes.begin(), "--load");
        opcoes.push_back("--seed");
        const std::string o = primeiraDada(opcoes);
        if (!o.empty())
            return o + " cannot be used with --resume: the checkpoint holds the world, its "
                       "parameters and its random generator";
    }
    // --seed is absent from this list, so a loaded world can be run with a chosen seed.
    if (!carregar.empty()) {
        const std::string o = primeiraDada(doMundo);
        if (!o.empty())
            return o + " cannot be used with --load: the simulation file holds the world's size "
                       "and parameters";
    }
    return {};
}

void OpcoesMundo::sobrepor(Parametros &p) const
{
    // Must stay in the order of Parametros::campos(), as the two are matched by index alone; a
    // swap would put one option's value in another's field. It must also have an entry for each
    // field, or the loop would read past its end.
    const std::optional<std::uint32_t> dados[] = {largura,    altura,
                                                  grainenergy, energyceil,
                                                  mutationprobability, mutationintensity};
    const auto campos = p.campos();
    for (std::size_t i = 0; i < campos.size(); ++i) {
        // The entries of campos point into p, so this changes the caller's parameters. With only
        // --grain-energy 50 given, just index 2 is written and the other fields keep what they
        // had, as from --config.
        if (dados[i])
            *campos[i] = *dados[i];
    }
}
