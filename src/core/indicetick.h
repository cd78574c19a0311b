#ifndef ZENTOKA_INDICETICK_H
#define ZENTOKA_INDICETICK_H

#include "core/biota.h"
#include "core/gradebiotas.h"
#include "core/gradegraos.h"
#include "core/gradeparedes.h"
#include "core/mundo.h"
#include "core/trabalhadores.h"
#include "core/vetor.h"

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// What one tick's creature steps need to find, fast, the walls, the creatures and the grains
// that can touch a creature, so that each step examines only those and still decides exactly
// what a step examining everything decides. Rebuilt at the start of every tick, so nothing the
// window or a file does to the world between ticks can leave it stale.
//
// The order rules it keeps, which make it exact:
// - Creatures are numbered in list order when the tick starts. The creatures after the one
//   stepping are exactly those with higher numbers: births go to the front and are not stepped
//   in their birth tick, and the only creature unlinked during the walk is the one that just
//   stepped. A contact moves both creatures, so every push updates the pushed creature's cell:
//   later creatures are always found where they are now.
// - Contacts are examined in list order, and each may move the stepping creature. Candidates are
//   gathered around where it stood, with a slack; once it has moved farther than the slack, the
//   rest are gathered afresh around where it stands. Every creature left out lies, in x or in y,
//   farther than the two heads (with a margin for rounding) plus the slack, so the plain test of
//   it would have found no contact. A creature gathered for too often, or reaching most of the
//   rest, has the rest examined in turn, each from where it then stands, as the plain way does.
// - Grains are only removed (eaten) during the walk; positions do not change. The eaten grain is
//   the first in list order within reach, and the steering target is the nearest unblocked grain
//   in sight among those before it, ties to the first in list order: neither depends on the order
//   the candidates are found in. Whether a wall hides a grain has no side effect, so the walls
//   may be asked in any order and the asking may stop at the first that hides.
// - Walls do not change during the tick. A wall is skipped only when its bounding box lies, in x
//   or in y, farther than the reach: the point of the wall the step measures to lies in that box.
// - Head masses of the creatures still to step cannot change during the tick (only newborns get
//   new genes), so the largest one, taken at the start, bounds every contact reach.
//
// The strokes of the limbs read and write only their own creature, which no earlier step
// changes, so they are taken in blocks of creatures just before the first of a block steps,
// while its creatures are still in the cache; with helper threads, the helpers take the blocks
// ahead of the steps. Either way each creature's strokes are what they would be at its step.
class IndiceTick {
public:
    IndiceTick() = default;
    IndiceTick(const IndiceTick &) = delete;
    IndiceTick &operator=(const IndiceTick &) = delete;
    ~IndiceTick();

    // Every creature of w, in list order, for a tick.
    void montar(Mundo &w);
    // A step outside a tick: b at place 0, then the creatures from outros on.
    void montar(Mundo &w, Biota &b, ListaBiotas::iterator outros);
    // What the tick left, for the next one to walk the list faster: the creature born last...
    void nasceu(const Biota *b)
    {
        if (lembrar)
            nascidos.push_back(b);
    }
    // ...and a creature that stepped and lives on.
    void ficou(const Biota *b)
    {
        if (lembrar)
            ficaram.push_back(b);
    }
    // The tick is over: the helpers are done with it.
    void terminar();

    // The strokes of creature i, taken at the latest now; i only grows during a tick.
    const Biota::Bracadas &bracadas(std::size_t i)
    {
        if (i >= prontas)
            prepararBracadas(i);
        return bracadas_[i];
    }
    // Creature i begins its step: from now on it is no longer after anyone.
    void iniciarPasso(std::size_t i)
    {
        // A creature whose strokes another thread took is not in this one's cache yet: what its
        // step reads of it is asked for a few steps ahead.
        if (pedirAdiante && i + passosAdiante < quantas)
            Biota::pedirPasso(ordem[i + passosAdiante]);
        biotas.iniciarPasso(i);
    }
    // Step 5 of p, numbered i: every contact with the creatures after it, in order.
    void contatos(Biota &p, std::size_t i, float &omega);

    // Step 4 of a creature whose head reaches raio: contato(wall) for every wall in list order
    // that may touch it, contato.posicao() being where the last contact left it.
    template <class Contato>
    void paredes(float raio, Contato &&contato);

    // Step 6 for a head of headmass at p, as GradeGraos::graos.
    bool graos(Mundo &w, Vetor p, int headmass, bool &alvo, float &t)
    {
        return graos_.graos(w, paredes_, p, headmass, alvo, t);
    }

private:
    // Candidates are gathered for moves of up to this much in x and in y.
    static constexpr double folga = 2.0;
    // A head pushed on past this many gatherings, or pushed out of a gathering this large, has
    // the rest examined in turn: gathering again would cost more than it saves.
    static constexpr int maximoDeColetas = 4;
    static constexpr std::size_t coletaGrande = 64;

