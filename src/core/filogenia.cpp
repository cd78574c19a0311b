/*
 * Holds the nodes in a hash table by id, where each names its parent by id and counts its children
 * still held. A birth adds a node and raises the parent's count, so the parent must already be in
 * the table for the two to be linked. An end marks the node, then prunes upward from it. Changes
 * to the nodes also move the tree's stamp, drawn from one counter shared by all trees.
 */
#include "core/filogenia.h"

#include "core/biota.h"

#include <algorithm>
#include <atomic>

namespace {

// Atomic, so trees changed on different threads still draw distinct stamps.
std::atomic<std::uint64_t> ultimoCarimbo{0};

}  // namespace

Filogenia::Filogenia() : carimbo(++ultimoCarimbo) {}

// A copy is another tree, which changes on its own.
Filogenia::Filogenia(const Filogenia &o)
    : nos(o.nos), fila(o.fila), ligada(o.ligada), guardar(o.guardar), carimbo(++ultimoCarimbo)
{
}

Filogenia &Filogenia::operator=(const Filogenia &o)
{
    nos = o.nos;
    fila = o.fila;
    ligada = o.ligada;
    guardar = o.guardar;
    mudou();
    return *this;
}

void Filogenia::mudou()
{
    carimbo = ++ultimoCarimbo;
}

void Filogenia::ativar(bool sim)
{
    ligada = sim;
    if (!sim)
        limpar();
}

void Filogenia::limpar()
{
    mudou();
    nos.clear();
    fila.clear();
}

void Filogenia::acrescentar(const Biota &b, const Biota *pai, std::uint32_t ciclo)
{
    mudou();
    No n;
    n.id = b.id;
    n.ancestral = b.id;
    if (pai) {
        const auto p = nos.find(pai->id);
        // A parent the tree does not hold (the tree was off when it came) leaves a root.
        if (p != nos.end()) {
            n.ancestral = pai->id;
            ++p->second.descendentes;
            p->second.offsprings = pai->offsprings;
        }
    }
    n.origem = ciclo;
    n.generation = b.generation;
    n.lineage = b.lineage;
    n.offsprings = b.offsprings;
    for (int i = 0; i < 3; ++i)
        n.headcolor[i] = b.headcolor[i];
    n.headmass = b.headmass;
    n.limbs = b.numsegmentos();
    n.reproductionthreshold = b.reproductionthreshold;
    n.reproductionangle = b.reproductionangle;
    n.energydistribution = b.energydistribution;
    n.colisionturnangle = b.colisionturnangle;
    nos[n.id] = n;
}

void Filogenia::encerrar(const Biota &b, std::uint32_t ciclo, Fim como)
{
    const auto it = nos.find(b.id);
    // An ended node may stay for its descendants; a second end must not overwrite its cycle or
    // queue it twice.
    if (it == nos.end() || it->second.fim != Fim::Vivo)
        return;
    mudou();
    No &n = it->second;
    n.fim = como;
    n.destruicao = ciclo;
    n.offsprings = b.offsprings;
    // The copy is taken before pruning, which may erase the node n refers to.
    if (guardar)
        fila.push_back(n);
    podar(it);
}

// With 1 and 5 ended, 5 the child of 1 and 9 the only child of 5, the end of 9 erases 9, 5 and 1
// in turn.
void Filogenia::podar(std::unordered_map<std::uint64_t, No>::iterator it)
{
    while (it->second.fim != Fim::Vivo && it->second.descendentes == 0) {
        // Read before the erase, which invalidates it.
        const bool raiz = it->second.raiz();
        const std::uint64_t ancestral = it->second.ancestral;
        nos.erase(it);
        if (raiz)
            return;
        it = nos.find(ancestral);
        if (it == nos.end())
            return;
        --it->second.descendentes;
    }
}

const Filogenia::No *Filogenia::no(std::uint64_t id) const
{
    const auto it = nos.find(id);
    return it == nos.end() ? nullptr : &it->second;
}

std::vector<const Filogenia::No *> Filogenia::porId() const
{
    std::vector<const No *> todos;
    todos.reserve(nos.size());
    for (const auto &par : nos)
        todos.push_back(&par.second);
    std::sort(todos.begin(), todos.end(), [](const No *a, const No *b) { return a->id < b->id; });
    return todos;
}

bool Filogenia::restaurar(const std::vector<No> &lidos)
{
    mudou();
    nos.clear();
    fila.clear();
    bool bom = true;
    for (No n : lidos) {
        n.descendentes = 0;
        bom = bom && nos.emplace(n.id, n).second;
    }
    for (auto &par : nos) {
        const No &n = par.second;
        if (!bom || n.raiz())
            continue;
        const auto p = nos.find(n.ancestral);
        // Requiring a smaller id in the parent also rules out cycles.
        bom = p != nos.end() && p->first < n.id && p->second.origem <= n.origem;
        if (bom)
            ++p->second.descendentes;
    }
    // Needs the finished counts, hence a second pass.
    for (const auto &par : nos)
        bom = bom && (par.second.fim == Fim::Vivo || par.second.descendentes > 0);
    if (!bom)
        nos.clear();
    return bom;
}
