#include "tick_referencia.h"

#include "core/biota.h"

#include "core/conversao.h"
#include "core/geometria.h"
#include "core/mundo.h"
#include "core/sorteio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

constexpr float doisPi = 6.2831855f;
constexpr float pi = 3.1415927f;

// One turn added or taken away. A limb whose force, mass and length make it swing more than
// a turn per step (a light limb grown by mutation), or a body spun by more than a turn, would
// otherwise drift out of the turn for good and lose its precision; only then is the whole
// remainder taken, which leaves sine and cosine as they were.
void envolver(float &a)
{
    if (a < 0.0f)
        a += doisPi;
    else if (a >= doisPi)
        a -= doisPi;
    if (a < 0.0f || a >= doisPi) {
        a = std::fmod(a, doisPi);
        if (a < 0.0f)
            a += doisPi;
        if (a >= doisPi)
            a = 0.0f;
    }
}

// Foot of the perpendicular from p on the line through a and b; a itself for a point wall.
Vetor projetar(Vetor p, Vetor a, Vetor b)
{
    const float ux = b.x - a.x;
    const float uy = b.y - a.y;
    const float l = std::sqrt(ux * ux + uy * uy);
    if (l == 0.0f)
        return a;
    const Vetor u(ux / l, uy / l);
    const float t = (p.x - a.x) * u.x + (p.y - a.y) * u.y;
    return Vetor(a.x + t * u.x, a.y + t * u.y);
}

// Keeps one coordinate between the border clamps. In a world too small for the creature's
// reach the two clamps cross; both then collapse onto the middle of the world, so the
// creature rests there instead of jumping from one clamp to the other every step.
bool naBorda(float &x, float &v, double alcance, std::uint32_t lado)
{
    double menor = alcance;
    double maior = static_cast<double>(lado) - alcance;
    if (maior < menor)
        menor = maior = static_cast<double>(lado) / 2.0;
    if (!(x >= menor)) {  // an undefined coordinate is brought back in as well
        x = static_cast<float>(menor);
    } else if (x > maior) {
        x = static_cast<float>(maior);
    } else {
        return false;
    }
    v = -v;
    return true;
}

// The collision exchange gives back more than it takes (a factor of 1.5 on each side), so
// creatures kept in contact in a crowded world speed each other up without bound. A speed that
// has run past the largest real, or become undefined on the way, stops instead of poisoning the
// creature's position; every finite speed is kept as it is.
void firmar(Vetor &v)
{
    if (!std::isfinite(v.x))
        v.x = 0.0f;
    if (!std::isfinite(v.y))
        v.y = 0.0f;
}

// Component of v along the unit direction u whose angle is phi.
Vetor componente(Vetor v, Vetor u, float phi)
{
    if (v.x == 0.0f && v.y == 0.0f)
        return Vetor();
    const float m = std::sqrt(v.x * v.x + v.y * v.y) * calculo::cosseno(phi - calculo::arcoTangente2(v.y, v.x));
    return Vetor(m * u.x, m * u.y);
}

// Integer mass quotient of the collision exchange; a divisor of 0 counts as 1.
float quociente(int a, int b)
{
    const std::int64_t d = b == 0 ? 1 : b;
    return static_cast<float>(static_cast<std::int64_t>(a) / d);
}

bool ladoPositivo(Vetor a, Vetor b, Vetor x)
{
    return Biota::orientacao(a, b, x) > 0.0f;
}

}  // namespace

