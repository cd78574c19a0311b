// The zentoka Python module: worlds made, run, read and edited from a script.

#include "python/mundopython.h"

#include "python/erroarquivo.h"
#include "core/limites.h"
#include "run/opcoesmundo.h"
#include "core/parametros.h"
#include "run/partida.h"
#include "run/versao.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>

namespace py = pybind11;

namespace {

// Served in the order asked for: a plain mutex lets a thread ticking slice after slice take it
// back before a waiting thread wakes, so a long tick could keep every other world waiting.
class VezPorOrdem {
public:
    void lock()
    {
        std::unique_lock<std::mutex> l(m);
        const std::uint64_t senha = proxima++;
        chamada.wait(l, [&] { return atendida == senha; });
    }
    bool try_lock()
    {
        const std::lock_guard<std::mutex> l(m);
        if (proxima != atendida)
            return false;
        ++proxima;
        return true;
    }
    void unlock()
    {
        {
            const std::lock_guard<std::mutex> l(m);
            ++atendida;
        }
        chamada.notify_all();
    }

private:
    std::mutex m;
    std::condition_variable chamada;
    std::uint64_t proxima = 0, atendida = 0;
};

// One world at a time, whichever thread asks: the process's rand() and lineage counter are
// lent to one world at a time. Nobody waits for it holding the interpreter's lock, so that
// whoever holds it may wait for the interpreter's.
VezPorOrdem travaModulo;

class Trava {
public:
    Trava() : trava(travaModulo, std::try_to_lock)
    {
        if (!trava.owns_lock()) {
            const py::gil_scoped_release semInterpretador;
            trava.lock();
        }
    }

private:
    std::unique_lock<VezPorOrdem> trava;
};

std::string nomeDoTipo(py::handle v)
{
    return py::str(py::type::handle_of(v).attr("__name__"));
}

// An integer argument within [minimo, maximo]: any object with __index__ (NumPy's integers
// too) but a bool.
std::uint64_t inteiro(py::handle v, const std::string &nome, std::uint64_t minimo,
                      std::uint64_t maximo)
{
    if (PyBool_Check(v.ptr()) || !PyIndex_Check(v.ptr()))
        throw py::type_error(nome + " must be an integer, not " + nomeDoTipo(v));
    const py::object i = py::reinterpret_steal<py::object>(PyNumber_Index(v.ptr()));
    if (!i)
        throw py::error_already_set();
    int excesso = 0;
    const long long x = PyLong_AsLongLongAndOverflow(i.ptr(), &excesso);
    if (x == -1 && PyErr_Occurred())
        throw py::error_already_set();
    if (excesso != 0 || x < 0 || static_cast<std::uint64_t>(x) < minimo ||
        static_cast<std::uint64_t>(x) > maximo)
        throw py::value_error(nome + ": " + std::string(py::repr(i)) +
                              " is not a whole number from " + std::to_string(minimo) + " to " +
                              std::to_string(maximo));
    return static_cast<std::uint64_t>(x);
}

std::uint32_t natural(py::handle v, const std::string &nome, std::uint32_t minimo = 0,
                      std::uint32_t maximo = 0xFFFFFFFFu)
{
    return static_cast<std::uint32_t>(inteiro(v, nome, minimo, maximo));
}

std::optional<std::uint32_t> opcional(py::handle v, const std::string &nome,
                                      std::uint32_t minimo = 0, std::uint32_t maximo = 0xFFFFFFFFu)
{
    if (v.is_none())
        return std::nullopt;
    return natural(v, nome, minimo, maximo);
}

// More mutation passes than the core's bound would only freeze a birth, as in the runner.
std::uint32_t intensidade(py::handle v)
{
    return std::min(natural(v, "mutation_intensity"), intensidadeMaxima);
}

float coordenada(double v, const char *nome)
{
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX))
        throw py::value_error(std::string(nome) + ": " + std::to_string(v) +
                              " is not a finite single-precision number");
    return static_cast<float>(v);
}

Vetor ponto(double x, double y)
{
    return Vetor(coordenada(x, "x"), coordenada(y, "y"));
}

// File names as the system takes them: str, bytes or any path-like object.
std::string caminho(py::handle p)
{
    return py::bytes(py::module_::import("os").attr("fsencode")(p));
}

