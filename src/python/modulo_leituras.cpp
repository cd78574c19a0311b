// What a script reads of a world: its figures, its creatures, grains and walls as NumPy
// arrays, its phylogeny.

#include "python/modulo.h"

#include "python/argumentos.h"
#include "python/assinatura.h"
#include "run/tabelaevolucao.h"

#include <pybind11/numpy.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace py = pybind11;
using namespace Assinatura;

namespace {

// Builds the NumPy structured type that mirrors a C++ row struct, from each column's name, type
// and byte offset. With the offsets given, padding is skipped: a one-byte field at 0 and a float
// at 4 make rows of 8 bytes in which bytes 1 to 3 belong to no column.
py::dtype tipoDasLinhas(const std::vector<MundoPython::Coluna> &colunas, std::size_t tamanho)
{
    py::list nomes, tipos, posicoes;
    for (const MundoPython::Coluna &c : colunas) {
        nomes.append(c.nome);
        tipos.append(c.tipo);
        posicoes.append(c.posicao);
    }
    // The row size is passed explicitly so that padding at the end of the struct counts too;
    // otherwise every row after the first could be read from the wrong place.
    return py::dtype(nomes, tipos, posicoes, static_cast<py::ssize_t>(tamanho));
}

// Made once; they live as long as the process, past the interpreter's end.
const py::dtype &tipoBiota()
{
    static const py::dtype *t = new py::dtype(
        tipoDasLinhas(MundoPython::colunasBiota(), sizeof(MundoPython::LinhaBiota)));
    return *t;
}

// The same for the limb rows: built at the first call and never freed, so no destructor touches
// Python after the interpreter has ended.
const py::dtype &tipoMembro()
{
    static const py::dtype *t = new py::dtype(
        tipoDasLinhas(MundoPython::colunasMembro(), sizeof(MundoPython::LinhaMembro)));
    return *t;
}

// Allocates the array and lets the world write the rows straight into its memory. Linha must be
// the struct that tipo was built from, and linhas the number of rows preencher writes, so callers
// take the count and call this under the same Uso.
template <class Linha>
py::array tabela(const MundoPython &m, const py::dtype &tipo, std::size_t linhas)
{
    py::array a(tipo, std::vector<py::ssize_t>{static_cast<py::ssize_t>(linhas)});
    m.preencher(static_cast<Linha *>(a.mutable_data()));
    return a;
}

// Names the columns of stats() that are real whatever their text looks like. An average written as
// "3" would otherwise become an integer in one row and a float in the next.
bool colunaReal(const std::string &nome)
{
    // rfind with position 0 can match only at the start, so this tests for the prefix avg_.
    return nome.rfind("avg_", 0) == 0 || nome == "max_energy" ||
           nome == "max_energy_distribution" || nome == "largest_lineage_share" ||
           nome == "grains_per_biot";
}

// Returns the current figures as a dict. The world is held only while the texts are collected; the
// Python objects are made after it is released.
py::dict estatisticas(MundoCompartilhado &c)
{
    static const std::vector<std::string> colunas = MundoPython::colunasEstatisticas();
    std::vector<std::string> valores;
    {
        const Uso mundo(c, Uso::Ler);
        valores = mundo->estatisticas();
    }
    py::dict d;
    // Names and values are paired by index, and the loop ends with the shorter of the two lists.
    for (std::size_t i = 0; i < colunas.size() && i < valores.size(); ++i) {
        const std::string &v = valores[i];
        const py::str texto(v);
        // An empty field is NaN. In a column that is not listed as real, "12" becomes the int 12,
        // while "12.5" or "-4" holds a character that is not a digit and becomes a float.
        if (v.empty())
            d[colunas[i].c_str()] = py::float_(NAN);
        else if (colunaReal(colunas[i]) || v.find_first_not_of("0123456789") != std::string::npos)
            d[colunas[i].c_str()] = py::float_(texto);
        else
            d[colunas[i].c_str()] = py::int_(texto);
    }
    return d;
}

// Like estatisticas, but for the measures of evolution, and calling it has an effect: each call is
// a sample, and the next one is measured against it.
py::dict evolucao(MundoCompartilhado &c)
{
    static const std::vector<std::string> colunas = MundoPython::colunasEvolucao();
    std::vector<std::string> valores;
    {
        // Uso::Alterar and not Uso::Ler, because taking the sample updates the measures the world
        // keeps.
        const Uso mundo(c, Uso::Alterar);
        valores = mundo->evolucao();
    }
    py::dict d;
    for (std::size_t i = 0; i < colunas.size() && i < valores.size(); ++i) {
        const py::str texto(valores[i]);
        // Here the column alone decides between float and int, through TabelaEvolucao::real; the
        // text is not examined as in estatisticas.
        if (valores[i].empty())
            d[colunas[i].c_str()] = py::float_(NAN);
        else if (TabelaEvolucao::real(colunas[i]))
            d[colunas[i].c_str()] = py::float_(texto);
        else
            d[colunas[i].c_str()] = py::int_(texto);
    }
    return d;
}

// The runner's phylogeny CSV as pandas reads it, or, without pandas, a dict of NumPy arrays
// (integers, reals where a field is empty, texts).
py::object tabelaFilogenia(const std::string &csv)
{
    try {
        const py::module_ pandas = py::module_::import("pandas");
        return pandas.attr("read_csv")(py::module_::import("io").attr("StringIO")(csv));
    } catch (const py::error_already_set &e) {
        // Only a failed import leads to the version without pandas. Any other exception, such as
        // an error from read_csv, goes on to the script.
        if (!e.matches(PyExc_ImportError))
            throw;
    }
    std::vector<std::vector<std::string>> linhas;
    std::string atual;
    // Splits the text into lines and each line into fields. A line is stored when its newline is
    // met, so the last one needs its newline as well.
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
    for (std::size_t j = 0; !linhas.empty() && j < linhas[0].size(); ++j) {
        py::list valores;
        for (std::size_t i = 1; i < linhas.size(); ++i) {
            // A row shorter than the header counts as having empty fields at its end, which then
            // become NaN.
            const std::string &v = j < linhas[i].size() ? linhas[i][j] : std::string();
            // The type is chosen field by field: "17" is an int, "[3]", "#ff0000" and words are
            // texts, and what remains, such as "0.25" or "-1.5", is a float. The first character
            // decides on text, so v[0] may be read only after the empty case.
            if (v.empty())
                valores.append(py::float_(NAN));
            else if (v.find_first_not_of("0123456789") == std::string::npos)
                valores.append(py::int_(py::str(v)));
            else if (v[0] == '[' || v[0] == '#' || std::isalpha(static_cast<unsigned char>(v[0])))
                valores.append(py::str(v));
            else
                valores.append(py::float_(py::str(v)));
        }
        // NumPy settles one type for the whole column: 3 and 5 stay integers, but a single NaN
        // among them makes the column float64.
        d[linhas[0][j].c_str()] = numpy.attr("asarray")(valores);
    }
    return d;
}

// Returns the phylogeny as a table. The CSV is made with the world held and parsed after its
// release, so importing pandas and building the table do not keep other threads from it.
py::object filogenia(MundoCompartilhado &c, const std::string &extent)
{
    // Checked before the world is taken, so an extent that is not accepted is refused whatever
    // tree the world keeps.
    const bool todas = Argumentos::extensao(extent, "extent");
    std::string csv;
    {
        const Uso mundo(c, Uso::Ler);
        if (mundo->arvore() == MundoPython::Arvore::Nenhuma)
            throw py::value_error("the world keeps no phylogeny: it was made with "
                                  "phylogeny_extent=None");
        // Refuses the wider request only: a world that keeps every creature still answers
        // "living". The exception leaves the block, and the destructor of mundo releases the
        // world.
        if (todas && mundo->arvore() != MundoPython::Arvore::Todas)
            throw py::value_error("the phylogeny of every creature is kept only by a world "
                                  "made with phylogeny_extent='all'");
        csv = mundo->filogenia(todas);
    }
    return tabelaFilogenia(csv);
}

}  // namespace