Biota::Resultado passoReferencia(Biota &b, ListaBiotas::iterator outros)
{
    Mundo &w = *b.mundo;
    const float h = static_cast<float>(b.headmass);
    const double alcance = static_cast<double>(b.headmass) + 8.0;
    const float c = b.colisionturnangle;
    float a = b.anglecicle;
    float e = b.energy;
    float omega = b.angularvelocity;
    // The phases must stay parallel to the limbs, whoever last changed the limbs.
    b.angleposition.resize(b.segmentos.size(), 0.0f);

    // 1: the strokes of the limbs.
    Vetor f;
    float tau = 0.0f;
    std::uint32_t massa = static_cast<std::uint32_t>(b.headmass);
    for (std::size_t i = 0; i < b.segmentos.size(); ++i) {
        const Segmento &s = b.segmentos[i];
        float p = b.angleposition[i];
        // A limb without mass or length pushes nothing, so it does not swing either.
        if (s.mass != 0 && s.length != 0) {
            const float forca = calculo::cosseno(p) < 0.0f ? s.forces[0] : s.forces[1];
            p += forca / static_cast<float>(s.mass) / static_cast<float>(s.length);
        }
        envolver(p);
        b.angleposition[i] = p;
        const bool primeira = calculo::cosseno(p) < 0.0f;
        const float forca = primeira ? s.forces[0] : s.forces[1];
        const float sinal = primeira ? 1.0f : -1.0f;
        const float seno = calculo::seno(p);
        const float t = (1.5f - std::fabs(seno)) * static_cast<float>(s.length) *
                        static_cast<float>(s.mass) * forca * 0.0006f * s.arcangle;
        const float theta =
            a + pi + s.angle + 0.0078125f * forca * s.arcangle + 0.5f * s.arcangle * seno;
        tau += sinal * t;
        e -= t * forca * 0.0004f;
        massa += static_cast<std::uint32_t>(s.mass);
        f.x += t * calculo::cosseno(theta);
        f.y += t * calculo::seno(theta);
    }

    // 2: motion, drag and age. A body without mass reacts like the lightest one.
    const float m = static_cast<float>(massa == 0 ? 1u : massa);
    b.velocity.x += f.x / m;
    b.velocity.y += f.y / m;
    omega += tau / (6.0f * m);
    b.position.x += b.velocity.x;
    b.position.y += b.velocity.y;
    a += omega;
    b.velocity.x *= 0.9f;
    b.velocity.y *= 0.9f;
    ++b.age;
    e -= static_cast<float>(b.age) * 0.0001f;
    omega = 0.8f * omega;

    // 3: the world's borders.
    if (naBorda(b.position.x, b.velocity.x, alcance, w.width))
        omega += c;
    if (naBorda(b.position.y, b.velocity.y, alcance, w.height))
        omega += c;

    // 4: the walls.
    const float raio = static_cast<float>(alcance);
    for (const Parede &parede : w.walls) {
        const Vetor k = pontoNaParede(projetar(b.position, parede.p1, parede.p2), parede.p1, parede.p2);
        const float d = distancia(b.position, k);
        if (!(d <= raio))
            continue;
        const float dx = b.position.x - k.x;
        const float dy = b.position.y - k.y;
        const float phi = (dx == 0.0f && dy == 0.0f) ? 0.0f : calculo::arcoTangente2(dy, dx);
        b.position.x += (raio - d) * calculo::cosseno(phi);
        b.position.y += (raio - d) * calculo::seno(phi);
        const float dn = distancia(b.position, k);
        // Pushed out by nothing (a reach of 0): the normal is the push's direction.
        const Vetor n = dn == 0.0f ? Vetor(calculo::cosseno(phi), calculo::seno(phi))
                                   : Vetor((b.position.x - k.x) / dn, (b.position.y - k.y) / dn);
        const Vetor q(b.position.x + b.velocity.x, b.position.y + b.velocity.y);
        const Vetor kq = projetar(q, parede.p1, parede.p2);
        const float kk = 2.0f * (dn - distancia(q, kq));
        b.velocity.x += kk * n.x;
        b.velocity.y += kk * n.y;
        omega += c;
    }

    // 5: the creatures after this one in the world's list.
    for (auto it = outros; it != w.biots.end(); ++it) {
        Biota &o = *it;
        const float d = distancia(b.position, o.position);
        const float r =
            static_cast<float>(static_cast<std::int64_t>(b.headmass) + o.headmass);
        if (!(d <= r))
            continue;
        if (d > 0.0f) {
            const float meio = (d - r) / 2.0f;
            const Vetor u((b.position.x - o.position.x) / d, (b.position.y - o.position.y) / d);
            b.position.x -= meio * u.x;
            b.position.y -= meio * u.y;
            const float d1 = distancia(b.position, o.position);
            const Vetor u1 = d1 == 0.0f ? u
                                        : Vetor((b.position.x - o.position.x) / d1,
                                                (b.position.y - o.position.y) / d1);
            o.position.x += meio * u1.x;
            o.position.y += meio * u1.y;

            const float d2 = distancia(b.position, o.position);
            const float lx = b.position.x - o.position.x;
            const float ly = b.position.y - o.position.y;
            const Vetor u2 = d2 == 0.0f ? u1 : Vetor(lx / d2, ly / d2);
            const float phi = calculo::arcoTangente2(ly, lx);
            Vetor ca = componente(b.velocity, u2, phi);
            Vetor cb = componente(o.velocity, u2, phi);
            const float k1 = quociente(b.headmass, o.headmass);
            const float k2 = quociente(o.headmass, b.headmass);
            ca = Vetor(ca.x * k1, ca.y * k1);
            cb = Vetor(cb.x * k2, cb.y * k2);
            b.velocity.x -= 1.5f * ca.x;
            b.velocity.y -= 1.5f * ca.y;
            o.velocity.x -= 1.5f * cb.x;
            o.velocity.y -= 1.5f * cb.y;
            o.velocity.x += 1.5f * ca.x;
            o.velocity.y += 1.5f * ca.y;
            b.velocity.x += 1.5f * cb.x;
            b.velocity.y += 1.5f * cb.y;
            firmar(b.velocity);
            firmar(o.velocity);
        }
        const float meu = omega;
        omega = -o.angularvelocity;
        o.angularvelocity = -meu;
    }

    // 6: eat the first grain within reach, steer towards the nearest one in sight.
    std::uint32_t melhor = w.width;
    bool alvo = false;
    float t = 0.0f;
    const std::int64_t boca = static_cast<std::int64_t>(b.headmass) + 6;
    const float vista = 16.0f * h;
    for (auto g = w.grains.begin(); g != w.grains.end(); ++g) {
        const std::uint32_t dist = naturalTruncado(distancia(*g, b.position));
        if (static_cast<std::int64_t>(dist) <= boca) {
            w.removeGrain(g);
            e += static_cast<float>(w.grainenergy);
            break;
        }
        if (dist < melhor && static_cast<float>(dist) <= vista) {
            const Vetor gr = *g;
            const bool bloqueado = std::any_of(w.walls.begin(), w.walls.end(), [&](const Parede &p) {
                return ladoPositivo(p.p1, p.p2, gr) != ladoPositivo(p.p1, p.p2, b.position) &&
                       ladoPositivo(gr, b.position, p.p1) != ladoPositivo(gr, b.position, p.p2);
            });
            if (!bloqueado) {
                melhor = dist;
                alvo = true;
                t = calculo::arcoTangente2(gr.y - b.position.y, gr.x - b.position.x);
            }
        }
    }

    // 7: heading, steering and what steering costs.
    envolver(a);
    b.anglecicle = a;
    if (alvo) {
        envolver(t);
        const float delta = a - t;
        if (delta > -pi && delta < pi) {
            if (std::fabs(delta) < 0.06f)
                omega -= delta;
            else if (a > t)
                omega -= 0.06f;
            else
                omega += 0.06f;
        } else if (a > t) {
            omega += std::min(doisPi - delta, 0.06f);
        } else {
            omega -= std::min(doisPi + delta, 0.06f);
        }
        e -= 0.06f * h * omega / 0.7853982f;
    }
    if (omega < -doisPi)
        omega += doisPi;
    else if (omega > doisPi)
        omega -= doisPi;
    b.angularvelocity = omega;
    b.energy = e;
    firmar(b.velocity);

    // 8: the outcome.
    if (e < 0.0f)
        return Biota::Morrer;
    if (e <= static_cast<float>(b.reproductionthreshold))
        return Biota::Viver;
    return Biota::Reproduzir;
}


