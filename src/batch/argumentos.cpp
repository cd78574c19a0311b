#include "argumentos.h"

#include "limites.h"

#include <charconv>
#include <limits>
#include <set>

namespace {

// Only plain decimal digits: no sign, no spaces, nothing after the number.
bool lerNatural(const std::string &texto, std::uint32_t minimo, std::uint32_t maximo,
                std::uint32_t &valor)
{
    if (texto.empty() || texto[0] < '0' || texto[0] > '9')
        return false;
    std::uint64_t v = 0;
    const char *fim = texto.data() + texto.size();
    const auto r = std::from_chars(texto.data(), fim, v);
    if (r.ec != std::errc() || r.ptr != fim || v < minimo || v > maximo)
        return false;
    valor = static_cast<std::uint32_t>(v);
    return true;
}

std::string faixa(std::uint32_t minimo, std::uint32_t maximo)
{
    return "a whole number from " + std::to_string(minimo) + " to " + std::to_string(maximo);
}

constexpr std::uint32_t maior = std::numeric_limits<std::uint32_t>::max();

}  // namespace

bool Argumentos::falhar(std::string texto)
{
    mensagem = std::move(texto);
    return false;
}

bool Argumentos::analisar(int argc, char **argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return analisar(args);
}

bool Argumentos::analisar(const std::vector<std::string> &args)
{
    struct Numero {
        const char *nome;
        std::uint32_t minimo, maximo;
        std::optional<std::uint32_t> *destino;
    };
    const Numero numeros[] = {
        {"--grain-energy", 0, maior, &grainenergy},
        {"--energy-ceil", 0, maior, &energyceil},
        {"--mutation-probability", 0, 100, &mutationprobability},
        {"--mutation-intensity", 0, maior, &mutationintensity},
        {"--seed", 0, maior, &semente},
        {"--ticks", 0, maior, &ticks},
        {"--population", 0, populacaoMaxima, &populacao},
    };
    const char *semValor[] = {"--help", "-h", "--quiet", "--version", "--stop-when-extinct"};
    const char *comValor[] = {"--load", "--config", "--size", "--save", "--save-every",
                              "--stats", "--every", "--checkpoint", "--checkpoint-every",
                              "--resume", "--meta", "--phylogeny", "--phylogeny-extent",
                              "--newick", "--genomes", "--genomes-every"};

    originais = args;
    std::set<std::string> vistas;
    bool fimDasOpcoes = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (fimDasOpcoes)
            return falhar("unexpected argument '" + args[i] + "'");
        if (args[i] == "--") {
            fimDasOpcoes = true;
            continue;
        }
        std::string nome = args[i];
        std::optional<std::string> valor;
        const auto igual = nome.find('=');
        if (nome.rfind("--", 0) == 0 && igual != std::string::npos) {
            valor = nome.substr(igual + 1);
            nome.erase(igual);
        }

        bool conhecida = false;
        bool precisaValor = false;
        for (const char *o : semValor)
            conhecida = conhecida || nome == o;
        for (const char *o : comValor)
            precisaValor = precisaValor || nome == o;
        for (const Numero &n : numeros)
            precisaValor = precisaValor || nome == n.nome;
        if (!conhecida && !precisaValor) {
            if (nome.empty() || nome[0] != '-')
                return falhar("unexpected argument '" + args[i] + "'");
            return falhar("unknown option '" + nome + "'");
        }
        if (conhecida && valor)
            return falhar("option " + nome + " takes no value");
        const std::string chave = nome == "-h" ? "--help" : nome;
        if (!vistas.insert(chave).second)
            return falhar("option " + chave + " given more than once");
        if (conhecida) {
            if (chave == "--help")
                ajuda = true;
            else if (chave == "--version")
                versao = true;
            else if (chave == "--stop-when-extinct")
                pararExtinto = true;
            else
                quieto = true;
            continue;
        }
        if (!valor) {
            if (i + 1 >= args.size())
                return falhar("option " + nome + " needs a value");
            valor = args[++i];
        }
        const std::string &v = *valor;

        bool numerica = false;
        for (const Numero &n : numeros) {
            if (nome != n.nome)
                continue;
            numerica = true;
            std::uint32_t x = 0;
            if (!lerNatural(v, n.minimo, n.maximo, x))
                return falhar(nome + ": '" + v + "' is not " + faixa(n.minimo, n.maximo));
            *n.destino = x;
        }
        if (numerica)
            continue;

        if (nome == "--size") {
            const auto x = v.find('x');
            std::uint32_t w = 0, h = 0;
            if (x == std::string::npos || !lerNatural(v.substr(0, x), 0, maior, w) ||
                !lerNatural(v.substr(x + 1), 0, maior, h))
                return falhar("--size: '" + v + "' is not of the form WIDTHxHEIGHT, as 8192x6144");
            if (w < ladoMinimo || w > ladoMaximo || h < ladoMinimo || h > ladoMaximo)
                return falhar("--size: each side must be " + faixa(ladoMinimo, ladoMaximo));
            largura = w;
            altura = h;
        } else if (nome == "--phylogeny-extent") {
            if (v != "all" && v != "living")
                return falhar("--phylogeny-extent: '" + v + "' is neither all nor living");
            filogeniaViva = v == "living";
        } else if (nome == "--genomes-every") {
            if (!lerNatural(v, 1, maior, genomasCada))
                return falhar(nome + ": '" + v + "' is not " + faixa(1, maior));
        } else if (nome == "--save-every" || nome == "--every" || nome == "--checkpoint-every") {
            std::uint32_t &destino =
                nome == "--every" ? cada : nome == "--save-every" ? salvarCada : retomadaCada;
            if (!lerNatural(v, 1, maior, destino))
                return falhar(nome + ": '" + v + "' is not " + faixa(1, maior));
            (nome == "--every" ? cadaDado
                               : nome == "--save-every" ? salvarCadaDado : retomadaCadaDada) = true;
        } else {
            if (v.empty())
                return falhar("option " + nome + " needs a file name");
            if (nome == "--load")
                carregar = v;
            else if (nome == "--config")
                configuracao = v;
            else if (nome == "--save")
                salvar = v;
            else if (nome == "--checkpoint")
                retomada = v;
            else if (nome == "--resume")
                retomar = v;
            else if (nome == "--meta")
                meta = v;
            else if (nome == "--phylogeny")
                filogenia = v;
            else if (nome == "--newick")
                newick = v;
            else if (nome == "--genomes")
                genomas = v;
            else
                estatisticas = v;
        }
    }

    // More passes than the bound would only freeze the run; the bound serves instead.
    if (mutationintensity && *mutationintensity > intensidadeMaxima)
        mutationintensity = intensidadeMaxima;
    if (ajuda || versao)
        return true;
    if (!ticks)
        return falhar("missing --ticks N: how many ticks to run");
    if (vistas.count("--every") && estatisticas.empty())
        return falhar("--every needs --stats FILE");
    if (salvarCada && salvar.empty())
        return falhar("--save-every needs --save FILE");
    if (retomadaCadaDada && retomada.empty())
        return falhar("--checkpoint-every needs --checkpoint FILE");
    if (vistas.count("--phylogeny-extent") && filogenia.empty())
        return falhar("--phylogeny-extent needs --phylogeny FILE");
    if (genomasCada && genomas.empty())
        return falhar("--genomes-every needs --genomes FILE");
    {
        int naSaida = 0;
        for (const std::string *s : {&estatisticas, &filogenia, &newick, &genomas})
            naSaida += *s == "-";
        if (naSaida > 1)
            return falhar("only one of --stats, --phylogeny, --newick and --genomes can be '-'");
    }
    if (!retomar.empty()) {
        for (const char *o : {"--load", "--config", "--size", "--grain-energy", "--energy-ceil",
                              "--mutation-probability", "--mutation-intensity", "--population",
                              "--seed"}) {
            if (vistas.count(o))
                return falhar(std::string(o) +
                              " cannot be used with --resume: the checkpoint holds the world, "
                              "its parameters and its random generator");
        }
    }
    if (!carregar.empty()) {
        for (const char *o : {"--config", "--size", "--grain-energy", "--energy-ceil",
                              "--mutation-probability", "--mutation-intensity", "--population"}) {
            if (vistas.count(o))
                return falhar(std::string(o) +
                              " cannot be used with --load: the simulation file holds the "
                              "world's size and parameters");
        }
    }
    return true;
}

