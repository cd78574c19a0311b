/*
 * Advances the world by one cycle: each creature present at the start takes its step in list
 * order, then the grains are adjusted towards the energy ceiling. The index is built before the
 * walk and told of each birth and survivor during it.
 */
#include "core/mundo.h"

#include "core/indicetick.h"
#include "core/sorteio.h"

#include <memory>

namespace {

// 14 units inside the border on an axis, or the middle of an axis too short for that margin.
float coordenadaDeGrao(std::uint32_t lado)
{
    // For a side of 600, r runs from 0 to 571 and the coordinate from 14 to 585.
    const unsigned r = sortear(lado > 28 ? lado - 28 : 0);
    return static_cast<float>(lado > 28 ? 14 + r : lado / 2);
}

void graoAleatorio(Mundo &w)
{
    // y is drawn before x; swapping them would change what a seed produces.
    const float y = coordenadaDeGrao(w.height);
    const float x = coordenadaDeGrao(w.width);
    w.addGrain(Vetor(x, y));
}

}  // namespace

void Mundo::tick()
{
    const calculo::Escolha escolha(maths);
    if (!indice)
        indice = std::make_unique<IndiceTick>();
    indice->montar(*this);
    float soma = 0.0f;
    std::size_t i = 0;
    // A forward_list erases only after a node, so anterior trails atual by one.
    auto anterior = biots.before_begin();
    for (auto atual = biots.begin(); atual != biots.end(); ++i) {
        Biota &p = *atual;
        // Taken before the step, so the sum includes those that die now and leaves out newborns.
        soma += p.energy;
        switch (p.passo(*indice, i)) {
        case Biota::Morrer:
            if (selectedbiot == &p)
                selectedbiot = nullptr;
            ++deaths;
            // Both records read p, so they come before the erase that destroys it.
            filogenia.terminar(p, cicles + 1, Filogenia::Fim::Morreu);
            evolucao.terminar(p, cicles + 1);
            atual = biots.erase_after(anterior);
            --biotcount;
            break;
        case Biota::Reproduzir:
            // The offspring goes to the front; the nodes already walked keep their places.
            nascer(p.gerarFilho(), p);
            ++borns;
            indice->nasceu(&biots.front());
            indice->ficou(&p);
            anterior = atual++;
            break;
        default:
            indice->ficou(&p);
            anterior = atual++;
            break;
        }
    }
    indice->terminar();

    ++cicles;

    if (graincount > (energyceil + grainenergy) / 2u) {
        removeOldestGrain();
        graoAleatorio(*this);
    }

    // With 30000 and 200, totals from 29800 to 30200 change nothing.
    const double total = static_cast<double>(graincount * grainenergy) + static_cast<double>(soma);
    if (total > static_cast<double>(energyceil + grainenergy))
        removeOldestGrain();
    else if (total < static_cast<double>(energyceil - grainenergy))
        graoAleatorio(*this);
}
