#ifndef ZENTOKA_PARENTES_H
#define ZENTOKA_PARENTES_H

#include "core/filogenia.h"

#include <cstdint>
#include <vector>

class ArvoreViva;
class Biota;
class Mundo;

// A creature's relatives in the tree a world keeps, worked out for the world as it is, with
// the world's creatures as its list holds them. Nothing here draws a random number or
// changes the world.
namespace Parentes {

// The living descendants of the creature with this id (itself left out), in id order; none
// when the tree no longer holds it.
std::vector<std::uint64_t> descendentesVivos(const ArvoreViva &a, std::uint64_t id);

// Among the living descendants of id, the one the finder of the oldest picks when given only
// them: the greatest age, ties to the first in the world's list; null when there is none.
Biota *maisVelhoDescendente(Mundo &w, const ArvoreViva &a, std::uint64_t id);

// Bits of the genes a birth kept differently from the parent's, as the tree holds them.
enum Gene : unsigned {
    CorCabeca = 1u << 0,
    MassaCabeca = 1u << 1,
    Membros = 1u << 2,
    Limiar = 1u << 3,
    AnguloReproducao = 1u << 4,
    Distribuicao = 1u << 5,
    AnguloColisao = 1u << 6,
};
// The genes in which n differs from its parent p (a root differs in none).
unsigned diferencas(const Filogenia::No &n, const Filogenia::No *p);

// One creature's family.
struct Familia {
    struct Antepassado {
        Filogenia::No no;
        bool vivo = false;
        unsigned diferentes = 0;  // Gene bits that differ from the next one's, its parent
    };
    // The creature first, then its parent, and so on to its root.
    std::vector<Antepassado> cadeia;
    std::uint32_t filhos = 0;              // offspring it had
    std::uint32_t descendentesVivos = 0;   // living below it, itself left out
    // The living creature whose latest common ancestor with it is the youngest, ties to the
    // oldest as the finder of the oldest breaks them; the ancestor is comum.
    bool temParente = false;
    std::uint64_t parente = 0;
    std::uint64_t comum = 0;
};

// The family of the creature of the tree with this id, living or not; false when the tree
// does not hold it.
bool familia(Mundo &w, const ArvoreViva &a, std::uint64_t id, Familia &f);

}  // namespace Parentes

#endif