std::size_t linhaDe(const MundoPython &m, py::ssize_t linha)
{
    const auto n = static_cast<py::ssize_t>(m.numeroDeBiotas());
    const py::ssize_t i = linha < 0 ? linha + n : linha;
    if (i < 0 || i >= n)
        throw py::index_error("row " + std::to_string(linha) + " is out of range for " +
                              std::to_string(n) + " creatures");
    return static_cast<std::size_t>(i);
}

py::dtype tipoDasLinhas(const std::vector<MundoPython::Coluna> &colunas, std::size_t tamanho)
{
    py::list nomes, tipos, posicoes;
    for (const MundoPython::Coluna &c : colunas) {
        nomes.append(c.nome);
        tipos.append(c.tipo);
        posicoes.append(c.posicao);
    }
    return py::dtype(nomes, tipos, posicoes, static_cast<py::ssize_t>(tamanho));
}

// Made once; they live as long as the process, past the interpreter's end.
const py::dtype &tipoBiota()
{
    static const py::dtype *t = new py::dtype(
        tipoDasLinhas(MundoPython::colunasBiota(), sizeof(MundoPython::LinhaBiota)));
    return *t;
}

const py::dtype &tipoMembro()
{
    static const py::dtype *t = new py::dtype(
        tipoDasLinhas(MundoPython::colunasMembro(), sizeof(MundoPython::LinhaMembro)));
    return *t;
}

bool colunaReal(const std::string &nome)
{
    return nome.rfind("avg_", 0) == 0 || nome == "max_energy" ||
           nome == "max_energy_distribution" || nome == "largest_lineage_share" ||
           nome == "grains_per_biot";
}

py::dict estatisticas(const MundoPython &m)
{
    static const std::vector<std::string> colunas = MundoPython::colunasEstatisticas();
    std::vector<std::string> valores;
    {
        const Trava trava;
        valores = m.estatisticas();
    }
    py::dict d;
    for (std::size_t i = 0; i < colunas.size() && i < valores.size(); ++i) {
        const std::string &v = valores[i];
        const py::str texto(v);
        if (v.empty())
            d[colunas[i].c_str()] = py::float_(NAN);
        else if (colunaReal(colunas[i]) || v.find_first_not_of("0123456789") != std::string::npos)
            d[colunas[i].c_str()] = py::float_(texto);
        else
            d[colunas[i].c_str()] = py::int_(texto);
    }
    return d;
}

// The extents of the phylogeny, as the runner's --phylogeny-extent names them; true for all.
bool extensao(const std::string &e, const char *nome)
{
    if (e != "living" && e != "all")
        throw py::value_error(std::string(nome) + ": '" + e + "' is neither 'living' nor 'all'");
    return e == "all";
}

// None keeps no tree.
MundoPython::Arvore arvore(py::handle e)
{
    if (e.is_none())
        return MundoPython::Arvore::Nenhuma;
    if (!py::isinstance<py::str>(e))
        throw py::type_error("phylogeny_extent must be 'living', 'all' or None, not " +
                             nomeDoTipo(e));
    return extensao(py::cast<std::string>(e), "phylogeny_extent") ? MundoPython::Arvore::Todas
                                                                  : MundoPython::Arvore::Viva;
}

std::unique_ptr<MundoPython> avisado(std::unique_ptr<MundoPython> m)
{
    if (!m->aviso().empty() && PyErr_WarnEx(PyExc_UserWarning, m->aviso().c_str(), 2) != 0)
        throw py::error_already_set();
    return m;
}

// The runner's phylogeny CSV as pandas reads it, or, without pandas, a dict of NumPy arrays
// (integers, reals where a field is empty, texts).
py::object tabelaFilogenia(const std::string &csv)
{
    try {
        const py::module_ pandas = py::module_::import("pandas");
        return pandas.attr("read_csv")(py::module_::import("io").attr("StringIO")(csv));
    } catch (const py::error_already_set &e) {
        if (!e.matches(PyExc_ImportError))
            throw;
    }
    std::vector<std::vector<std::string>> linhas;
    std::string atual;
    for (char c : csv) {
        if (c == '\n') {
            linhas.push_back(MundoPython::camposCsv(atual));
            atual.clear();
        } else {
            atual += c;
        }
    }
    const py::module_ numpy = py::module_::import("numpy");
    py::dict d;
    if (linhas.empty())
        return std::move(d);
    for (std::size_t j = 0; j < linhas[0].size(); ++j) {
        py::list valores;
        for (std::size_t i = 1; i < linhas.size(); ++i) {
            const std::string &v = j < linhas[i].size() ? linhas[i][j] : std::string();
            if (v.empty())
                valores.append(py::float_(NAN));
            else if (v.find_first_not_of("0123456789") == std::string::npos)
                valores.append(py::int_(py::str(v)));
            else if (v[0] == '[' || v[0] == '#' || std::isalpha(static_cast<unsigned char>(v[0])))
                valores.append(py::str(v));
            else
                valores.append(py::float_(py::str(v)));
        }
        d[linhas[0][j].c_str()] = numpy.attr("asarray")(valores);
    }
    return std::move(d);
}