std::string Argumentos::textoAjuda()
{
    return "Usage: zentoka-batch --ticks N [options]\n"
           "Runs a Zentoka world without a window, as fast as the machine allows.\n"
           "\n"
           "The world:\n"
           "  --load FILE                  start from a simulation file saved by the window\n"
           "  --config FILE                take the size and the four parameters from a\n"
           "                               configuration file in the format of ~/.zentoka\n"
           "  --size WxH                   world size (default 8192x6144)\n"
           "  --grain-energy N             energy of one grain, in wens (default 200)\n"
           "  --energy-ceil N              total energy the grain supply aims at (default 55924)\n"
           "  --mutation-probability N     percent of offspring that mutate, 0 to 100\n"
           "                               (default 60)\n"
           "  --mutation-intensity N       genes changed by one mutation (default 1; a\n"
           "                               value above 1000 counts as 1000)\n"
           "  --population N               exactly N first creatures, 0 to 1000000 (default:\n"
           "                               one per 250,000 square units, plus 0 or 1)\n"
           "  Without --load the world is made as the window makes it: the size and\n"
           "  parameters from --config, then the options above, then a first population.\n"
           "\n"
           "The run:\n"
           "  --ticks N                    run N ticks (required; with --resume, N more)\n"
           "  --seed N                     seed the random generator with N; the same seed,\n"
           "                               inputs and options give identical outputs. Without\n"
           "                               it a seed is drawn from the system, and printed.\n"
           "  --stop-when-extinct          end the run at the first tick without biots\n"
           "  --resume FILE                continue a run from its checkpoint, exactly as if\n"
           "                               it had never stopped; it holds the world, so only\n"
           "                               --ticks, the outputs and --every are given\n"
           "\n"
           "The outputs (each file replaced only once it is complete; a pipe or device is\n"
           "written as the run goes):\n"
           "  --save FILE                  write the final world as a simulation file\n"
           "  --save-every K               also write it every K ticks\n"
           "  --stats FILE                 write population figures as CSV; '-' streams\n"
           "                               them to standard output, a row at a time\n"
           "  --every K                    one CSV row every K ticks (default 10); rows are\n"
           "                               also written for the start and the last tick\n"
           "  --checkpoint FILE            write a checkpoint at the end, also of an\n"
           "                               interrupted run, for --resume\n"
           "  --checkpoint-every K         also write it every K ticks\n"
           "  --meta FILE                  write how the run was made as JSON: version,\n"
           "                               seed, options, parameters, times and counts\n"
           "  --phylogeny FILE             write the run's phylogeny as CSV (ALife Data\n"
           "                               Standards), one row per creature; '-' streams it\n"
           "  --phylogeny-extent all|living  all: every creature of the run, rows written as\n"
           "                               creatures end (default); living: only the\n"
           "                               creatures alive at the end and their ancestors\n"
           "  --newick FILE                write the tree of the living in Newick, one line\n"
           "                               per surviving root, branch lengths in cycles\n"
           "  --genomes FILE               write every living creature's genes and state as\n"
           "                               CSV at the start and the end, and its limbs to\n"
           "                               FILE with -limbs before the extension (not for\n"
           "                               '-', which streams the creatures only)\n"
           "  --genomes-every K            also write the genomes every K ticks\n"
           "  In the names of --save, --checkpoint and --genomes, {tick} stands for the\n"
           "  world's cycle when it is written (run-{tick}.xml keeps every snapshot), in\n"
           "  --stats, --meta, --phylogeny and --newick for the cycle the run starts at;\n"
           "  {seed} stands for the seed.\n"
           "  --quiet                      no progress bar and no summary line\n"
           "  --version                    show the program's version\n"
           "  -h, --help                   show this text\n"
           "  --                           end of the options\n"
           "\n"
           "Ctrl-C, a hang-up, a polite kill or a closed output pipe stops the run at the end\n"
           "of the current tick and still writes the outputs; a second Ctrl-C stops at once,\n"
           "leaving only outputs that were already complete.\n"
           "Exit status: 0 done, 1 failure, 2 bad arguments; interrupted: 128 plus the\n"
           "signal's number, 129 hang-up, 130 Ctrl-C, 141 closed pipe, 143 kill (SIGTERM).\n";
}
