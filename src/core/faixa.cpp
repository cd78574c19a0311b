/*
 * Brings a creature's values into the ranges the simulation works with, and tells which ones were
 * outside. The small functions each map one value to an allowed one; ajustar applies them field by
 * field through pelo, which notes the names of changed fields. foraDaFaixa runs the same pass on a
 * copy, so checking and correcting cannot disagree.
 */
#include "core/faixa.h"

#include "core/biota.h"
#include "core/limites.h"
#include "core/mundo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace faixa {

int tamanho(int v)
{
    return std::clamp(v, menorTamanho, maiorTamanho);
}

// NaN is handled first because std::clamp would hand it back unchanged; infinities go to the
// nearer end.
float amplitude(float v)
{
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, maiorAmplitude);
}

float forca(float v)
{
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, maiorForca);
}

float giro(float v)
{
    return std::isnan(v) ? 0.0f : std::clamp(v, -maiorGiro, maiorGiro);
}

// Grows with the number of walls: 128 with none, 224 with three.
float maiorVelocidadeAngular(std::size_t paredes)
{
    return float(128.0 + 32.0 * double(paredes));
}

float velocidadeAngular(float v, std::size_t paredes)
{
    const float maior = maiorVelocidadeAngular(paredes);
    return std::isnan(v) ? 0.0f : std::clamp(v, -maior, maior);
}

float distribuicao(float v)
{
    return std::isnan(v) ? distribuicaoMinima : std::clamp(v, distribuicaoMinima, distribuicaoMaxima);
}

// Unlike the clamping functions, this turns infinities into 0 too.
float finito(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}

// With a threshold of 1000, clamped head mass 10, clamped distribution 0.5, grain energy 1000, no
// mutation and no walls, the gain is about 1097.8 and the limit about 2100.9.
float energiaMaxima(int reproductionthreshold, int headmass, float energydistribution,
                    std::uint32_t grainenergy, std::uint32_t mutationintensity, std::size_t paredes)
{
    // What steering costs or gives for each unit of head mass and of spin.
    constexpr double direcao = 0.06 / 0.7853982;
    const double passes = double(std::min(mutationintensity, intensidadeMaxima));
    // A mutation pass can raise the threshold or the head mass by at most 1, so the number of
    // passes is added to both.
    const double limiar = double(std::max(reproductionthreshold, 0)) + passes;
    const double cabeca = double(tamanho(headmass)) + passes;
    const double ganho =
        std::max(double(grainenergy), 1000.0) + direcao * cabeca * double(maiorVelocidadeAngular(paredes));
    const double d = double(distribuicao(energydistribution));
    // Takes the larger share of a split, whichever side gets it: 0.2 and 0.8 both give a factor m
    // / (1 - m) of 4. The cap at 0.99 keeps the divisor away from zero.
    const double m = std::min(std::max(d, 1.0 - d), 0.99);
    return float(1.001 * (limiar + ganho * m / (1.0 - m)) + 1.0);
}

float energiaMaxima(const Biota &b, std::size_t paredes)
{
    // Without a world, the gain still has its floor of 1000.
    return energiaMaxima(b.reproductionthreshold, b.headmass, b.energydistribution,
                         b.mundo ? b.mundo->grainenergy : 0, b.mundo ? b.mundo->mutationintensity : 0,
                         paredes);
}

// maxima must be neither negative nor NaN, since std::clamp needs its bounds in order.
float energia(float v, float maxima)
{
    return std::isnan(v) ? 0.0f : std::clamp(v, -maxima, maxima);
}

std::size_t paredes(const Mundo *w)
{
    return w ? static_cast<std::size_t>(std::distance(w->walls.begin(), w->walls.end())) : 0;
}

namespace {

// Sets v to what its function gives and notes the name when that differs, bit for bit.
template <class T, class F>
void pelo(T &v, F funcao, const char *nome, std::vector<const char *> &mudados)
{
    const T novo = funcao(v);
    if (std::memcmp(&novo, &v, sizeof v) != 0) {
        v = novo;
        if (std::find(mudados.begin(), mudados.end(), nome) == mudados.end())
            mudados.push_back(nome);
    }
}

}  // namespace

// Returns the names in the order of the checks, each pointing to a string literal, so they outlive
// the creature.
std::vector<const char *> ajustar(Biota &b, std::size_t paredes)
{
    std::vector<const char *> m;
    pelo(b.headmass, tamanho, "headmass", m);
    pelo(b.energydistribution, distribuicao, "energydistribution", m);
    pelo(b.reproductionangle, finito, "reproductionangle", m);
    pelo(b.colisionturnangle, giro, "colisionturnangle", m);
    pelo(b.position.x, finito, "position", m);
    pelo(b.position.y, finito, "position", m);
    pelo(b.velocity.x, finito, "velocity", m);
    pelo(b.velocity.y, finito, "velocity", m);
    pelo(
        b.angularvelocity, [paredes](float v) { return velocidadeAngular(v, paredes); }, "angularvelocity", m);
    pelo(b.anglecicle, finito, "anglecicle", m);
    // Depends on the threshold, head mass and distribution, so it is taken after the latter two
    // are corrected.
    const float maxima = energiaMaxima(b, paredes);
    pelo(b.energy, [maxima](float e) { return energia(e, maxima); }, "energy", m);
    for (Segmento &s : b.segmentos) {
        pelo(s.mass, tamanho, "mass", m);
        pelo(s.length, tamanho, "length", m);
        pelo(s.arcangle, amplitude, "arcangle", m);
        pelo(s.angle, finito, "angle", m);
        pelo(s.forces[0], forca, "forces", m);
        pelo(s.forces[1], forca, "forces", m);
    }
    for (float &p : b.angleposition)
        pelo(p, finito, "angleposition", m);
    return m;
}

const char *foraDaFaixa(const Biota &b, std::size_t paredes)
{
    Biota copia(b);
    // Without this, a phase out of range in b would go unnoticed.
    copia.angleposition = b.angleposition;  // a copy starts its phases at 0
    const std::vector<const char *> m = ajustar(copia, paredes);
    return m.empty() ? nullptr : m.front();
}

}  // namespace faixa
