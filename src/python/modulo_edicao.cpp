// Editing a world between ticks, as the window edits, and writing it to files.

#include "python/modulo.h"

#include "python/argumentos.h"
#include "python/assinatura.h"

#include <pybind11/stl.h>

#include <optional>
#include <string>

namespace py = pybind11;
using namespace Assinatura;
using namespace Argumentos;

namespace {

// Adds a random creature and returns its id. Both coordinates are optional, but only together.
std::uint64_t novoBiota(MundoCompartilhado &c, std::optional<double> x, std::optional<double> y)
{
    // add_biot(3) has x without y, true against false, and is refused. add_biot() has neither and
    // goes on with p empty, which leaves the place to the world.
    if (x.has_value() != y.has_value())
        throw py::value_error("give both x and y, or neither");
    std::optional<Vetor> p;
    // Looking at x is enough, since the check above has made sure that y is present too.
    if (x)
        p = ponto(*x, *y);
    // Taken with Uso::Sortear, as for a tick, because making a random creature involves chance.
    const Uso mundo(c, Uso::Sortear);
    return mundo->novoBiota(p);
}

// Adds the creature stored in a file. The path and the point are converted before the world is
// taken, so a bad argument raises without waiting for a tick in progress.
std::uint64_t abrirBiota(MundoCompartilhado &c, Caminho path, double x, double y)
{
    const std::string nome = caminho(path.objeto);
    const Vetor p = ponto(x, y);
    const Uso mundo(c, Uso::Sortear);
    return mundo->abrirBiota(nome, p);
}

// Removes one creature, named either by its row or by its id. A row shifts as creatures come and
// go, an id stays with its creature.
void removerBiota(MundoCompartilhado &c, InteiroOuNada row, InteiroOuNada id)
{
    // Equal answers mean that both are missing or both are given, and either is refused. row=0 is
    // a valid row, as it is not None.
    if (row.objeto.is_none() == id.objeto.is_none())
        throw py::value_error("give the creature's row or its id");
    if (!row.objeto.is_none()) {
        // The argument is read here, but it becomes a row only in em(), with the world held, since
        // the number of creatures can change until then. With five creatures, -1 means row 4.
        const Linha linha(row.objeto);
        const Uso mundo(c, Uso::Alterar);
        mundo->removerBiota(linha.em(*mundo));
        return;
    }
    const std::uint64_t i = inteiro(id.objeto, "id", 0, 0x7FFFFFFFFFFFFFFFull);
    const Uso mundo(c, Uso::Alterar);
    // An id that belongs to no living creature is reported as ValueError instead of being ignored.
    if (!mundo->removerBiotaId(i))
        throw py::value_error("no living creature has the id " + std::to_string(i));
}

// A method that writes the world into the file at path; a checkpoint holds the generator's
// state, so it is written in the world's turn.
auto gravacao(void (MundoPython::*escrever)(const std::string &), Uso::Modo modo)
{
    // The pointer and the mode are captured by value, as they are parameters of gravacao and the
    // lambda outlives the call. The path is converted before the world is taken.
    return [escrever, modo](MundoCompartilhado &c, Caminho path) {
        const std::string nome = caminho(path.objeto);
        const Uso mundo(c, modo);
        ((*mundo).*escrever)(nome);
    };
}

}  // namespace

// Binds the methods that change the world. The C++ functions take their arguments by position, so
// each list of parameters must keep their order.
void Modulo::definirEdicao(ClasseMundo &c)
{
    metodo(c, "add_biot", &novoBiota,
           R"(Adds a random creature, as the window's "New Biot" does, at (x, y) or, without
them, where its random making puts it. It becomes row 0; its id is returned.)",
           parametro("x", py::none()), parametro("y", py::none()));

    metodo(c, "add_biot_file", &abrirBiota,
           R"(Adds the creature of a creature file at (x, y), as the window's "Load Biot"
does. It becomes row 0; its id is returned. OSError when the file cannot be read,
ValueError when it is not a creature file.)",
           parametro("path"), parametro("x"), parametro("y"));

    metodo(
        c, "add_grain",
        [](MundoCompartilhado &m, double x, double y) {
            // The point is made first, so a coordinate that ponto refuses raises before the world
            // is taken.
            const Vetor p = ponto(x, y);
            const Uso mundo(m, Uso::Alterar);
            mundo->novoGrao(p);
        },
        "Adds a grain at (x, y), pushed away from the walls near it as the window does.",
        parametro("x"), parametro("y"));

    metodo(
        c, "add_wall",
        [](MundoCompartilhado &m, double x1, double y1, double x2, double y2) {
            // Both ends are converted before anything is changed, so a bad second point leaves no
            // half-made wall.
            const Vetor a = ponto(x1, y1);
            const Vetor b = ponto(x2, y2);
            const Uso mundo(m, Uso::Alterar);
            mundo->novaParede(a, b);
        },
        "Adds a wall from (x1, y1) to (x2, y2); it becomes the first row of walls().",
        parametro("x1"), parametro("y1"), parametro("x2"), parametro("y2"));

    // porNome stands between the two parameters, so remove_biot(3) means row 3 and an id has to be
    // written out, as in remove_biot(id=3).
    metodo(c, "remove_biot", &removerBiota,
           R"(Removes a creature, given by its row in population() (negative rows count from the
end; IndexError for a row out of range) or by its id; the phylogeny records it as
removed.)",
           parametro("row", py::none()), porNome, parametro("id", py::none()));
}

