// The zentoka Python module: worlds made, run, read and edited from a script.

#include "python/modulo.h"

#include "core/limites.h"
#include "core/parametros.h"
#include "core/trabalhadores.h"
#include "python/argumentos.h"
#include "python/assinatura.h"
#include "python/erroarquivo.h"
#include "python/seminterpretador.h"
#include "run/opcoesmundo.h"
#include "run/partida.h"
#include "run/versao.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace py = pybind11;
using namespace Assinatura;
using namespace Argumentos;

namespace {

// Takes ownership of a finished world and wraps it for Python, first passing on the warning it may
// carry. It calls into Python's warning machinery, so it needs the interpreter's lock.
std::unique_ptr<MundoCompartilhado> compartilhado(std::unique_ptr<MundoPython> m)
{
    // PyErr_WarnEx returns nonzero when the script's filters turn warnings into errors. The
    // exception is then already set, so it is only carried on, and the new world is destroyed with
    // m.
    if (!m->aviso().empty() && PyErr_WarnEx(PyExc_UserWarning, m->aviso().c_str(), 2) != 0)
        throw py::error_already_set();
    return std::make_unique<MundoCompartilhado>(std::move(m));
}

// The seed a new world starts from: the one given, or one drawn when the argument is None.
unsigned semente(py::handle seed)
{
    const std::optional<std::uint32_t> s = opcional(seed, "seed");
    // Tests whether a seed is present, not its value, so seed=0 is kept as 0 and only None leads
    // to a draw.
    return s ? *s : Partida::sortearSemente();
}

// The body of World(...). It turns each Python argument into its C++ value first and makes the
// world last, so a refused argument raises before any world exists.
std::unique_ptr<MundoCompartilhado> criar(InteiroOuNada seed, Inteiro width, Inteiro height,
                                          Inteiro grain_energy, Inteiro energy_ceil,
                                          Inteiro mutation_probability,
                                          Inteiro mutation_intensity, InteiroOuNada population,
                                          TextoOuNada phylogeny_extent, Texto maths)
{
    Parametros p;
    constexpr std::uint32_t menor = OpcoesMundo::ladoMinimo;
    constexpr std::uint32_t maior = OpcoesMundo::ladoMaximo;
    p.width = natural(width.objeto, "width", menor, maior);
    p.height = natural(height.objeto, "height", menor, maior);
    p.grainenergy = natural(grain_energy.objeto, "grain_energy");
    p.energyceil = natural(energy_ceil.objeto, "energy_ceil");
    p.mutationprobability = natural(mutation_probability.objeto, "mutation_probability", 0, 100);
    p.mutationintensity = intensidade(mutation_intensity.objeto);
    // None leaves n empty and the choice of the first population to MundoPython::criar, while 0 is
    // passed on as a request for no creatures.
    const std::optional<std::uint32_t> n =
        opcional(population.objeto, "population", 0, OpcoesMundo::populacaoMaxima);
    const unsigned s = semente(seed.objeto);
    const MundoPython::Arvore a = arvore(phylogeny_extent.objeto);
    const Matematica mat = matematica(maths.objeto);
    std::unique_ptr<MundoPython> m;
    {
        // Criacao lives only while the world is being made. The block ends before compartilhado,
        // whose warning can run Python code of the script's own.
        const Criacao criacao;
        m = MundoPython::criar(s, p, n, a, mat);
    }
    return compartilhado(std::move(m));
}

// What pybind11 would say of World(42) names its own types: Python's words instead.
[[noreturn]] void recusarChamada(const py::args &a, const py::kwargs &k,
                                 const std::vector<std::string> &nomes)
{
    // World(42) ends with "not 1 positional argument", World(1, 2) with "not 2 positional
    // arguments".
    if (!a.empty())
        throw py::type_error("World() takes keyword arguments only, as in World(seed=42), not " +
                             std::to_string(a.size()) + " positional argument" +
                             (a.size() == 1 ? "" : "s"));
    // With no positional argument, the first keyword that is not among the signature's names is
    // the one reported.
    for (const auto &par : k) {
        const std::string nome = py::str(par.first);
        if (std::find(nomes.begin(), nomes.end(), nome) == nomes.end())
            throw py::type_error("World() got an unexpected keyword argument '" + nome + "'");
    }
    // Reached when there are no positional arguments and every keyword is known. The function is
    // [[noreturn]], so this path has to throw as well.
    throw py::type_error("World() takes keyword arguments only");
}

// The docstring of the class itself; the one of __init__ only points here through help(World).
const char *const docMundo = R"(A Zentoka world, made fresh as zentoka-batch makes one with the same options:
its random generator seeded with seed (drawn from the system when None, then
readable as w.seed) and a first population of population creatures (by default
one per 250,000 square units, plus 0 or 1). Each world keeps its own random
generator, so worlds used in turns give what each gives alone. Every creature
gets an id; the world keeps the tree of the living and their ancestors, with
phylogeny_extent="all" also the record of every creature that ends, which grows
with the run, and with None no tree: the runner's speed without a phylogeny,
every creature then reading as a root in population(). maths="portable" gives
its tick the program's own sine, cosine and arc tangent, the same on every
machine, as zentoka-batch --maths portable does.)";

