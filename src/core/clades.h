#ifndef ZENTOKA_CLADES_H
#define ZENTOKA_CLADES_H

#include <cstdint>
#include <unordered_map>
#include <vector>

class ArvoreViva;
class Filogenia;

// The living split into the largest clades of the tree a world keeps, each with a colour slot of
// its own; the living outside them are the rest. A clade is named by its founder, the first
// creature of its branch. The cut starts from the roots of the living forest (the largest of them
// when there are more roots than slots) and gives the next free slot to the largest branch that
// leaves a clade, until the slots run out or no branch is left. A slot depends on the founder's
// id and on the older founders only, so it depends on the world at that cycle alone and a clade
// keeps it while it stays among the largest, unless an older founder takes it.
class Clades {
public:
    static constexpr int resto = -1;

    struct Clade {
        std::uint64_t fundador = 0;
        std::uint32_t origem = 0;  // the founder's birth cycle
        std::uint32_t vivos = 0;   // the living in it
        int cor = 0;               // its slot, 0 to maximo - 1
    };

    Clades() = default;
    // At most maximo clades (and slots), maximo at least 1.
    Clades(const Filogenia &t, int maximo);
    Clades(const ArvoreViva &a, int maximo);

    // The clades, most living first; ties go to the older founder.
    const std::vector<Clade> &lista() const { return clades; }
    // The index in lista() of the clade of the living creature with this id, or resto.
    int de(std::uint64_t id) const;
    // Its clade's colour slot, or resto.
    int corDe(std::uint64_t id) const
    {
        const int c = de(id);
        return c == resto ? resto : clades[static_cast<std::size_t>(c)].cor;
    }
    std::uint32_t restantes() const { return noResto; }

private:
    void cortar(const ArvoreViva &a, int maximo);

    std::vector<Clade> clades;
    std::unordered_map<std::uint64_t, int> cladeDoVivo;
    std::uint32_t noResto = 0;
};

#endif