// Binds the methods that write the world out. Those that hold the generator's state (checkpoint,
// to_bytes, __reduce__) take the world with Uso::Sortear; save and save_biot only read it.
void Modulo::definirGravacoes(ClasseMundo &c)
{
    metodo(c, "save", gravacao(&MundoPython::salvar, Uso::Ler),
           R"(Writes the world as a simulation file, the file zentoka-batch --save writes. The
file is replaced only once complete; OSError when it cannot be written, with the
system's errno and the filename (FileNotFoundError for a missing folder, ...).)",
           parametro("path"));

    metodo(
        c, "save_biot",
        [](MundoCompartilhado &m, Inteiro row, Caminho path) {
            const Linha linha(row.objeto);
            const std::string nome = caminho(path.objeto);
            const Uso mundo(m, Uso::Ler);
            // The row is resolved and the creature written under one Uso, so the row cannot come
            // to mean another creature in between.
            mundo->salvarBiota(linha.em(*mundo), nome);
        },
        "Writes the creature in this row of population() as a creature file.",
        parametro("row"), parametro("path"));

    metodo(c, "checkpoint", gravacao(&MundoPython::gravarRetomada, Uso::Sortear),
           R"(Writes a checkpoint, which World.resume and zentoka-batch --resume continue exactly
as if the world had never stopped.)",
           parametro("path"));
    metodo(
        c, "to_bytes",
        [](MundoCompartilhado &c) {
            std::string bytes;
            {
                const Uso mundo(c, Uso::Sortear);
                bytes = mundo->emBytes();
            }
            // Wrapped explicitly, because pybind11 would turn a returned std::string into a str by
            // decoding it as UTF-8, which binary data does not survive. The world is already
            // released at this point.
            return py::bytes(bytes);
        },
        R"(The world's checkpoint as bytes, the contents of the file checkpoint writes:
World.from_bytes continues it exactly.)");
    // A pickled world is its checkpoint: a pool of processes, or a cluster, takes it whole.
    metodo(
        c, "__reduce__",
        [](const py::object &self) -> py::tuple {
            // self arrives as a Python object because its type is needed below. The cast gives a
            // reference to the world inside it and copies nothing.
            MundoCompartilhado &c = self.cast<MundoCompartilhado &>();
            std::string bytes;
            const char *extensao = nullptr;
            {
                // The bytes and the tree's extent are read under the same Uso, so they describe
                // the same state.
                const Uso mundo(c, Uso::Sortear);
                bytes = mundo->emBytes();
                const MundoPython::Arvore a = mundo->arvore();
                // A world without a tree keeps the null pointer, which becomes None below and so
                // gives a world without a tree again.
                extensao = a == MundoPython::Arvore::Todas  ? "all"
                           : a == MundoPython::Arvore::Viva ? "living"
                                                            : nullptr;
            }
            // World.from_bytes itself does not pickle, but the class does, and a call of its
            // method by name.
            const py::object chamada = py::module_::import("operator").attr("methodcaller")(
                "from_bytes", py::bytes(bytes),
                extensao ? py::object(py::str(extensao)) : py::object(py::none()));
            // Unpickling calls the first item with the second as its arguments:
            // methodcaller("from_bytes", data, extent)(World), which is World.from_bytes(data,
            // extent).
            return py::make_tuple(chamada, py::make_tuple(py::type::of(self)));
        },
        R"(A world pickles as its checkpoint, continued exactly where it is unpickled
(with phylogeny_extent="all", the record of the creatures that ended starts
there).)");
}
