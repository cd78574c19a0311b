#ifndef ZENTOKA_ASSINATURA_H
#define ZENTOKA_ASSINATURA_H

#include <pybind11/pybind11.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The parameters of the module's functions, each written once: from them come both
// pybind11's arguments and the signature that opens the docstring, "name(self, n=1)" then
// "--", which Python reads as the function's __text_signature__ (inspect.signature, help(),
// notebooks and editors show it).
namespace Assinatura {

struct Exigido {
    const char *nome;
};
struct Opcional {
    const char *nome;
    pybind11::object padrao;
};
// The parameters after it are given by keyword only.
struct PorNome {};

inline Exigido parametro(const char *nome)
{
    return {nome};
}
template <class T>
Opcional parametro(const char *nome, T &&padrao)
{
    if constexpr (std::is_base_of_v<pybind11::handle, std::decay_t<T>>)
        return {nome, pybind11::reinterpret_borrow<pybind11::object>(padrao)};
    else
        return {nome, pybind11::cast(std::forward<T>(padrao))};
}
inline constexpr PorNome porNome{};

inline pybind11::arg extra(const Exigido &p)
{
    return pybind11::arg(p.nome);
}
inline pybind11::arg_v extra(const Opcional &p)
{
    return pybind11::arg(p.nome) = p.padrao;
}
inline pybind11::kw_only extra(PorNome)
{
    return {};
}

inline std::string texto(const Exigido &p)
{
    return p.nome;
}
inline std::string texto(const Opcional &p)
{
    return std::string(p.nome) + "=" + std::string(pybind11::repr(p.padrao));
}
inline std::string texto(PorNome)
{
    return "*";
}

inline void juntarNome(std::vector<std::string> &v, const Exigido &p)
{
    v.emplace_back(p.nome);
}
inline void juntarNome(std::vector<std::string> &v, const Opcional &p)
{
    v.emplace_back(p.nome);
}
inline void juntarNome(std::vector<std::string> &, PorNome) {}

template <class... P>
std::vector<std::string> nomes(const P &...p)
{
    std::vector<std::string> v;
    (juntarNome(v, p), ...);
    return v;
}

// nome(a, b=1), with self first for a method.
template <class... P>
std::string chamada(const char *nome, bool metodo, const P &...p)
{
    std::string s = std::string(nome) + "(";
    bool primeiro = true;
    const auto juntar = [&](const std::string &t) {
        s += (primeiro ? "" : ", ") + t;
        primeiro = false;
    };
    if (metodo)
        juntar("self");
    (juntar(texto(p)), ...);
    return s + ")";
}

template <class... P>
std::string documento(const char *nome, bool metodo, const char *doc, const P &...p)
{
    return chamada(nome, metodo, p...) + "\n--\n\n" + doc;
}

template <class Classe, class F, class... P>
void metodo(Classe &c, const char *nome, F &&f, const char *doc, const P &...p)
{
    c.def(nome, std::forward<F>(f), extra(p)..., documento(nome, true, doc, p...).c_str());
}

template <class Classe, class F, class... P>
void estatico(Classe &c, const char *nome, F &&f, const char *doc, const P &...p)
{
    c.def_static(nome, std::forward<F>(f), extra(p)..., documento(nome, false, doc, p...).c_str());
}

}  // namespace Assinatura

#endif
