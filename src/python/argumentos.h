#ifndef ZENTOKA_ARGUMENTOS_H
#define ZENTOKA_ARGUMENTOS_H

#include "core/vetor.h"
#include "python/mundopython.h"

#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>

// The arguments of the module's functions. Each is taken as the object it is and checked
// here, with the messages a Python user expects: TypeError for the wrong kind, ValueError for
// a value out of range, IndexError for a row that is not there.

namespace Tipo {
// The Python types that pybind11's own messages name.
struct Inteiro {
    static constexpr auto nome = pybind11::detail::const_name("int");
};
struct InteiroOuNada {
    static constexpr auto nome = pybind11::detail::const_name("int | None");
};
struct TextoOuNada {
    static constexpr auto nome = pybind11::detail::const_name("str | None");
};
struct Texto {
    static constexpr auto nome = pybind11::detail::const_name("str");
};
struct Caminho {
    static constexpr auto nome = pybind11::detail::const_name("str | bytes | os.PathLike");
};
}  // namespace Tipo

template <class T>
struct Argumento {
    pybind11::handle objeto;
};

namespace pybind11::detail {
template <class T>
struct type_caster<Argumento<T>> {
    PYBIND11_TYPE_CASTER(Argumento<T>, T::nome);
    bool load(handle origem, bool)
    {
        value.objeto = origem;
        return true;
    }
};
}  // namespace pybind11::detail

using Inteiro = Argumento<Tipo::Inteiro>;
using InteiroOuNada = Argumento<Tipo::InteiroOuNada>;
using TextoOuNada = Argumento<Tipo::TextoOuNada>;
using Texto = Argumento<Tipo::Texto>;
using Caminho = Argumento<Tipo::Caminho>;

namespace Argumentos {
std::string nomeDoTipo(pybind11::handle v);

// An integer within [minimo, maximo]: any object with __index__ (NumPy's integers too) but a
// bool.
std::uint64_t inteiro(pybind11::handle v, const std::string &nome, std::uint64_t minimo,
                      std::uint64_t maximo);
std::uint32_t natural(pybind11::handle v, const std::string &nome, std::uint32_t minimo = 0,
                      std::uint32_t maximo = 0xFFFFFFFFu);
// None for none.
std::optional<std::uint32_t> opcional(pybind11::handle v, const std::string &nome,
                                      std::uint32_t minimo = 0, std::uint32_t maximo = 0xFFFFFFFFu);
// More mutation passes than the core's bound would only freeze a birth: the bound, as in the
// runner.
std::uint32_t intensidade(pybind11::handle v);

Vetor ponto(double x, double y);

// A file name as the system takes it: str, bytes or any path-like object, without the NUL
// byte that would cut it short.
std::string caminho(pybind11::handle p);

// A row of the population table as asked for, negative ones counting from the end: read
// before the world is taken, found in it once the world is held.
class Linha {
public:
    explicit Linha(pybind11::handle v);
    std::size_t em(const MundoPython &m) const;

private:
    long long valor = 0;
    bool excesso = false;
    std::string texto;
};

// The extents of the phylogeny as the runner's --phylogeny-extent names them: true for all.
bool extensao(const std::string &e, const char *nome);
// None keeps no tree.
MundoPython::Arvore arvore(pybind11::handle e);
// The runner's --maths names: "libc" or "portable".
Matematica matematica(pybind11::handle e);
}  // namespace Argumentos

#endif
