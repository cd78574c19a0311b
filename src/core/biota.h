#ifndef ZENTOKA_BIOTA_H
#define ZENTOKA_BIOTA_H

#include "core/geometria.h"
#include "core/segmento.h"
#include "core/vetor.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <forward_list>
#include <vector>

class Mundo;
class Biota;
class IndiceTick;
class QDomNode;  // the creature's XML element is read in the file code, never in the core

using ListaBiotas = std::forward_list<Biota>;

// One creature: a disc head with limbs on its rim, its genome, its state and its lineage.
class Biota {
public:
    enum Resultado { Reproduzir = 0, Morrer = 1, Viver = 2 };

    // An empty creature of no world, with the next lineage number.
    Biota();
    // A random creature placed at a random point of world w.
    explicit Biota(Mundo *w);
    // A random creature of w that then reads the first biot element of the creature file f
    // and is placed at p with an energy one below its threshold.
    Biota(Mundo *w, Vetor p, FILE *f);
    // Copies every gene and state, lineage and world included; the phases start at 0.
    Biota(const Biota &outro);
    Biota &operator=(const Biota &outro);
    ~Biota() = default;

    // The creatures made afresh so far in this process; the next one takes this number.
    static std::uint32_t linhagensCriadas();
    // Sets the number the next creature made afresh takes, as when a saved run continues.
    static void definirLinhagensCriadas(std::uint32_t n);

    // One cycle of the world; outros is the creature after this one in the world's list.
    // Builds an index of the world for this one step and takes it.
    Resultado passo(ListaBiotas::iterator outros);
    // The same cycle inside a tick, for the creature at place i of the index's list order:
    // the index finds the walls, creatures and grains that can touch it.
    Resultado passo(IndiceTick &indice, std::size_t i);
    // What the strokes of the limbs, the first part of a step, give. They read only this
    // creature's own limbs, phases, heading, energy and head mass, which no other creature's
    // step changes, so a tick may take them for every creature before the first step.
    struct Bracadas {
        Vetor f;
        float tau = 0.0f;
        float e = 0.0f;
        std::uint32_t massa = 0;
    };
    // They are taken for n creatures at once, into bracadas[0] to bracadas[n - 1], limb by limb
    // across all of them, so that the arithmetic and the trigonometry of different limbs
    // overlap instead of waiting on each other; each creature's sums keep its limbs' order.
    // With pedir, each creature's data and its limbs' are asked of the memory a few creatures
    // ahead, for creatures that are not in the cache.
    static void bracarTodas(Biota *const *biotas, std::size_t n, Bracadas *bracadas, bool pedir);
    // Asks the memory for what a step reads of b itself (a hint: it changes nothing).
    static void pedirPasso(const Biota *b)
    {
        __builtin_prefetch(b);
        __builtin_prefetch(reinterpret_cast<const char *>(&b->segmentos) - 1);
    }
    // The contact with a creature o after this one, omega being this creature's angular
    // velocity so far in its step; true when the two were moved apart. Most creatures tried
    // are out of reach, so that test is inline.
    bool colidir(Biota &o, float &omega)
    {
        const float d = distancia(position, o.position);
        const float r = static_cast<float>(static_cast<std::int64_t>(headmass) + o.headmass);
        if (!(d <= r))
            return false;
        return tocar(o, d, r, omega);
    }
    // The same contact once o is known to be within reach: d is the distance colidir measures,
    // r the two heads.
    bool tocar(Biota &o, float d, float r, float &omega);
    // The signed area of the triangle p1 p2 p3, in exactly this order of operations.
    static float orientacao(Vetor p1, Vetor p2, Vetor p3)
    {
        return p1.x * p2.y - p1.y * p2.x + p1.y * p3.x - p1.x * p3.y + p2.x * p3.y - p2.y * p3.x;
    }

    void espelhar();
    void mutacao();
    // Gives birth: the offspring of this parent, which pays the offspring's share of energy.
    Biota gerarFilho();

    bool contem(float x, float y) const;
    Vetor empurrar(float dx, float dy);

    void salvar(FILE *f, bool estado, int nivel) const;
    // The same where the walls of the creature's world, which bound its spin and its energy,
    // are already counted.
    void salvar(FILE *f, bool estado, int nivel, std::size_t paredes) const;
    // Reads a biot element; its spin and energy are bounded by the reader of the world once
    // the world's walls are read, the spin of a creature file by the walls of its world.
    void abrir(const QDomNode &e);
    void abrir(FILE *f);

    unsigned numsegmentos() const { return static_cast<unsigned>(segmentos.size()); }

    // What a tick reads of every creature comes first, in the order its sweeps read it, so that
    // a step takes as few lines of memory as it can: the place and head first, read with the
    // list's link as the index is built, then what the step changes, then the limbs.
    Vetor position;
    int headmass = 0;
    float energy = 0.0f;
    Vetor velocity;
    float angularvelocity = 0.0f;
    float anglecicle = 0.0f;
    std::uint32_t age = 0;
    int reproductionthreshold = 0;
    float colisionturnangle = 0.0f;
    Mundo *mundo = nullptr;
    std::vector<Segmento> segmentos;
    std::vector<float> angleposition;  // one phase per limb, parallel to segmentos

private:
    // What the step last learnt of each limb's phase: the cosine's sign of a phase is asked for
    // again at the start of the next step, of the very same value unless something rewrote it.
    // So are the two amounts the phase advances by, quotients of genes that seldom change and
    // costly to take every step; massa, comprimento and forcas are the genes they were taken
    // from (a limb of mass 0 does not swing, so the first record never matches).
    struct FaseVista {
        std::uint32_t bits = 0;
        bool valida = false;
        bool cossenoNegativo = false;
        int massa = 0;
        int comprimento = 0;
        std::uint64_t forcas = 0;
        float avancos[2] = {0.0f, 0.0f};
    };

    std::vector<FaseVista> fasesVistas;

public:
    std::uint32_t lineage = 0;
    // Unique within the world's run, given by the world as the creature enters it.
    std::uint64_t id = 0;
    int headcolor[3] = {0, 0, 0};
    float energydistribution = 0.0f;
    float reproductionangle = 0.0f;
    std::uint32_t generation = 0;
    std::uint32_t offsprings = 0;

private:
    void copiar(const Biota &outro);
};

#endif
