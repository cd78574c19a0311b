#ifndef ZENTOKA_MUNDO_H
#define ZENTOKA_MUNDO_H

#include "core/biota.h"
#include "core/filogenia.h"
#include "core/medidasevolucao.h"
#include "core/matematica.h"
#include "core/parametros.h"
#include "core/parede.h"
#include "core/vetor.h"

#include <cstdint>
#include <cstdio>
#include <forward_list>
#include <list>
#include <memory>
#include <string>

using ListaGraos = std::list<Vetor>;
using ListaParedes = std::forward_list<Parede>;

class IndiceTick;
class IndiceParedes;

// The world: its creatures (newest first), grains (oldest first), walls (newest first), size,
// parameters, counters and the selected creature and grain. It owns everything it holds.
class Mundo {
public:
    // Seeds the random numbers from the clock (semearPeloRelogio) with the C library's maths.
    Mundo();
    Mundo(const Mundo &) = delete;
    Mundo &operator=(const Mundo &) = delete;
    ~Mundo();

    // Seeds the generator of the world's maths from the clock, and draws from it on: for a world
    // whose maths is chosen after it was built, without a seed of its own.
    void semearPeloRelogio();

    // b enters from outside the world (a file, at random): a root of the phylogeny.
    void insertBiota(const Biota &b);
    // Takes b out of the world, its end recorded as a removal; false when the list does not
    // hold it.
    bool removeBiota(const Biota *b);
    // Puts filho, just born of pai in the tick under way, at the front of the list.
    void nascer(const Biota &filho, const Biota &pai);
    void clear();
    void addGrain(Vetor p);
    // The same, the walls found through indice, which holds exactly this world's walls.
    void addGrain(Vetor p, IndiceParedes &indice);
    bool removeOldestGrain();
    void removeSelectedGrain();
    bool selectBiotaAt(float x, float y);
    bool selectGrainAt(float x, float y);
    void moveSelectedGrain(Vetor p);
    void tick();
    // The threads a tick may use, its own included: 1 (the default) for its own alone. Only
    // the time of a tick depends on it.
    void definirFios(unsigned n) { fios_ = n < 1 ? 1 : n; }
    unsigned fios() const { return fios_; }
    void save(FILE *f);
    void load(FILE *f);
    // The same, in silence: false when the file is not well-formed XML (or passes a bound of
    // the reader); raiz, when given, receives the name of its root element. Each creature's
    // limbs start at phase 0 as it enters the world, unless fasesDoArquivo keeps the phases
    // the file holds, for a world that is only drawn.
    bool load(FILE *f, std::string *raiz, bool fasesDoArquivo = false);

    // (rand() mod 2) + width * height / 250000 random creatures, each inserted.
    void criarPopulacao();
    // Exactly n random creatures, after the same first draw, so a seed means the same world.
    void criarPopulacao(std::uint32_t n);
    // Removes one grain with the upkeep of count and selection.
    void removeGrain(ListaGraos::iterator g);

    ListaBiotas biots;
    Biota *selectedbiot = nullptr;
    Vetor *selectedgrain = nullptr;
    ListaParedes walls;
    ListaGraos grains;
    std::uint32_t biotcount = 0;
    std::uint32_t graincount = 0;
    std::uint32_t cicles = 0;
    std::uint32_t deaths = 0;
    std::uint32_t borns = 0;
    std::uint32_t energyceil = Parametros::embutidos().energyceil;
    std::uint32_t grainenergy = Parametros::embutidos().grainenergy;
    std::uint32_t mutationprobability = Parametros::embutidos().mutationprobability;
    std::uint32_t mutationintensity = Parametros::embutidos().mutationintensity;
    std::uint32_t width = Parametros::embutidos().width;
    std::uint32_t height = Parametros::embutidos().height;
    // The identity the next creature to enter takes.
    std::uint64_t nextid = 0;
    // The sine, cosine and arc tangent its tick takes: the C library's or the program's own.
    Matematica maths = Matematica::Sistema;
    Filogenia filogenia;
    // Off unless a run asks for them; kept up beside the tree.
    MedidasEvolucao evolucao;

private:
    // Puts b at the front of the list with the next identity; the new node.
    Biota &colocar(const Biota &b);

    // Rebuilt by every tick; kept only so its storage is reused.
    std::unique_ptr<IndiceTick> indice;
    unsigned fios_ = 1;
};

#endif