// Ticks in slices of a few hundredths of a second, each without the interpreter's lock and
// with the world's and the module's: between two slices Ctrl-C is looked for, which raises
// KeyboardInterrupt between ticks, and other threads may tick their worlds. A tick that leaves
// more creatures than max_biots ends the call with RuntimeError.
void tick(MundoCompartilhado &c, Inteiro n, Inteiro max_biots, InteiroOuNada threads)
{
    // The arguments are converted here, while the interpreter's lock is still held, because the
    // slices below run without it. With n = 0 the loop is not entered and no tick runs.
    const std::uint64_t total = inteiro(n.objeto, "n", 0, 0x7FFFFFFFFFFFFFFFull);
    const std::uint32_t maximo = natural(max_biots.objeto, "max_biots");
    // Left empty by None, in which case each slice asks Trabalhadores::fiosUteis() for the number.
    const std::optional<std::uint32_t> fios = opcional(threads.objeto, "threads", 1, 256);
    std::uint64_t feitos = 0;
    std::string alem;
    while (feitos < total && alem.empty()) {
        {
            // The order of these three objects matters. The interpreter's lock is let go before
            // the world is waited for, and as C++ destroys locals in reverse, it is taken back
            // only after the turn and the world are released. Waiting for it with the world still
            // held could deadlock with a thread that holds the interpreter and waits for this
            // world.
            const SemInterpretador espera;
            const Uso mundo(c, Uso::Sortear, Uso::ForaDoInterpretador{});
            const MundoPython::Vez vez(*mundo);
            // Set again in every slice, since another thread may have called tick on this world
            // with another number between two slices.
            mundo->mundo().definirFios(fios ? *fios : Trabalhadores::fiosUteis());
            // The limit is looked at after a tick, so a slice makes at least one, however slow.
            // With ticks of 3 ms, six end at 18 ms and a seventh at 21 ms closes the slice; with
            // ticks of 50 ms each slice is a single tick.
            const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
            do {
                mundo->mundo().tick();
                ++feitos;
                // The text stays empty while the count is within the maximum. It is taken while
                // the world is held, but thrown only after the loop, once the interpreter's lock
                // is back.
                alem = mundo->alemDoMaximo(maximo);
            } while (alem.empty() && feitos < total && std::chrono::steady_clock::now() < limite);
        }
        // The block above has ended, so the interpreter's lock is held again, as
        // PyErr_CheckSignals requires. This comes before the check of alem: if both happen in one
        // slice, the signal's exception is the one raised.
        if (PyErr_CheckSignals() != 0)
            throw py::error_already_set();
    }
    // pybind11 turns std::runtime_error into Python's RuntimeError.
    if (!alem.empty())
        throw std::runtime_error(alem);
}

