#ifndef ZENTOKA_FILOGENIA_H
#define ZENTOKA_FILOGENIA_H

#include <cstdint>
#include <unordered_map>
#include <vector>

class Biota;

// The ancestry of a world's creatures: every living one and every ancestor a living one still
// has, each with how it came and went and its genes as they were at its birth. An ancestor is
// let go as soon as its last descendant ends, so the tree is the size of the living forest,
// which coalesces, and not of the run.
class Filogenia {
public:
    Filogenia();
    Filogenia(const Filogenia &o);
    Filogenia &operator=(const Filogenia &o);

    enum class Fim : std::uint8_t { Vivo, Morreu, Removido };

    struct No {
        std::uint64_t id = 0;
        std::uint64_t ancestral = 0;  // its own id for a root
        std::uint32_t origem = 0;     // cycles, as the world counts them
        std::uint32_t destruicao = 0; // meaningless while fim is Vivo
        Fim fim = Fim::Vivo;
        std::uint32_t generation = 0;
        std::uint32_t lineage = 0;
        std::uint32_t offsprings = 0;
        int headcolor[3] = {0, 0, 0};
        int headmass = 0;
        std::uint32_t limbs = 0;
        int reproductionthreshold = 0;
        float reproductionangle = 0.0f;
        float energydistribution = 0.0f;
        float colisionturnangle = 0.0f;
        // Children of this node still in the tree.
        std::uint32_t descendentes = 0;

        bool raiz() const { return ancestral == id; }
    };

    // Off, the world only numbers its creatures: a run that asks for no ancestry pays nothing.
    bool ativa() const { return ligada; }
    void ativar(bool sim);
    // Kept on, every creature that ends is also copied to terminados() for a writer to drain.
    void guardarTerminados(bool sim) { guardar = sim; }
    std::vector<No> &terminados() { return fila; }

    // b entered the world at the given cycle from outside it (a file, at random): a root.
    void entrar(const Biota &b, std::uint32_t ciclo)
    {
        if (ligada)
            acrescentar(b, nullptr, ciclo);
    }
    // filho was just born of pai.
    void nascer(const Biota &filho, const Biota &pai, std::uint32_t ciclo)
    {
        if (ligada)
            acrescentar(filho, &pai, ciclo);
    }
    // b leaves the world at the given cycle.
    void terminar(const Biota &b, std::uint32_t ciclo, Fim como)
    {
        if (ligada)
            encerrar(b, ciclo, como);
    }
    void limpar();

    const No *no(std::uint64_t id) const;
    std::size_t tamanho() const { return nos.size(); }
    // Every node, ancestors before descendants since ids grow with creation.
    std::vector<const No *> porId() const;
    // Replaces the tree by these nodes (each one's descendentes is recounted); false, leaving
    // the tree empty, when they are no tree: a repeated id, an ancestor not among them or not
    // older than its child, or an ended node without descendants.
    bool restaurar(const std::vector<No> &lidos);

    // A stamp that changes with every change of the tree and that no other tree of the process
    // ever bears, so that what is worked out from a tree can be kept until the stamp moves.
    std::uint64_t versao() const { return carimbo; }

private:
    void acrescentar(const Biota &b, const Biota *pai, std::uint32_t ciclo);
    void encerrar(const Biota &b, std::uint32_t ciclo, Fim como);
    void podar(std::unordered_map<std::uint64_t, No>::iterator it);
    void mudou();

    std::unordered_map<std::uint64_t, No> nos;
    std::vector<No> fila;
    bool ligada = true;
    bool guardar = false;
    std::uint64_t carimbo;
};

#endif