// Ticks in slices of a few hundredths of a second, each without the interpreter's lock and
// with the module's: between two slices Ctrl-C is looked for, which raises KeyboardInterrupt
// between ticks, and other threads may use their worlds. A tick that leaves more creatures than
// max_biots ends the call with RuntimeError.
void tick(MundoPython &m, py::handle n, py::handle max_biots)
{
    const std::uint64_t total = inteiro(n, "n", 0, 0x7FFFFFFFFFFFFFFFull);
    const std::uint32_t maximo = natural(max_biots, "max_biots");
    std::uint64_t feitos = 0;
    std::string alem;
    while (feitos < total && alem.empty()) {
        {
            const py::gil_scoped_release semInterpretador;
            const std::lock_guard<VezPorOrdem> trava(travaModulo);
            const MundoPython::Vez vez(m);
            const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
            do {
                m.mundo().tick();
                ++feitos;
                alem = m.alemDoMaximo(maximo);
            } while (alem.empty() && feitos < total && std::chrono::steady_clock::now() < limite);
        }
        if (PyErr_CheckSignals() != 0)
            throw py::error_already_set();
    }
    if (!alem.empty())
        throw std::runtime_error(alem);
}

template <class Linha>
py::array tabela(const MundoPython &m, const py::dtype &tipo, std::size_t linhas)
{
    py::array a(tipo, std::vector<py::ssize_t>{static_cast<py::ssize_t>(linhas)});
    m.preencher(static_cast<Linha *>(a.mutable_data()));
    return a;
}

void traduzirErroArquivo(std::exception_ptr p)
{
    try {
        if (p)
            std::rethrow_exception(p);
    } catch (const ErroArquivo &e) {
        if (e.numero == 0) {
            PyErr_SetString(PyExc_OSError, e.what());
            return;
        }
        const py::object erro = py::reinterpret_borrow<py::object>(PyExc_OSError)(
            e.numero, std::strerror(e.numero),
            py::reinterpret_steal<py::object>(PyUnicode_DecodeFSDefault(e.nome.c_str())));
        PyErr_SetObject(PyExc_OSError, erro.ptr());
    }
}

// A method that writes the world into the file at path.
auto gravacao(void (MundoPython::*escrever)(const std::string &))
{
    return [escrever](MundoPython &m, py::handle path) {
        const std::string nome = caminho(path);
        const Trava trava;
        (m.*escrever)(nome);
    };
}

template <class Valor>
void definir(MundoPython &m, Valor valor, std::uint32_t Mundo::*campo)
{
    const Trava trava;
    m.mundo().*campo = valor;
}

template <class Valor>
Valor ler(const MundoPython &m, Valor Mundo::*campo)
{
    const Trava trava;
    return m.mundo().*campo;
}

}  // namespace