    // The things after place depois that may touch a head, in list order, each taken by tocar,
    // which may move the head: coletar(p0, depois) gathers around p0 (null: too many to gather),
    // and emTurno(depois) takes all the rest in turn, each judged from where the head then is.
    template <class Posicao, class Coletar, class Tocar, class EmTurno>
    static void emOrdem(long depois, std::size_t total, Posicao posicao, Coletar coletar, Tocar tocar,
                        EmTurno emTurno);

    // How many steps ahead a creature's own data is asked for.
    static constexpr std::size_t passosAdiante = 4;
    // From this many creatures on, their data outgrows a core's cache: it is asked for ahead
    // (below, asking costs more than it saves).
    static constexpr std::size_t alemDoCache = 2048;
    // Creatures per block of strokes: their limbs' working data stays within the cache.
    static constexpr std::size_t porBloco = 128;
    // Fewer blocks than this are not worth waking the helpers for.
    static constexpr std::size_t blocosComAjuda = 4;

    void montarResto(Mundo &w);
    // The contact of p with creature j, which is after it.
    void tocar(Biota &p, std::size_t j, float &omega);

    void prepararBracadas(std::size_t i);
    void bracarBloco(std::size_t k);
    // A helper's share: blocks not yet taken, in order, until none is left.
    void bracarBlocos();

    GradeBiotas biotas;
    GradeParedes paredes_;
    GradeGraos graos_;
    std::vector<Biota *> lista;
    std::vector<Biota::Bracadas> bracadas_;

    // The creatures whose strokes are taken, in list order, and how many.
    Biota *const *ordem = nullptr;
    std::size_t quantas = 0;
    bool pedirAdiante = false;
    // Creatures per block this tick: porBloco, or all of them when no block is worth the cost.
    std::size_t porBlocoAgora = porBloco;
    // Strokes are ready for every place below prontas (read by the tick's thread only).
    std::size_t prontas = 0;
    std::size_t blocos = 0;
    std::atomic<std::size_t> proximoBloco{0};
    // Block k is ready when blocoPronto[k] holds this tick's rodada.
    std::unique_ptr<std::atomic<std::uint32_t>[]> blocoPronto;
    std::size_t capacidadeBlocos = 0;
    std::uint32_t rodada = 0;
    std::unique_ptr<Trabalhadores> ajudantes;
    bool comAjuda = false;

    // The list order the last tick left, a guess for walking the list: nodes read ahead of the
    // walk. Only speed depends on it being right; a world of fewer than alemDoCache / 2
    // creatures keeps none, its walk costing less than the keeping.
    std::vector<const Biota *> nascidos, ficaram, dica;
    bool lembrar = false;
};

template <class Posicao, class Coletar, class Tocar, class EmTurno>
void IndiceTick::emOrdem(long depois, std::size_t total, Posicao posicao, Coletar coletar, Tocar tocar,
                         EmTurno emTurno)
{
    for (int coletas = 1;; ++coletas) {
        const Vetor p0 = posicao();
        const std::vector<int> *candidatos =
            !finito(p0) || coletas > maximoDeColetas ? nullptr : coletar(p0, depois);
        if (!candidatos) {
            emTurno(depois);
            return;
        }
        bool deNovo = false;
        const bool grande = candidatos->size() > coletaGrande;
        for (int k : *candidatos) {
            tocar(k);
            depois = k;
            const Vetor p = posicao();
            if (!(std::fabs(static_cast<double>(p.x) - p0.x) <= folga &&
                  std::fabs(static_cast<double>(p.y) - p0.y) <= folga)) {
                deNovo = static_cast<std::size_t>(depois + 1) < total;
                break;
            }
        }
        if (!deNovo)
            return;
        if (grande) {
            emTurno(depois);
            return;
        }
    }
}

template <class Contato>
void IndiceTick::paredes(float raio, Contato &&contato)
{
    if (paredes_.empty())
        return;
    const double r = alcanceSeguro(raio);
    emOrdem(
        -1, paredes_.size(), [&] { return contato.posicao(); },
        [&](Vetor p0, long depois) { return paredes_.coletar(p0, r + folga, static_cast<int>(depois)); },
        [&](int k) {
            const std::size_t kk = static_cast<std::size_t>(k);
            if (!paredes_.longe(kk, contato.posicao(), r))
                contato(paredes_[kk]);
        },
        [&](long depois) {
            for (std::size_t k = static_cast<std::size_t>(depois + 1); k < paredes_.size(); ++k)
                if (!paredes_.longe(k, contato.posicao(), r))
                    contato(paredes_[k]);
        });
}

#endif
