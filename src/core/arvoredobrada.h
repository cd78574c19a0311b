#ifndef ZENTOKA_ARVOREDOBRADA_H
#define ZENTOKA_ARVOREDOBRADA_H

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

class ArvoreViva;
class Clades;

// The tree of the living as it is drawn: its roots, its living creatures and the ancestors at
// which lines of descent part, each hung at the nearest of them above it, so that a chain of
// ancestors with one child each becomes one branch. Every living creature has a row of its own,
// its tip, which reaches the present; an ancestor that is no longer alive lies in the middle of
// its children's rows, and a living one on its own row, its children branching off its line.
// Worked out from the tree at one cycle and kept as a copy, so it outlives the world's lock.
class ArvoreDobrada {
public:
    static constexpr int nenhum = -1;

    struct No {
        std::uint64_t id = 0;
        int pai = nenhum;           // the node it hangs at, or nenhum for a root
        std::uint32_t origem = 0;   // birth cycle
        std::uint32_t generation = 0;
        std::uint32_t vivos = 0;    // living at or below it
        bool vivo = false;
        int cor = -1;               // its clade's colour slot, or -1 for the rest
        double linha = 0.0;         // the row its line is drawn on
        double primeira = 0.0;      // the rows its children's lines (and its own tip) span
        double ultima = 0.0;
    };

    ArvoreDobrada() = default;
    // agora is the present, where every tip ends; with clades, each node takes the colour of
    // the clade whose founder is at or above it in the tree.
    ArvoreDobrada(const ArvoreViva &a, const Clades *clades, std::uint32_t agora);

    std::size_t tamanho() const { return nos.size(); }
    bool vazia() const { return nos.empty(); }
    const No &no(int i) const { return nos[static_cast<std::size_t>(i)]; }
    const std::vector<No> &todos() const { return nos; }
    const std::vector<int> &filhos(int i) const { return listaFilhos[static_cast<std::size_t>(i)]; }
    const std::vector<int> &raizes() const { return listaRaizes; }
    // The node of an id, or nenhum; a folded ancestor has none.
    int indice(std::uint64_t id) const;
    // Rows in all, one per living creature.
    std::uint32_t linhas() const { return totalLinhas; }
    std::uint32_t agora() const { return presente; }
    // The same tree at a later present, where the tips now end.
    void avancar(std::uint32_t agora) { presente = std::max(presente, agora); }
    // The earliest birth, where the time axis starts; agora when empty.
    std::uint32_t inicio() const { return primeiroNascimento; }

    // The nodes from i up to its root, i first.
    std::vector<int> caminho(int i) const;

private:
    void dispor();

    std::vector<No> nos;  // in id order: every node after the one it hangs at
    std::vector<std::vector<int>> listaFilhos;
    std::vector<int> listaRaizes;
    std::unordered_map<std::uint64_t, int> indices;
    std::uint32_t totalLinhas = 0;
    std::uint32_t presente = 0;
    std::uint32_t primeiroNascimento = 0;
};

#endif
