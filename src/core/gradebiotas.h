#ifndef ZENTOKA_GRADEBIOTAS_H
#define ZENTOKA_GRADEBIOTAS_H

#include "core/biota.h"
#include "core/geometria.h"
#include "core/grade.h"
#include "core/vetor.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// The creatures of one tick, by their place in the list when the tick began, in cells that
// follow every push; a creature leaves the cells when it steps.
class GradeBiotas {
public:
    // Takes the creatures in list order; biotas is left empty, its storage reused.
    void montar(std::vector<Biota *> &biotas, std::uint32_t largura, std::uint32_t altura);

    std::size_t size() const { return biotas_.size(); }
    Biota &operator[](std::size_t j) const { return *biotas_[j]; }

    // Creature i begins its step: from now on it is no longer after anyone.
    void iniciarPasso(std::size_t i) { desligar(static_cast<int>(i)); }
    // Creature j was pushed: it is looked for where it is now.
    void mover(int j);

    // The creatures after place depois that a head of mass h, standing at p0 and moving at most
    // folga in x and in y, could touch, in list order; null where they are so many that taking
    // the rest in turn costs less.
    const std::vector<int> *coletar(Vetor p0, double h, double folga, std::size_t depois);

    // Whether creature j is within the reach of a head of mass h at p, by the very test a
    // contact begins with, from the places kept here: they are the creatures' own, as every
    // push updates them, so the creatures themselves need not be read for it. d and r are the
    // test's distance and reach, the contact's own.
    bool emAlcance(std::size_t j, Vetor p, int h, float &d, float &r) const
    {
        const Lugar &l = lugares[j];
        d = distancia(p, Vetor(static_cast<float>(l.x), static_cast<float>(l.y)));
        r = static_cast<float>(static_cast<std::int64_t>(h) + l.massa);
        return d <= r;
    }

private:
    static constexpr int fora = -1;      // not in the cells: already stepped
    static constexpr int grande = -2;    // looked at one by one: a head bigger than a cell's reach
    static constexpr int especial = -3;  // looked at one by one: no finite place

    double ladoPara(std::uint32_t largura, std::uint32_t altura, int maiorCabeca) const;
    std::size_t ouDespejo(int j) const;
    void ligar(int j, int c);
    void ordenar();
    void desligar(int j);

    // Where a creature was last seen, its head, and its cell (or why it has none), together,
    // as every search reads them together.
    struct Lugar {
        double x, y;
        int massa;
        int celula;
    };

    Grade grade;
    std::vector<Biota *> biotas_;
    std::vector<Lugar> lugares;
    // Each cell's creatures are linked through prox and ant, starting at cabeca; quantos counts
    // them, so that a search can tell beforehand that it would gather too many.
    std::vector<int> cabeca, quantos, prox, ant;
    std::size_t ligados = 0;
    std::vector<int> grandes, especiais;
    double maiorMassa = 0.0;
    std::vector<int> candidatos;
    std::vector<std::uint64_t> marcas;
};

#endif