namespace {

// 14 units inside the border on an axis, or the middle of an axis too short for that margin.
float coordenadaDeGraoReferencia(std::uint32_t lado)
{
    const unsigned r = sortear(lado > 28 ? lado - 28 : 0);
    return static_cast<float>(lado > 28 ? 14 + r : lado / 2);
}

void graoAleatorioReferencia(Mundo &w)
{
    const float y = coordenadaDeGraoReferencia(w.height);
    const float x = coordenadaDeGraoReferencia(w.width);
    w.addGrain(Vetor(x, y));
}

}  // namespace


void tickReferencia(Mundo &w)
{
    float soma = 0.0f;
    auto anterior = w.biots.before_begin();
    for (auto atual = w.biots.begin(); atual != w.biots.end();) {
        Biota &p = *atual;
        soma += p.energy;
        switch (passoReferencia(p, std::next(atual))) {
        case Biota::Morrer:
            if (w.selectedbiot == &p)
                w.selectedbiot = nullptr;
            ++w.deaths;
            w.filogenia.terminar(p, w.cicles + 1, Filogenia::Fim::Morreu);
            w.evolucao.terminar(p, w.cicles + 1);
            atual = w.biots.erase_after(anterior);
            --w.biotcount;
            break;
        case Biota::Reproduzir:
            // The offspring goes to the front; the nodes already walked keep their places.
            w.nascer(p.gerarFilho(), p);
            ++w.borns;
            anterior = atual++;
            break;
        default:
            anterior = atual++;
            break;
        }
    }

    ++w.cicles;

    if (w.graincount > (w.energyceil + w.grainenergy) / 2u) {
        w.removeOldestGrain();
        graoAleatorioReferencia(w);
    }

    const double total = static_cast<double>(w.graincount * w.grainenergy) + static_cast<double>(soma);
    if (total > static_cast<double>(w.energyceil + w.grainenergy))
        w.removeOldestGrain();
    else if (total < static_cast<double>(w.energyceil - w.grainenergy))
        graoAleatorioReferencia(w);
}