// Reads one field of the world, chosen by a pointer to member. The value is returned as a copy,
// made before the Uso ends, so nothing refers to the world afterwards.
template <class Valor>
Valor ler(MundoCompartilhado &c, Valor Mundo::*campo)
{
    const Uso mundo(c, Uso::Ler);
    return mundo->mundo().*campo;
}

// Adds the properties a script can read but not assign. Each read takes the world for itself, so
// two properties read in turn may come from different ticks if another thread is running the
// world.
void definirContadores(ClasseMundo &c)
{
    // The temporary Uso lives until the end of the full expression, so the world is still held
    // while semente() is read.
    c.def_property_readonly(
        "seed", [](MundoCompartilhado &m) { return Uso(m, Uso::Ler)->semente(); },
        "The seed the world's random generator was started with.");
    c.def_property_readonly(
        "maths",
        [](MundoCompartilhado &m) {
            return OpcoesMundo::nomeDaMatematica(Uso(m, Uso::Ler)->mundo().maths);
        },
        "The maths the world's tick takes, as zentoka-batch --maths names it: \"libc\", the C\n"
        "library's, or \"portable\", the program's own, the same on every machine. A world\n"
        "resumed from a checkpoint takes those it was made with.");
    // One row for each plain counter. The pointer to member lets a single lambda serve them all,
    // and a new uint32 counter needs only a new row.
    struct Contador {
        const char *nome;
        std::uint32_t Mundo::*campo;
        const char *doc;
    };
    const Contador contadores[] = {
        {"width", &Mundo::width, "Width of the world, set when it is made."},
        {"height", &Mundo::height, "Height of the world, set when it is made."},
        {"cycle", &Mundo::cicles, "Ticks the world has run."},
        {"biots", &Mundo::biotcount, "Number of living creatures."},
        {"grain_count", &Mundo::graincount,
         "Number of grains (the column grains of stats(); grains() gives their places)."},
        {"births", &Mundo::borns, "Creatures born so far."},
        {"deaths", &Mundo::deaths, "Creatures that died so far."},
    };
    for (const Contador &k : contadores) {
        // The lambda copies the pointer to member out of k. A reference to k would dangle, because
        // the table is gone when this function returns and the property stays.
        c.def_property_readonly(
            k.nome, [campo = k.campo](MundoCompartilhado &m) { return ler(m, campo); }, k.doc);
    }
}

// A value above teto counts as teto, as in the runner.
void definirParametros(ClasseMundo &c)
{
    // Two different limits: maximo is the upper bound given to natural when the argument is
    // converted, teto is a cap applied silently afterwards.
    struct Ajustavel {
        const char *nome;
        std::uint32_t Mundo::*campo;
        std::uint32_t maximo, teto;
        const char *doc;
    };
    // The largest 32-bit value. As a teto it changes nothing, since std::min with it returns the
    // value itself.
    constexpr std::uint32_t tudo = 0xFFFFFFFFu;
    const Ajustavel ajustaveis[] = {
        {"grain_energy", &Mundo::grainenergy, tudo, tudo, "Energy of one grain."},
        {"energy_ceil", &Mundo::energyceil, tudo, tudo, "Total energy the grain supply aims at."},
        {"mutation_probability", &Mundo::mutationprobability, 100, tudo,
         "Percent of offspring that mutate, 0 to 100."},
        {"mutation_intensity", &Mundo::mutationintensity, tudo, intensidadeMaxima,
         "Genes changed by one mutation; a value above 1000 counts as 1000."},
    };
    for (const Ajustavel &a : ajustaveis) {
        c.def_property(
            a.nome, [campo = a.campo](MundoCompartilhado &m) { return ler(m, campo); },
            [a](MundoCompartilhado &m, Inteiro v) {
                // Converted and capped before the world is taken, so a bad value raises without
                // waiting for it. An intensity of 5000 passes natural, whose bound here is tudo,
                // and is then cut to 1000; a probability has 100 as its bound.
                const std::uint32_t valor = std::min(natural(v.objeto, a.nome, 0, a.maximo), a.teto);
                // Assigning takes the world with Uso::Alterar, where the getter takes it with
                // Uso::Ler.
                const Uso mundo(m, Uso::Alterar);
                mundo->mundo().*a.campo = valor;
            },
            a.doc);
    }
}

