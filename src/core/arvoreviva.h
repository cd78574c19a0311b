#ifndef ZENTOKA_ARVOREVIVA_H
#define ZENTOKA_ARVOREVIVA_H

#include "core/filogenia.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// The tree a world keeps, laid out for walking it: its nodes in id order (ancestors before
// descendants), each with its parent, its children and how many living creatures it has below
// it, itself included. Built afresh from the tree whenever it is needed; it draws nothing.
class ArvoreViva {
public:
    static constexpr int nenhum = -1;

    explicit ArvoreViva(const Filogenia &t);

    std::size_t tamanho() const { return nos.size(); }
    const Filogenia::No &no(int i) const { return *nos[static_cast<std::size_t>(i)]; }
    int pai(int i) const { return pais[static_cast<std::size_t>(i)]; }
    const std::vector<int> &filhos(int i) const { return listaFilhos[static_cast<std::size_t>(i)]; }
    // The living creatures at or below i.
    std::uint32_t vivos(int i) const { return contagem[static_cast<std::size_t>(i)]; }
    bool vivo(int i) const { return no(i).fim == Filogenia::Fim::Vivo; }
    const std::vector<int> &raizes() const { return listaRaizes; }
    // The node of an id, or nenhum.
    int indice(std::uint64_t id) const;

    // The branches that leave i towards the living, one per child with living below it, each
    // given by its first node: the child itself, though the branch may run on through ancestors
    // of one child each before it splits.
    std::vector<int> ramos(int i) const;
    // Where the branch that starts at i splits or ends: i followed down while it is an ancestor,
    // not living itself, with one child towards the living.
    int fimDoRamo(int i) const;

private:
    std::vector<const Filogenia::No *> nos;
    std::vector<int> pais;
    std::vector<std::vector<int>> listaFilhos;
    std::vector<std::uint32_t> contagem;
    std::vector<int> listaRaizes;
    std::unordered_map<std::uint64_t, int> indices;
};

#endif
