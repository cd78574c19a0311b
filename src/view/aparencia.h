#ifndef ZENTOKA_APARENCIA_H
#define ZENTOKA_APARENCIA_H

#include "view/cores.h"

#include <cstdint>
#include <optional>
#include <unordered_set>

class Mundo;

// What a picture of the world shows beyond the world itself: the colour mode of the creatures
// and the relatives lit up, the living descendants of one creature of the tree, outlined. Both
// are worked out from the world as it is at that cycle, so the window and the renderer agree.
class Aparencia {
public:
    ModoCor modo = ModoCor::Genoma;
    // The creature whose living descendants are lit up, if any.
    std::optional<std::uint64_t> ancestral;
    // Creatures too small to show their eyes and limbs drawn as a square of their head's
    // outline, for the zoom that fits a big world; off, the picture is the full one.
    bool pequenasComoPontos = false;

    // With the world locked, before the creatures are drawn; the tree is laid out again only
    // when it changed.
    void preparar(const Mundo &w);

    const Coloracao &cores() const { return coloracao; }
    // The lit creatures as last prepared.
    const std::unordered_set<std::uint64_t> &acesos() const { return listaAcesos; }
    bool aceso(std::uint64_t id) const { return !listaAcesos.empty() && listaAcesos.count(id) > 0; }
    // Whether the paint has nothing to do beyond the genome's colours.
    bool simples() const { return modo == ModoCor::Genoma && listaAcesos.empty(); }

private:
    Coloracao coloracao;
    std::unordered_set<std::uint64_t> listaAcesos;
    std::uint64_t versaoAcesos = 0;
    std::optional<std::uint64_t> ancestralAcesos;
};

#endif