// Binds the readers. The arrays they return own their memory, so a script can keep or change them
// without touching the world.
void Modulo::definirLeituras(ClasseMundo &c)
{
    metodo(c, "stats", &estatisticas,
           R"(The population figures now: one row of zentoka-batch --stats as a dict, the
same columns in the same order, each value as reading that row gives it; a field the
file leaves empty (the ratios without creatures) is NaN.)");

    metodo(c, "evolution", &evolucao,
           R"(The measures of evolution now: one row of zentoka-batch --evolution as a dict,
the same columns, each value as reading that row gives it (NaN for an empty
field). Each call is a sample, as each row of the runner is: new activity, change
and novelty count since the previous call. The measures are kept from the first
call on, which is where the genotypes' history starts; call it right after making
the world to measure as the runner does from its first tick.)");

    metodo(
        c, "population",
        [](MundoCompartilhado &m) {
            // Held until the table is filled. If the count and the filling were under separate
            // uses, a birth between them would make the rows overrun the array.
            const Uso mundo(m, Uso::Ler);
            return tabela<MundoPython::LinhaBiota>(*mundo, tipoBiota(), mundo->numeroDeBiotas());
        },
        R"(One row per living creature, in the world's order (the newest first), as a NumPy
structured array: id, ancestor_id (its parent's id, a root's own id), lineage,
head_color_r, head_color_g, head_color_b, head_mass, limbs,
reproduction_threshold, reproduction_angle, energy_distribution,
collision_turn_angle, position_x, position_y, velocity_x, velocity_y,
angular_velocity, angle_cycle (the heading), energy, age, generation and
offsprings, each in the simulation's own type. A copy: later ticks do not change
it; pandas.DataFrame(w.population()) makes a table of it.)");

    metodo(
        c, "limbs",
        [](MundoCompartilhado &m) {
            // The count here is of limbs over all creatures, not of creatures, and is taken under
            // the same Uso as the filling.
            const Uso mundo(m, Uso::Ler);
            return tabela<MundoPython::LinhaMembro>(*mundo, tipoMembro(), mundo->numeroDeMembros());
        },
        R"(One row per limb of every creature, as a NumPy structured array: id and row (the
creature's id and its row in population()), limb (0 first), the genes arc_angle,
length, mass, angle, color_r, color_g, color_b, first_force and second_force (the
first drives the half-stroke in which the cosine of the phase is negative), and
the phase angle_position.)");

    metodo(
        c, "grains",
        [](MundoCompartilhado &m) {
            const Uso mundo(m, Uso::Ler);
            const auto n = static_cast<py::ssize_t>(mundo->mundo().grains.size());
            // Allocated in row order, so preencherGraos writes x and y of one grain next to each
            // other: 3 grains take 6 floats. Without grains the shape is (0, 2).
            py::array_t<float> a({n, py::ssize_t(2)});
            mundo->preencherGraos(a.mutable_data());
            return a;
        },
        "The grains as a float32 array of shape (n, 2), x and y, the oldest first.");

    metodo(
        c, "walls",
        [](MundoCompartilhado &m) {
            const Uso mundo(m, Uso::Ler);
            const auto &paredes = mundo->mundo().walls;
            // Counted by walking the iterators, which asks no size() of the container.
            const auto n = std::distance(paredes.begin(), paredes.end());
            py::array_t<float> a({static_cast<py::ssize_t>(n), py::ssize_t(4)});
            // Writes four floats for each wall into the memory just allocated, so two walls fill
            // 8. The walls must not change between the count and this call, which mundo ensures by
            // staying alive.
            mundo->preencherParedes(a.mutable_data());
            return a;
        },
        "The walls as a float32 array of shape (n, 4), x1, y1, x2, y2, the newest first.");

    // extent defaults to "living", which is valid for any world that keeps a tree.
    metodo(c, "phylogeny", &filogenia,
           R"(The phylogeny in the columns of zentoka-batch --phylogeny (the ALife Data Standards
phylogeny format): id, ancestor_list, origin_time, destruction_time, ancestor_id,
generation, lineage, offsprings, fate, head_color, head_mass, limbs,
reproduction_threshold, reproduction_angle, energy_distribution,
collision_turn_angle. "living": the living creatures and all their ancestors,
sorted by id; "all" (for a world made with phylogeny_extent="all"): every creature
since the world was made, those that ended in the order they ended, then the living.
A pandas DataFrame, as pandas.read_csv reads the runner's file; without pandas a
dict of NumPy arrays.)",
           parametro("extent", "living"));
}
