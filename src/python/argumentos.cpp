/*
 * Turns Python objects into checked C++ values, or throws the exception Python is to see. Integers
 * pass through indice, which settles the type, and then inteiro, which settles the range; natural,
 * opcional and intensidade build on that. Linha works in two steps, reading the number when
 * constructed and matching it to a population in em. Reading the objects calls the Python API, so
 * the interpreter lock must be held.
 */
#include "python/argumentos.h"

#include "core/limites.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace py = pybind11;

namespace {

// An integer object from v, which has __index__ and is no bool.
py::object indice(py::handle v, const std::string &nome)
{
    // Python's bool is a kind of int and has __index__, so it needs a test of its own.
    if (PyBool_Check(v.ptr()) || !PyIndex_Check(v.ptr()))
        throw py::type_error(nome + " must be an integer, not " + Argumentos::nomeDoTipo(v));
    // PyNumber_Index gives a new reference, which is taken over without counting it again; null
    // means __index__ raised.
    py::object i = py::reinterpret_steal<py::object>(PyNumber_Index(v.ptr()));
    if (!i)
        throw py::error_already_set();
    return i;
}

float coordenada(double v, const char *nome)
{
    // A finite double may still not fit a float: 1e39 is refused here, before the cast.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX))
        throw py::value_error(std::string(nome) + ": " + std::to_string(v) +
                              " is not a finite single-precision number");
    return static_cast<float>(v);
}

}  // namespace

std::string Argumentos::nomeDoTipo(py::handle v)
{
    return py::str(py::type::handle_of(v).attr("__name__"));
}

std::uint64_t Argumentos::inteiro(py::handle v, const std::string &nome, std::uint64_t minimo,
                                  std::uint64_t maximo)
{
    const py::object i = indice(v, nome);
    int excesso = 0;
    const long long x = PyLong_AsLongLongAndOverflow(i.ptr(), &excesso);
    // -1 is also a valid result, and what an overflow returns; only a pending Python error makes
    // it a failure.
    if (x == -1 && PyErr_Occurred())
        throw py::error_already_set();
    // The sign is tested before the casts, which would turn -1 into the largest 64-bit number.
    // Values past the signed 64-bit range are refused whatever maximo says.
    if (excesso != 0 || x < 0 || static_cast<std::uint64_t>(x) < minimo ||
        static_cast<std::uint64_t>(x) > maximo)
        throw py::value_error(nome + ": " + std::string(py::repr(i)) +
                              " is not a whole number from " + std::to_string(minimo) + " to " +
                              std::to_string(maximo));
    return static_cast<std::uint64_t>(x);
}

std::uint32_t Argumentos::natural(py::handle v, const std::string &nome, std::uint32_t minimo,
                                  std::uint32_t maximo)
{
    return static_cast<std::uint32_t>(inteiro(v, nome, minimo, maximo));
}

std::optional<std::uint32_t> Argumentos::opcional(py::handle v, const std::string &nome,
                                                  std::uint32_t minimo, std::uint32_t maximo)
{
    if (v.is_none())
        return std::nullopt;
    return natural(v, nome, minimo, maximo);
}

std::uint32_t Argumentos::intensidade(py::handle v)
{
    // Too large a value is lowered silently, but a negative one or one past 32 bits still raises
    // ValueError.
    return std::min(natural(v, "mutation_intensity"), intensidadeMaxima);
}

Vetor Argumentos::ponto(double x, double y)
{
    return Vetor(coordenada(x, "x"), coordenada(y, "y"));
}

std::string Argumentos::caminho(py::handle p)
{
    // fsencode accepts str, bytes and path-like objects and raises TypeError for others.
    std::string nome = py::bytes(py::module_::import("os").attr("fsencode")(p));
    if (nome.find('\0') != std::string::npos)
        throw py::value_error("embedded null byte");
    return nome;
}

Argumentos::Linha::Linha(py::handle v)
{
    const py::object i = indice(v, "row");
    int fora = 0;
    valor = PyLong_AsLongLongAndOverflow(i.ptr(), &fora);
    if (valor == -1 && PyErr_Occurred())
        throw py::error_already_set();
    // An overflow isn't reported yet, so that em can raise it as an IndexError like any other
    // missing row.
    excesso = fora != 0;
    texto = py::repr(i);
}

std::size_t Argumentos::Linha::em(const MundoPython &m) const
{
    const auto n = static_cast<long long>(m.numeroDeBiotas());
    // With 10 creatures, -3 becomes 7, while -11 becomes -1 and is refused. An overflowed number
    // left -1 in valor, which would pass for the last row without the test of excesso.
    const long long r = valor < 0 ? valor + n : valor;
    if (excesso || r < 0 || r >= n)
        throw py::index_error("row " + texto + " is out of range for " + std::to_string(n) +
                              " creatures");
    return static_cast<std::size_t>(r);
}

bool Argumentos::extensao(const std::string &e, const char *nome)
{
    if (e != "living" && e != "all")
        throw py::value_error(std::string(nome) + ": '" + e + "' is neither 'living' nor 'all'");
    return e == "all";
}

Matematica Argumentos::matematica(py::handle e)
{
    // Checked before the cast, so that a wrong type gets this message and not pybind11's.
    if (!py::isinstance<py::str>(e))
        throw py::type_error("maths must be 'libc' or 'portable', not " + nomeDoTipo(e));
    const std::string v = py::cast<std::string>(e);
    if (v != "libc" && v != "portable")
        throw py::value_error("maths: '" + v + "' is neither 'libc' nor 'portable'");
    return v == "portable" ? Matematica::Portatil : Matematica::Sistema;
}

MundoPython::Arvore Argumentos::arvore(py::handle e)
{
    if (e.is_none())
        return MundoPython::Arvore::Nenhuma;
    if (!py::isinstance<py::str>(e))
        throw py::type_error("phylogeny_extent must be 'living', 'all' or None, not " +
                             nomeDoTipo(e));
    // An unknown word raises ValueError inside extensao.
    return extensao(py::cast<std::string>(e), "phylogeny_extent") ? MundoPython::Arvore::Todas
                                                                  : MundoPython::Arvore::Viva;
}