// Called by pybind11 with the exception that left a bound function. Only ErroArquivo is caught;
// another type leaves through the rethrow, and pybind11 then tries its next translator.
void traduzirErroArquivo(std::exception_ptr p)
{
    try {
        if (p)
            std::rethrow_exception(p);
    } catch (const ErroArquivo &e) {
        // Without a system number there is no errno to give Python, so a plain OSError carries the
        // whole message.
        if (e.numero == 0) {
            PyErr_SetString(PyExc_OSError, e.what());
            return;
        }
        // OSError makes the subclass of the number: FileNotFoundError, IsADirectoryError...
        const py::object erro = py::reinterpret_borrow<py::object>(PyExc_OSError)(
            e.numero, std::strerror(e.numero),
            py::reinterpret_steal<py::object>(PyUnicode_DecodeFSDefault(e.nome.c_str())));
        // The type is taken from the object just built, not from PyExc_OSError, so that type and
        // value agree: with ENOENT the call above returns a FileNotFoundError.
        PyErr_SetObject(reinterpret_cast<PyObject *>(Py_TYPE(erro.ptr())), erro.ptr());
    }
}

}  // namespace

// Adds the ways to get a world: the constructor, load, resume, from_bytes and fork. They share one
// pattern: convert the arguments, make the world inside a Criacao, then wrap it with
// compartilhado.
void Modulo::definirCriacao(ClasseMundo &c)
{
    // The defaults are read from the program's own parameters, so the signature shown in Python
    // follows them when they change.
    const Parametros padrao = Parametros::primeiroInicio();
    // One list feeds the binding, the documented signature and the names recusarChamada knows.
    // pybind11 pairs names with criar's parameters by position, so the order must match: swapping
    // width and height here would compile and silently swap the sides. porNome comes first, which
    // makes them all keyword-only.
    const auto parametros = std::make_tuple(
        porNome, parametro("seed", py::none()), parametro("width", padrao.width),
        parametro("height", padrao.height), parametro("grain_energy", padrao.grainenergy),
        parametro("energy_ceil", padrao.energyceil),
        parametro("mutation_probability", padrao.mutationprobability),
        parametro("mutation_intensity", padrao.mutationintensity),
        parametro("population", py::none()), parametro("phylogeny_extent", "living"),
        parametro("maths", "libc"));
    std::apply(
        [&](const auto &...p) {
            // pybind11 tries overloads in the order they are defined, so this one has to come
            // before the catch-all below.
            c.def(py::init(&criar), extra(p)...,
                  documento("__init__", true, "A fresh world: see help(World).", p...).c_str());
            // Accepts any arguments and is reached only when the overload above has refused the
            // call. It returns no world, since recusarChamada throws. The names are copied into
            // the lambda because they are needed long after this function ends.
            c.def(py::init([todos = nomes(p...)](const py::args &a, const py::kwargs &k)
                               -> std::unique_ptr<MundoCompartilhado> {
                recusarChamada(a, k, todos);
            }));
        },
        parametros);

    estatico(
        c, "load",
        [](Caminho path, InteiroOuNada seed, TextoOuNada phylogeny_extent, Texto maths) {
            // The path and the other arguments are converted before the file is opened, so a wrong
            // argument is reported ahead of a missing file.
            const std::string nome = caminho(path.objeto);
            const unsigned s = semente(seed.objeto);
            const MundoPython::Arvore a = arvore(phylogeny_extent.objeto);
            const Matematica mat = matematica(maths.objeto);
            std::unique_ptr<MundoPython> m;
            {
                const Criacao criacao;
                m = MundoPython::carregar(nome, s, a, mat);
            }
            return compartilhado(std::move(m));
        },
        R"(A world read from a simulation file, as zentoka-batch --load reads it: the
random generator is seeded with seed (drawn from the system when None) before the
file is read; maths as World's. OSError when the file cannot be read, ValueError
when it is not a simulation file.)",
        parametro("path"), porNome, parametro("seed", py::none()),
        parametro("phylogeny_extent", "living"), parametro("maths", "libc"));

    estatico(
        c, "resume",
        [](Caminho path, TextoOuNada phylogeny_extent, InteiroOuNada at) {
            const std::string nome = caminho(path.objeto);
            const MundoPython::Arvore a = arvore(phylogeny_extent.objeto);
            const std::optional<std::uint32_t> ate = opcional(at.objeto, "at");
            std::unique_ptr<MundoPython> m;
            {
                const Criacao criacao;
                // Ctrl-C stops the run forward to at between two ticks.
                m = MundoPython::retomar(nome, a, ate, [] { return PyErr_CheckSignals() != 0; });
            }
            // A null world means the callback stopped the run. PyErr_CheckSignals has already set
            // the Python exception, usually KeyboardInterrupt, and error_already_set picks it up.
            if (!m)
                throw py::error_already_set();
            return compartilhado(std::move(m));
        },
        R"(A world continued from a checkpoint (World.checkpoint or zentoka-batch
--checkpoint) exactly as if it had never stopped: world, seed, random generator,
identities and the tree of the living (with "all", the record of every creature
starts at the checkpoint; a checkpoint without ancestry, of an older version,
makes its creatures roots, with a warning). A path with {tick} in its name is a
series of checkpoints (zentoka-batch --checkpoint 'run-{tick}.ckpt'
--checkpoint-keep N), of which the newest is read; with at, the newest at or
before that cycle, and the world is run forward to it, as zentoka-batch --at
does. OSError when the file cannot be read, ValueError when it is no valid
checkpoint, when the series holds none, or none at or before at.)",
        parametro("path"), porNome, parametro("phylogeny_extent", "living"),
        parametro("at", py::none()));

    estatico(
        c, "from_bytes",
        [](const py::bytes &data, TextoOuNada phylogeny_extent) {
            // The copy takes the length of the bytes object, so zero bytes inside a checkpoint do
            // not cut it short.
            const std::string bytes = data;
            const MundoPython::Arvore a = arvore(phylogeny_extent.objeto);
            std::unique_ptr<MundoPython> m;
            {
                const Criacao criacao;
                m = MundoPython::deBytes(bytes, a);
            }
            return compartilhado(std::move(m));
        },
        R"(A world continued from a checkpoint's bytes (World.to_bytes, or the contents
of a checkpoint file), as World.resume continues the file. ValueError when they
are no valid checkpoint.)",
        parametro("data"), parametro("phylogeny_extent", "living"));

    // Works in two steps: copy what is needed out of the source world, then build the new one
    // after releasing it. The source is thus not held while the copy is made.
    metodo(
        c, "fork",
        [](MundoCompartilhado &c, Inteiro seed) {
            // Converted with natural and not semente: a fork needs an explicit seed, and none is
            // drawn for it.
            const unsigned s = natural(seed.objeto, "seed");
            std::string bytes;
            std::vector<Filogenia::No> terminados;
            MundoPython::Arvore a;
            {
                const Uso mundo(c, Uso::Sortear);
                bytes = mundo->emBytes();
                // The bytes do not bring the record of ended creatures along, so it is copied
                // here, under the same Uso as the bytes, and put into the new world below. Both
                // therefore describe the same tick.
                terminados = mundo->mundo().filogenia.terminados();
                a = mundo->arvore();
            }
            std::unique_ptr<MundoPython> m;
            {
                const Criacao criacao;
                m = MundoPython::deBytes(bytes, a, s);
            }
            // No Uso is needed, as m is still owned by this call alone and no other thread can
            // reach it.
            m->mundo().filogenia.terminados() = std::move(terminados);
            return compartilhado(std::move(m));
        },
        R"(A copy of the world in memory whose random generator is seeded anew with
seed, as a fresh world's is (zentoka-batch --resume CKPT --fork SEED does the
same to a checkpoint): the same creatures, identities, tree and counters, and
from there other chance. The world itself goes on unchanged; the copy's seed is
seed.)",
        parametro("seed"));
}