PYBIND11_MODULE(zentoka, modulo)
{
    modulo.doc() =
        "Zentoka worlds driven from Python: make or load a world, run it, read its creatures, "
        "grains and walls as NumPy arrays, edit it and save it. A world runs exactly as "
        "zentoka-batch runs it: the same seed and inputs give byte-identical files.";
    modulo.attr("__version__") = Versao::programa();
    py::register_exception_translator(traduzirErroArquivo);
    // The integers are taken as any object with __index__, which the generated signatures
    // would call "handle": each docstring starts with the signature instead.
    py::options opcoes;
    opcoes.disable_function_signatures();

    const Parametros padrao = Parametros::primeiroInicio();
    py::class_<MundoPython, std::unique_ptr<MundoPython>> mundo(modulo, "World", R"(A Zentoka world.

World(*, seed=None, width=8192, height=6144, grain_energy=200, energy_ceil=55924,
      mutation_probability=60, mutation_intensity=1, population=None,
      phylogeny_extent="living")

makes a fresh world as zentoka-batch makes one with the same options: its random
generator seeded with seed (drawn from the system when None, then readable as
w.seed) and a first population of population creatures (by default one per
250,000 square units, plus 0 or 1). Each world keeps its own random generator,
so worlds used in turns give what each gives alone. Every creature gets an id;
the world keeps the tree of the living and their ancestors, with
phylogeny_extent="all" also the record of every creature that ends, which grows
with the run, and with None no tree: the runner's speed without a phylogeny,
every creature then reading as a root in population().)");

    mundo.def(py::init([](py::handle seed, py::handle width, py::handle height,
                          py::handle grain_energy, py::handle energy_ceil,
                          py::handle mutation_probability, py::handle mutation_intensity,
                          py::handle population, py::handle phylogeny_extent) {
                  Parametros p;
                  constexpr std::uint32_t menor = OpcoesMundo::ladoMinimo;
                  constexpr std::uint32_t maior = OpcoesMundo::ladoMaximo;
                  p.width = natural(width, "width", menor, maior);
                  p.height = natural(height, "height", menor, maior);
                  p.grainenergy = natural(grain_energy, "grain_energy");
                  p.energyceil = natural(energy_ceil, "energy_ceil");
                  p.mutationprobability =
                      natural(mutation_probability, "mutation_probability", 0, 100);
                  p.mutationintensity = intensidade(mutation_intensity);
                  const std::optional<std::uint32_t> n =
                      opcional(population, "population", 0, OpcoesMundo::populacaoMaxima);
                  const std::optional<std::uint32_t> s = opcional(seed, "seed");
                  const MundoPython::Arvore a = arvore(phylogeny_extent);
                  const Trava trava;
                  return MundoPython::criar(s ? *s : Partida::sortearSemente(), p, n, a);
              }),
              py::kw_only(), py::arg("seed") = py::none(), py::arg("width") = padrao.width,
              py::arg("height") = padrao.height, py::arg("grain_energy") = padrao.grainenergy,
              py::arg("energy_ceil") = padrao.energyceil,
              py::arg("mutation_probability") = padrao.mutationprobability,
              py::arg("mutation_intensity") = padrao.mutationintensity,
              py::arg("population") = py::none(), py::arg("phylogeny_extent") = "living");

    mundo.def_static(
        "load",
        [](py::handle path, py::handle seed, py::handle phylogeny_extent) {
            const std::string nome = caminho(path);
            const std::optional<std::uint32_t> s = opcional(seed, "seed");
            const MundoPython::Arvore a = arvore(phylogeny_extent);
            const Trava trava;
            return MundoPython::carregar(nome, s ? *s : Partida::sortearSemente(), a);
        },
        py::arg("path"), py::kw_only(), py::arg("seed") = py::none(),
        py::arg("phylogeny_extent") = "living",
        R"(load(path, *, seed=None, phylogeny_extent="living") -> World

A world read from a simulation file, as zentoka-batch --load reads it: the
random generator is seeded with seed (drawn from the system when None) before the
file is read. OSError when the file cannot be read, ValueError when it is not a
simulation file.)");

    mundo.def_static(
        "resume",
        [](py::handle path, py::handle phylogeny_extent) {
            const std::string nome = caminho(path);
            const MundoPython::Arvore a = arvore(phylogeny_extent);
            std::unique_ptr<MundoPython> m;
            {
                const Trava trava;
                m = MundoPython::retomar(nome, a);
            }
            return avisado(std::move(m));
        },
        py::arg("path"), py::kw_only(), py::arg("phylogeny_extent") = "living",
        R"(resume(path, *, phylogeny_extent="living") -> World

A world continued from a checkpoint (World.checkpoint or zentoka-batch
--checkpoint) exactly as if it had never stopped: world, seed, random generator,
identities and the tree of the living (with "all", the record of every creature
starts at the checkpoint; a checkpoint without ancestry, of an older version,
makes its creatures roots, with a warning).
OSError when the file cannot be read, ValueError when it is no valid checkpoint.)");

    mundo.def("tick", &tick, py::arg("n") = 1, py::kw_only(), py::arg("max_biots") = biotasMaximas,
              R"(tick(n=1, *, max_biots=1000000)

Runs n ticks. Other Python threads run meanwhile, and every few hundredths of a
second they may use their own worlds; Ctrl-C stops the run between two ticks and
raises KeyboardInterrupt, the ticks done being kept. A tick that leaves more than
max_biots creatures ends the run with RuntimeError, the ticks done being kept, as
zentoka-batch --max-biots does.)");

    mundo.def_property_readonly("seed", [](const MundoPython &m) { return m.semente(); },
                                "The seed the world's random generator was started with.");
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
    for (const Contador &c : contadores) {
        const auto campo = c.campo;
        mundo.def_property_readonly(
            c.nome, [campo](const MundoPython &m) { return ler(m, campo); }, c.doc);
    }

    // A value above teto counts as teto, as in the runner.
    struct Ajustavel {
        const char *nome;
        std::uint32_t Mundo::*campo;
        std::uint32_t maximo, teto;
        const char *doc;
    };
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
        mundo.def_property(
            a.nome, [campo = a.campo](const MundoPython &m) { return ler(m, campo); },
            [a](MundoPython &m, py::handle v) {
                definir(m, std::min(natural(v, a.nome, 0, a.maximo), a.teto), a.campo);
            },
            a.doc);
    }

    mundo.def("stats", &estatisticas,
              R"(stats() -> dict

The population figures now: one row of zentoka-batch --stats as a dict, the
same columns in the same order, each value as reading that row gives it; a field the
file leaves empty (the ratios without creatures) is NaN.)");

    mundo.def(
        "population",
        [](const MundoPython &m) {
            const Trava trava;
            return tabela<MundoPython::LinhaBiota>(m, tipoBiota(), m.numeroDeBiotas());
        },
        R"(population() -> numpy.ndarray

One row per living creature, in the world's order (the newest first), as a NumPy
structured array: id, ancestor_id (its parent's id, a root's own id), lineage,
head_color_r, head_color_g, head_color_b, head_mass, limbs,
reproduction_threshold, reproduction_angle, energy_distribution,
collision_turn_angle, position_x, position_y, velocity_x, velocity_y,
angular_velocity, angle_cycle (the heading), energy, age, generation and
offsprings, each in the simulation's own type. A copy: later ticks do not change
it; pandas.DataFrame(w.population()) makes a table of it.)");
    mundo.def(
        "limbs",
        [](const MundoPython &m) {
            const Trava trava;
            return tabela<MundoPython::LinhaMembro>(m, tipoMembro(), m.numeroDeMembros());
        },
        R"(limbs() -> numpy.ndarray

One row per limb of every creature, as a NumPy structured array: id and row (the
creature's id and its row in population()), limb (0 first), the genes arc_angle,
length, mass, angle, color_r, color_g, color_b, first_force and second_force (the
first drives the half-stroke in which the cosine of the phase is negative), and
the phase angle_position.)");
    mundo.def(
        "grains",
        [](const MundoPython &m) {
            const Trava trava;
            const auto n = static_cast<py::ssize_t>(m.mundo().grains.size());
            py::array_t<float> a({n, py::ssize_t(2)});
            m.preencherGraos(a.mutable_data());
            return a;
        },
        "grains() -> numpy.ndarray\n\n"
        "The grains as a float32 array of shape (n, 2), x and y, the oldest first.");
    mundo.def(
        "walls",
        [](const MundoPython &m) {
            const Trava trava;
            const auto n = std::distance(m.mundo().walls.begin(), m.mundo().walls.end());
            py::array_t<float> a({static_cast<py::ssize_t>(n), py::ssize_t(4)});
            m.preencherParedes(a.mutable_data());
            return a;
        },
        "walls() -> numpy.ndarray\n\n"
        "The walls as a float32 array of shape (n, 4), x1, y1, x2, y2, the newest first.");

    mundo.def(
        "add_biot",
        [](MundoPython &m, std::optional<double> x, std::optional<double> y) {
            if (x.has_value() != y.has_value())
                throw py::value_error("give both x and y, or neither");
            std::optional<Vetor> p;
            if (x)
                p = ponto(*x, *y);
            const Trava trava;
            m.novoBiota(p);
        },
        py::arg("x") = py::none(), py::arg("y") = py::none(),
        R"(add_biot(x=None, y=None)

Adds a random creature, as the window's "New Biot" does, at (x, y) or, without
them, where its random making puts it. It becomes row 0.)");
    mundo.def(
        "add_biot_file",
        [](MundoPython &m, py::handle path, double x, double y) {
            const std::string nome = caminho(path);
            const Vetor p = ponto(x, y);
            const Trava trava;
            m.abrirBiota(nome, p);
        },
        py::arg("path"), py::arg("x"), py::arg("y"),
        R"(add_biot_file(path, x, y)

Adds the creature of a creature file at (x, y), as the window's "Load Biot"
does. It becomes row 0. OSError when the file cannot be read, ValueError when it is
not a creature file.)");
    mundo.def(
        "add_grain",
        [](MundoPython &m, double x, double y) {
            const Vetor p = ponto(x, y);
            const Trava trava;
            m.novoGrao(p);
        },
        py::arg("x"), py::arg("y"),
        "add_grain(x, y)\n\n"
        "Adds a grain at (x, y), pushed away from the walls near it as the window does.");
    mundo.def(
        "add_wall",
        [](MundoPython &m, double x1, double y1, double x2, double y2) {
            const Vetor a = ponto(x1, y1);
            const Vetor b = ponto(x2, y2);
            const Trava trava;
            m.novaParede(a, b);
        },
        py::arg("x1"), py::arg("y1"), py::arg("x2"), py::arg("y2"),
        "add_wall(x1, y1, x2, y2)\n\n"
        "Adds a wall from (x1, y1) to (x2, y2); it becomes the first row of walls().");
    mundo.def(
        "remove_biot",
        [](MundoPython &m, std::optional<py::ssize_t> row, py::handle id) {
            if (row.has_value() == !id.is_none())
                throw py::value_error("give the creature's row or its id");
            const std::uint64_t i = id.is_none() ? 0 : inteiro(id, "id", 0, 0x7FFFFFFFFFFFFFFFull);
            const Trava trava;
            if (row)
                m.removerBiota(linhaDe(m, *row));
            else if (!m.removerBiotaId(i))
                throw py::value_error("no living creature has the id " + std::to_string(i));
        },
        py::arg("row") = py::none(), py::kw_only(), py::arg("id") = py::none(),
        R"(remove_biot(row=None, *, id=None)

Removes a creature, given by its row in population() (negative rows count from the
end) or by its id; the phylogeny records it as removed.)");
    mundo.def(
        "phylogeny",
        [](const MundoPython &m, const std::string &extent) {
            const bool todas = extensao(extent, "extent");
            if (m.arvore() == MundoPython::Arvore::Nenhuma)
                throw py::value_error("the world keeps no phylogeny: it was made with "
                                      "phylogeny_extent=None");
            if (todas && m.arvore() != MundoPython::Arvore::Todas)
                throw py::value_error("the phylogeny of every creature is kept only by a world "
                                      "made with phylogeny_extent='all'");
            std::string csv;
            {
                const Trava trava;
                csv = m.filogenia(todas);
            }
            return tabelaFilogenia(csv);
        },
        py::arg("extent") = "living",
        R"(phylogeny(extent="living") -> pandas.DataFrame

The phylogeny in the columns of zentoka-batch --phylogeny (the ALife Data Standards
phylogeny format): id, ancestor_list, origin_time, destruction_time, ancestor_id,
generation, lineage, offsprings, fate, head_color, head_mass, limbs,
reproduction_threshold, reproduction_angle, energy_distribution,
collision_turn_angle. "living": the living creatures and all their ancestors,
sorted by id; "all" (for a world made with phylogeny_extent="all"): every creature
since the world was made, those that ended in the order they ended, then the living.
A pandas DataFrame, as pandas.read_csv reads the runner's file; without pandas a
dict of NumPy arrays.)");

    mundo.def(
        "save", gravacao(&MundoPython::salvar), py::arg("path"),
        R"(save(path)

Writes the world as a simulation file, the file zentoka-batch --save writes. The
file is replaced only once complete; OSError when it cannot be written.)");
    mundo.def(
        "save_biot",
        [](MundoPython &m, py::ssize_t row, py::handle path) {
            const std::string nome = caminho(path);
            const Trava trava;
            m.salvarBiota(linhaDe(m, row), nome);
        },
        py::arg("row"), py::arg("path"),
        "save_biot(row, path)\n\n"
        "Writes the creature in this row of population() as a creature file.");
    mundo.def(
        "checkpoint", gravacao(&MundoPython::gravarRetomada), py::arg("path"),
        R"(checkpoint(path)

Writes a checkpoint, which World.resume and zentoka-batch --resume continue exactly
as if the world had never stopped.)");

    mundo.def("__repr__", [](const MundoPython &m) {
        const Trava trava;
        const Mundo &w = m.mundo();
        return "<zentoka.World " + std::to_string(w.width) + "x" + std::to_string(w.height) +
               " seed=" + std::to_string(m.semente()) + " cycle=" + std::to_string(w.cicles) +
               " biots=" + std::to_string(w.biotcount) + ">";
    });
}
