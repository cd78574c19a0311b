/*
 * Produces an offspring from a creature and applies the random changes that set it apart.
 * gerarFilho copies the parent, splits its energy, mirrors every other child and, on a draw
 * against the world's probability, hands the copy to mutacao. That one runs a bounded number of
 * passes, each choosing a gene or the limb list and then shifting one colour component. The
 * outcome hangs on the order of the draws, so adding, moving or skipping a call to sortear changes
 * what follows.
 */
#include "core/biota.h"

#include "core/limites.h"
#include "core/mundo.h"
#include "core/sorteio.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr float doisPi = 6.2831855f;

// Adds s to a gene that must stay at least 1, without overflowing at the top of its range.
void somarAoMenosUm(int &gene, int s)
{
    const std::int64_t v = static_cast<std::int64_t>(gene) + s;
    if (v <= 0)
        gene = 1;
    else if (v > std::numeric_limits<int>::max())
        gene = std::numeric_limits<int>::max();
    else
        gene = static_cast<int>(v);
}

void somarAoMenosZero(float &gene, float d)
{
    gene += d;
    if (gene < 0.0f)
        gene = 0.0f;
}

void somarGirando(float &gene, float d)
{
    gene += d;
    if (gene < -doisPi)
        gene += doisPi;
    else if (gene > doisPi)
        gene -= doisPi;
}

// The colour component is compared and changed as unsigned, so that a negative one read
// from a file behaves as a large one and nothing overflows.
void derivarCor(int &componente, int s)
{
    std::uint32_t v = static_cast<std::uint32_t>(componente);
    // A downward step near the bottom goes up instead, and an upward step near the top does
    // nothing: with s at -1, 6 becomes 1 but 5 becomes 10; with s at 1, 249 becomes 254 and 250
    // stays.
    if (s < 0 && v > 5)
        v -= 5;
    else if (v <= 249)
        v += 5;
    componente = static_cast<int>(v);
}

}  // namespace

Biota Biota::gerarFilho()
{
    Biota filho(*this);
    filho.offsprings = 0;
    filho.generation = generation + 1;
    filho.age = 0;
    const std::uint32_t anteriores = offsprings;
    // Computed once, before either energy changes, so that the two shares add up: of 100 with a
    // distribution of 0.3, the child gets 30 and the parent keeps 70.
    const float parte = energydistribution * energy;
    offsprings = anteriores + 1;
    filho.energy = parte;
    energy -= parte;
    filho.anglecicle += reproductionangle;
    // Uses the count from before this birth, so a parent's first child is mirrored, the second is
    // not, and so on.
    if (anteriores % 2 == 0)
        filho.espelhar();
    // Drawn even without a world, so the sequence of draws does not depend on having one.
    const unsigned q = sortear(100);
    if (mundo && q <= mundo->mutationprobability)
        filho.mutacao();
    return filho;
}

void Biota::espelhar()
{
    reproductionangle = -reproductionangle;
    colisionturnangle = -colisionturnangle;
    for (Segmento &s : segmentos) {
        // Reflects the angle within a turn: 1.0 becomes about 5.28 and, mirrored again, returns to
        // 1.0, while -1.0 becomes 1.0.
        if (s.angle > 0.0f)
            s.angle = doisPi - s.angle;
        else if (s.angle > -doisPi)
            s.angle = -s.angle;
        else
            s.angle = -doisPi - s.angle;
        const float f = s.forces[0];
        s.forces[0] = s.forces[1];
        s.forces[1] = f;
    }
}

void Biota::mutacao()
{
    if (!mundo)
        return;
    // The readers bound the intensity already; a world changed in code is bounded here.
    const std::uint32_t passes = std::min(mundo->mutationintensity, intensidadeMaxima);
    for (std::uint32_t passe = 0; passe < passes; ++passe) {
        // Counted anew in each pass, since an earlier one may have added or removed a limb.
        const unsigned n = numsegmentos();
        const int s = sortear(2) != 0 ? 1 : -1;
        const unsigned g = sortear(n + 7);
        Segmento *membro = nullptr;
        switch (g) {
        case 0:
            somarAoMenosUm(headmass, s);
            break;
        case 1:
            somarAoMenosUm(reproductionthreshold, s);
            break;
        case 2:
            energydistribution += static_cast<float>(s) / 100.0f;
            if (energydistribution < distribuicaoMinima)
                energydistribution = distribuicaoMinima;
            else if (energydistribution > distribuicaoMaxima)
                energydistribution = distribuicaoMaxima;
            break;
        case 3: {
            // Without limbs the threshold is below every draw, so a limb is always added.
            const unsigned q = sortear(1000);
            // The more limbs, the harder it is to gain another: the threshold is 0 with one limb,
            // 500 with nine and 1000 with seventeen. A draw at or below it removes a limb, but
            // never the last.
            if (static_cast<float>(q) > (static_cast<float>(n) - 1.0f) * 62.5f) {
                Segmento novo;
                novo.arcangle = static_cast<float>(sortear(1000)) * 0.3926991f / 1000.0f;
                novo.mass = static_cast<int>(sortear(11)) + 1;
                novo.length = static_cast<int>(sortear(20)) + 10;
                novo.angle = static_cast<float>(sortear(1000)) * 3.926991f / 1000.0f + 0.3926991f;
                for (int &c : novo.color)
                    c = static_cast<int>(sortear(255));
                novo.forces[0] = static_cast<float>(sortear(100) + 20);
                novo.forces[1] = static_cast<float>(sortear(100) + 20);
                segmentos.push_back(novo);
                // Keeps one phase per limb; all of them restart at 0.
                angleposition.assign(segmentos.size(), 0.0f);
            } else if (n > 1) {
                const unsigned k = sortear(n);
                segmentos.erase(segmentos.begin() + k);
                angleposition.assign(segmentos.size(), 0.0f);
            }
            break;
        }
        case 5:
            somarGirando(reproductionangle, static_cast<float>(s) / 10.0f);
            break;
        case 6:
            somarGirando(colisionturnangle, static_cast<float>(s) / 10.0f);
            break;
        default: {
            // A creature without limbs still makes both draws and changes no limb; the
            // colour drift then falls on the head.
            const unsigned m = sortear(n);
            const unsigned u = sortear(6);
            if (m >= n)
                break;
            // Stays valid until the colour step, because this case does not resize segmentos.
            membro = &segmentos[m];
            const float d = static_cast<float>(s) / 10.0f;
            switch (u) {
            case 0:
                somarAoMenosZero(membro->arcangle, d);
                break;
            case 1:
                somarAoMenosUm(membro->length, s);
                break;
            case 2:
                somarAoMenosUm(membro->mass, s);
                break;
            case 3:
                somarAoMenosZero(membro->angle, d);
                break;
            case 4:
                somarAoMenosZero(membro->forces[0], d);
                break;
            default:
                somarAoMenosZero(membro->forces[1], d);
                break;
            }
            break;
        }
        }
        // Reuses g to pick the component, without a further draw: a g of 5 changes the third. The
        // head takes the drift whenever no existing limb was picked.
        derivarCor(membro ? membro->color[g % 3] : headcolor[g % 3], s);
    }
}
