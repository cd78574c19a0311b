/*
 * Keeps a world's lists in step with what depends on them: the counts, the selected creature and
 * grain, and the two records of descent, filogenia and evolucao. A creature comes in through
 * colocar, after which its caller reports the new node to both records with a cycle. Grains leave
 * through removeGrain, which also mends the count and selection.
 */
#include "core/mundo.h"

#include "core/geometria.h"
#include "core/indiceparedes.h"
#include "core/indicetick.h"
#include "core/listas.h"
#include "core/sorteio.h"

#include <cmath>
#include <ctime>


Mundo::Mundo()
{
    semearPeloRelogio();
}

void Mundo::semearPeloRelogio()
{
    Gerador::semear(static_cast<unsigned>(std::time(nullptr)), maths);
}

Mundo::~Mundo() = default;

// The identity goes on the stored copy, not on b, so callers must report the returned node.
Biota &Mundo::colocar(const Biota &b)
{
    biots.push_front(b);
    Biota &n = biots.front();
    n.mundo = this;
    n.id = nextid++;
    ++biotcount;
    return n;
}

void Mundo::insertBiota(const Biota &b)
{
    const Biota &n = colocar(b);
    filogenia.entrar(n, cicles);
    evolucao.entrar(n, cicles);
}

void Mundo::nascer(const Biota &filho, const Biota &pai)
{
    // Births and deaths of a tick bear the cycle it ends at.
    const Biota &n = colocar(filho);
    // cicles rises only after the tick's walk: a birth in the tick that starts at 41 is recorded
    // at 42.
    filogenia.nascer(n, pai, cicles + 1);
    evolucao.nascer(n, pai, cicles + 1);
}

bool Mundo::removeBiota(const Biota *b)
{
    const bool removida = removerDaLista(biots, b, [this](Biota &r) {
        filogenia.terminar(r, cicles, Filogenia::Fim::Removido);
        evolucao.terminar(r, cicles);
        if (selectedbiot == &r)
            selectedbiot = nullptr;
    });
    if (removida)
        --biotcount;
    return removida;
}

void Mundo::clear()
{
    biots.clear();
    selectedbiot = nullptr;
    walls.clear();
    while (removeOldestGrain()) {
    }
    biotcount = 0;
    graincount = 0;
    cicles = 0;
    deaths = 0;
    borns = 0;
    selectedgrain = nullptr;
    // Identities start again from 0, so both records must forget the old creatures, whose ids will
    // be given out again.
    nextid = 0;
    filogenia.limpar();
    evolucao.limpar();
}

void Mundo::addGrain(Vetor p)
{
    const calculo::Escolha escolha(maths);
    // Each wall works on the point the one before it left, so the order of the walls can matter.
    for (const Parede &w : walls)
        p = afastarDaParede(p, w);
    grains.push_back(p);
    ++graincount;
}

void Mundo::addGrain(Vetor p, IndiceParedes &indice)
{
    const calculo::Escolha escolha(maths);
    grains.push_back(indice.afastar(p));
    ++graincount;
}

void Mundo::removeGrain(ListaGraos::iterator g)
{
    // Compared before the erase, while the node still exists; a list node keeps its address until
    // then.
    if (selectedgrain == &*g)
        selectedgrain = nullptr;
    grains.erase(g);
    --graincount;
}

bool Mundo::removeOldestGrain()
{
    if (grains.empty())
        return false;
    removeGrain(grains.begin());
    return true;
}

void Mundo::removeSelectedGrain()
{
    if (!selectedgrain)
        return;
    for (auto g = grains.begin(); g != grains.end(); ++g) {
        if (&*g == selectedgrain) {
            removeGrain(g);
            return;
        }
    }
    selectedgrain = nullptr;
}

bool Mundo::selectBiotaAt(float x, float y)
{
    for (Biota &b : biots) {
        if (b.contem(x, y)) {
            selectedbiot = &b;
            return true;
        }
    }
    return false;
}

bool Mundo::selectGrainAt(float x, float y)
{
    for (Vetor &g : grains) {
        // The oldest grain within 6 units wins, not the nearest; a miss leaves the selection as it
        // was.
        if (distancia(g, Vetor(x, y)) < 6.0f) {
            selectedgrain = &g;
            return true;
        }
    }
    return false;
}

void Mundo::moveSelectedGrain(Vetor p)
{
    if (selectedgrain)
        *selectedgrain = p;
}

// The division drops the fraction: 800 by 600 gives 480000 / 250000 = 1, so one or two creatures.
void Mundo::criarPopulacao()
{
    // The area of the largest worlds takes 48 bits.
    const auto n = static_cast<std::uint32_t>(
        sortear(2) + std::uint64_t(width) * std::uint64_t(height) / 250000u);
    for (std::uint32_t i = 0; i < n; ++i)
        insertBiota(Biota(this));
}

void Mundo::criarPopulacao(std::uint32_t n)
{
    sortear(2);
    for (std::uint32_t i = 0; i < n; ++i)
        insertBiota(Biota(this));
}