// Adds tick, the counters, the parameters and the repr. The parameters listed for tick must stay
// in the order of the C++ function's; n defaults to 1, so w.tick() runs a single tick.
void Modulo::definirExecucao(ClasseMundo &c)
{
    metodo(c, "tick", &tick,
           R"(Runs n ticks. Other Python threads run meanwhile, and every few hundredths of a
second they may tick their own worlds (reading or editing another world never
waits for this one); Ctrl-C stops the run between two ticks and raises
KeyboardInterrupt, the ticks done being kept. A second Ctrl-C during a tick that
the first one waits for ends the process at once, as zentoka-batch does. A tick
that leaves more than max_biots creatures ends the run with RuntimeError, the
ticks done being kept, as zentoka-batch --max-biots does. threads is how many
threads a tick may use, as zentoka-batch --threads (None: the machine's cores, up
to 4); the world comes out the same for any number, also in a child made by fork.)",
           parametro("n", 1), porNome, parametro("max_biots", biotasMaximas), parametro("threads", py::none()));
    definirContadores(c);
    definirParametros(c);
    metodo(
        c, "__repr__",
        [](MundoCompartilhado &m) {
            // One Uso covers all the figures, so they belong to the same moment even while another
            // thread ticks. A world may read <zentoka.World 1000x800 seed=42 cycle=10 biots=3>.
            const Uso mundo(m, Uso::Ler);
            const Mundo &w = mundo->mundo();
            return "<zentoka.World " + std::to_string(w.width) + "x" + std::to_string(w.height) +
                   " seed=" + std::to_string(mundo->semente()) + " cycle=" +
                   std::to_string(w.cicles) + " biots=" + std::to_string(w.biotcount) + ">";
        },
        "The world's size, seed, cycle and number of creatures.");
}

// Runs once, when Python first imports the module. The translator and Travas::preparar() come
// before the class, so both are in place before a script can make a world.
PYBIND11_MODULE(zentoka, modulo)
{
    modulo.doc() =
        "Zentoka worlds driven from Python: make or load a world, run it, read its creatures, "
        "grains and walls as NumPy arrays, edit it and save it. A world runs exactly as "
        "zentoka-batch runs it: the same seed and inputs give byte-identical files.";
    modulo.attr("__version__") = Versao::programa();
    py::register_exception_translator(traduzirErroArquivo);
    Travas::preparar();
    // Each docstring starts with the signature Python reads (see assinatura.h) instead.
    py::options opcoes;
    // The setting lasts as long as opcoes lives and applies to functions defined meanwhile, so it
    // must stay a named local placed ahead of the class.
    opcoes.disable_function_signatures();

    // One class object goes through the five functions, each adding its own group of methods to
    // it.
    ClasseMundo mundo(modulo, "World", docMundo);
    Modulo::definirCriacao(mundo);
    Modulo::definirExecucao(mundo);
    Modulo::definirLeituras(mundo);
    Modulo::definirEdicao(mundo);
    Modulo::definirGravacoes(mundo);
}
