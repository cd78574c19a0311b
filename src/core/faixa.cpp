#include "core/faixa.h"

#include "core/biota.h"
#include "core/limites.h"
#include "core/mundo.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace faixa {

int tamanho(int v)
{
    return std::clamp(v, menorTamanho, maiorTamanho);
}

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

float velocidadeAngular(float v)
{
    return std::isnan(v) ? 0.0f : std::clamp(v, -maiorVelocidadeAngular, maiorVelocidadeAngular);
}

float distribuicao(float v)
{
    return std::isnan(v) ? distribuicaoMinima : std::clamp(v, distribuicaoMinima, distribuicaoMaxima);
}

float finito(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}

float energiaMaxima(int reproductionthreshold, int headmass, std::uint32_t grainenergy)
{
    const double grao = std::max(double(grainenergy), 1000.0);
    return float(double(std::max(reproductionthreshold, 0)) + 100.0 * (grao + std::fabs(double(headmass))) + 1.0);
}

float energiaMaxima(const Biota &b)
{
    return energiaMaxima(b.reproductionthreshold, b.headmass, b.mundo ? b.mundo->grainenergy : 0);
}

float energia(float v, float maxima)
{
    return std::isnan(v) ? 0.0f : std::clamp(v, -maxima, maxima);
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

std::vector<const char *> ajustar(Biota &b)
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
    pelo(b.angularvelocity, velocidadeAngular, "angularvelocity", m);
    pelo(b.anglecicle, finito, "anglecicle", m);
    const float maxima = energiaMaxima(b);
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

const char *foraDaFaixa(const Biota &b)
{
    Biota copia(b);
    copia.angleposition = b.angleposition;  // a copy starts its phases at 0
    const std::vector<const char *> m = ajustar(copia);
    return m.empty() ? nullptr : m.front();
}

}  // namespace faixa
