/*
 * Makes creatures, empty, random or copied, and answers small requests on their place and speed.
 * The fresh ones made here take the next number of one counter shared by the whole process, while
 * a copy keeps its source's lineage and leaves the counter alone. Both copy operations go through
 * copiar, so a new member must be added there or copies lose it.
 */
#include "core/biota.h"

#include "core/mundo.h"
#include "core/sorteio.h"

#include <cmath>

namespace {

std::uint32_t contadorLinhagens = 0;

std::uint32_t novaLinhagem()
{
    return contadorLinhagens++;
}

float sortearFracao(float escala)
{
    return static_cast<float>(sortear(1000)) * escala / 1000.0f;
}

}  // namespace

std::uint32_t Biota::linhagensCriadas()
{
    return contadorLinhagens;
}

void Biota::definirLinhagensCriadas(std::uint32_t n)
{
    contadorLinhagens = n;
}

Biota::Biota() : lineage(novaLinhagem()), generation(1) {}

// The genes depend on the order of the sortear calls: moving, adding or dropping one changes what
// the later ones receive.
Biota::Biota(Mundo *w) : lineage(novaLinhagem())
{
    const unsigned n = sortear(8) + 1;
    for (int &c : headcolor)
        c = static_cast<int>(sortear(255));
    energydistribution = static_cast<float>(sortear(70) + 10) / 100.0f;
    reproductionthreshold = static_cast<int>(w->grainenergy);
    headmass = static_cast<int>(sortear(10)) + 6;
    reproductionangle = sortearFracao(6.2831855f) - 3.1415927f;
    colisionturnangle =
        static_cast<float>(sortear(1000)) * 1.5707964f / 200000.0f - 0.03926991f;

    segmentos.resize(n);
    for (Segmento &s : segmentos) {
        s.arcangle = sortearFracao(0.7853982f);
        s.mass = static_cast<int>(sortear(12)) + 2;
        s.length = static_cast<int>(sortear(20)) + 10;
        s.angle = sortearFracao(3.926991f) + 0.3926991f;
        for (int &c : s.color)
            c = static_cast<int>(sortear(256));
        s.forces[0] = static_cast<float>(sortear(95) + 5);
        s.forces[1] = static_cast<float>(sortear(95) + 5);
    }
    angleposition.assign(n, 0.0f);

    // Starts exactly at the threshold; passo asks for reproduction only above it, so this creature
    // has to gain energy first.
    energy = static_cast<float>(reproductionthreshold);
    age = 0;
    generation = 1;
    position.y = static_cast<float>(sortear(w->height));
    position.x = static_cast<float>(sortear(w->width));
    anglecicle = sortearFracao(6.2831855f);
    offsprings = 0;
    mundo = w;
}

Biota::Biota(const Biota &outro)
{
    copiar(outro);
}

Biota &Biota::operator=(const Biota &outro)
{
    // Copying onto itself would set the phases back to 0.
    if (this != &outro)
        copiar(outro);
    return *this;
}

void Biota::copiar(const Biota &outro)
{
    lineage = outro.lineage;
    id = outro.id;
    segmentos = outro.segmentos;
    for (int i = 0; i < 3; ++i)
        headcolor[i] = outro.headcolor[i];
    headmass = outro.headmass;
    reproductionthreshold = outro.reproductionthreshold;
    energydistribution = outro.energydistribution;
    reproductionangle = outro.reproductionangle;
    colisionturnangle = outro.colisionturnangle;
    // fasesVistas is not copied: bracarTodas checks its records against the phase and genes and
    // works stale ones out again.
    angleposition.assign(outro.segmentos.size(), 0.0f);
    position = outro.position;
    velocity = outro.velocity;
    angularvelocity = outro.angularvelocity;
    anglecicle = outro.anglecicle;
    energy = outro.energy;
    age = outro.age;
    generation = outro.generation;
    offsprings = outro.offsprings;
    mundo = outro.mundo;
}

bool Biota::contem(float x, float y) const
{
    const float dx = x - position.x;
    const float dy = y - position.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // A disc of twice headmass, edge included: a headmass of 6 reaches 12 units.
    return d <= 2.0f * static_cast<float>(headmass);
}

Vetor Biota::empurrar(float dx, float dy)
{
    velocity.x += dx;
    velocity.y += dy;
    return velocity;
}
