#include "core/indicetick.h"

void IndiceTick::montar(Mundo &w)
{
    lista.clear();
    for (Biota &b : w.biots)
        lista.push_back(&b);
    bracadas_.resize(lista.size());
    Biota::bracarTodas(lista.data(), lista.size(), bracadas_.data());
    montarResto(w);
}

void IndiceTick::montar(Mundo &w, Biota &b, ListaBiotas::iterator outros)
{
    lista.clear();
    lista.push_back(&b);
    bracadas_.resize(1);
    Biota::bracarTodas(lista.data(), 1, bracadas_.data());
    for (auto it = outros; it != w.biots.end(); ++it)
        lista.push_back(&*it);
    montarResto(w);
}

void IndiceTick::montarResto(Mundo &w)
{
    biotas.montar(lista, w.width, w.height);
    paredes_.montar(w);
    graos_.montar();
}

void IndiceTick::tocar(Biota &p, std::size_t j, float &omega)
{
    float d, r;
    if (biotas.emAlcance(j, p.position, p.headmass, d, r) && p.tocar(biotas[j], d, r, omega))
        biotas.mover(static_cast<int>(j));
}

void IndiceTick::contatos(Biota &p, std::size_t i, float &omega)
{
    const double h = p.headmass;
    emOrdem(
        static_cast<long>(i), biotas.size(), [&] { return p.position; },
        [&](Vetor p0, long depois) { return biotas.coletar(p0, h, folga, static_cast<std::size_t>(depois)); },
        [&](int j) { tocar(p, static_cast<std::size_t>(j), omega); },
        [&](long depois) {
            for (std::size_t j = static_cast<std::size_t>(depois) + 1; j < biotas.size(); ++j)
                tocar(p, j, omega);
        });
}
