#include "core/biota.h"

#include "core/conversao.h"
#include "core/geometria.h"
#include "core/indicetick.h"
#include "core/mundo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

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

// Step 4 with one wall: the push out of the wall and the bounce.
struct ContatoParede {
    Biota &b;
    float raio;
    float c;
    float &omega;

    Vetor posicao() const { return b.position; }

    void operator()(const Parede &parede) const
    {
        Vetor &position = b.position;
        Vetor &velocity = b.velocity;
        const Vetor k = pontoNaParede(projetar(position, parede.p1, parede.p2), parede.p1, parede.p2);
        const float d = distancia(position, k);
        if (!(d <= raio))
            return;
        const float dx = position.x - k.x;
        const float dy = position.y - k.y;
        const float phi = (dx == 0.0f && dy == 0.0f) ? 0.0f : calculo::arcoTangente2(dy, dx);
        position.x += (raio - d) * calculo::cosseno(phi);
        position.y += (raio - d) * calculo::seno(phi);
        const float dn = distancia(position, k);
        // Pushed out by nothing (a reach of 0): the normal is the push's direction.
        const Vetor n = dn == 0.0f ? Vetor(calculo::cosseno(phi), calculo::seno(phi))
                                   : Vetor((position.x - k.x) / dn, (position.y - k.y) / dn);
        const Vetor q(position.x + velocity.x, position.y + velocity.y);
        const Vetor kq = projetar(q, parede.p1, parede.p2);
        const float kk = 2.0f * (dn - distancia(q, kq));
        velocity.x += kk * n.x;
        velocity.y += kk * n.y;
        omega += c;
    }
};

std::uint32_t bitsDe(float v)
{
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// The sines and cosines of n angles, angulo(i) giving angle i and guardar(i, s, c) taking its
// results. The C library's sincosf takes a branch on whether the quarter turn nearest its angle
// is odd or even, which from one limb to the next the processor can only guess, and wrongly
// half the time; the even ones taken first and then the odd ones, it goes the same way many
// times in a row. Each result is sincosf's own, so the order of the calls changes nothing else.
// The program's own maths has no such branch on its common path: it takes them in order.
template <class Angulo, class Guardar>
void senosCossenos(std::size_t n, Angulo angulo, Guardar guardar)
{
    if (calculo::portatilEscolhido) {  // no branch on the quarter turn to keep in line
        for (std::size_t i = 0; i < n; ++i) {
            float seno, cosseno;
            portatil::senoCosseno(angulo(i), seno, cosseno);
            guardar(i, seno, cosseno);
        }
        return;
    }
    thread_local std::vector<std::uint32_t> pares, impares;
    pares.resize(n);
    impares.resize(n);
    std::size_t np = 0, ni = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float x = angulo(i);
        // A huge angle or NaN is not converted (sincosf reduces it another way anyway).
        const float limitado = std::fabs(x) < 120.0f ? x : 0.0f;
        const std::size_t impar = static_cast<std::size_t>(static_cast<int>(limitado * 0.63661977f + 80.5f) & 1);
        pares[np] = static_cast<std::uint32_t>(i);
        impares[ni] = static_cast<std::uint32_t>(i);
        np += 1 - impar;
        ni += impar;
    }
    const auto calcular = [&](const std::uint32_t *ordem, std::size_t quantos) {
        for (std::size_t k = 0; k < quantos; ++k) {
            float seno, cosseno;
            ::sincosf(angulo(ordem[k]), &seno, &cosseno);  // the C library's: the choice is made above
            guardar(ordem[k], seno, cosseno);
        }
    };
    calcular(pares.data(), np);
    calcular(impares.data(), ni);
}

// Asks the memory for the lines of the bytes from p on: a hint, harmless wherever it points.
void pedirLinhas(const void *p, std::size_t bytes)
{
    constexpr std::size_t linha = 64;
    const std::uintptr_t inicio = reinterpret_cast<std::uintptr_t>(p) & ~(linha - 1);
    const std::uintptr_t fim = reinterpret_cast<std::uintptr_t>(p) + bytes;
    for (std::uintptr_t a = inicio; a < fim; a += linha)
        __builtin_prefetch(reinterpret_cast<const void *>(a));
}

}  // namespace

Biota::Resultado Biota::passo(ListaBiotas::iterator outros)
{
    IndiceTick indice;
    indice.montar(*mundo, *this, outros);
    return passo(indice, 0);
}

// The contact of colidir once o is within reach: d is the distance, r the two heads.
bool Biota::tocar(Biota &o, float d, float r, float &omega)
{
    if (d > 0.0f) {
        const float meio = (d - r) / 2.0f;
        const Vetor u((position.x - o.position.x) / d, (position.y - o.position.y) / d);
        position.x -= meio * u.x;
        position.y -= meio * u.y;
        const float d1 = distancia(position, o.position);
        const Vetor u1 = d1 == 0.0f ? u
                                    : Vetor((position.x - o.position.x) / d1,
                                            (position.y - o.position.y) / d1);
        o.position.x += meio * u1.x;
        o.position.y += meio * u1.y;

        const float d2 = distancia(position, o.position);
        const float lx = position.x - o.position.x;
        const float ly = position.y - o.position.y;
        const Vetor u2 = d2 == 0.0f ? u1 : Vetor(lx / d2, ly / d2);
        const float phi = calculo::arcoTangente2(ly, lx);
        Vetor ca = componente(velocity, u2, phi);
        Vetor cb = componente(o.velocity, u2, phi);
        const float k1 = quociente(headmass, o.headmass);
        const float k2 = quociente(o.headmass, headmass);
        ca = Vetor(ca.x * k1, ca.y * k1);
        cb = Vetor(cb.x * k2, cb.y * k2);
        velocity.x -= 1.5f * ca.x;
        velocity.y -= 1.5f * ca.y;
        o.velocity.x -= 1.5f * cb.x;
        o.velocity.y -= 1.5f * cb.y;
        o.velocity.x += 1.5f * ca.x;
        o.velocity.y += 1.5f * ca.y;
        velocity.x += 1.5f * cb.x;
        velocity.y += 1.5f * cb.y;
        firmar(velocity);
        firmar(o.velocity);
    }
    const float meu = omega;
    omega = -o.angularvelocity;
    o.angularvelocity = -meu;
    return d > 0.0f;
}

void Biota::bracarTodas(Biota *const *biotas, std::size_t n, Bracadas *bracadas, bool pedir)
{
    struct Membro {
        const Segmento *segmento;
        FaseVista *vista;
        float a, p, seno, cosseno, forca, sinal, t, theta, senoTheta, cossenoTheta;
    };
    thread_local std::vector<Membro> membros;
    // The creatures of a big world lie scattered in memory, each with its limbs apart from it: a
    // creature's lines are asked for some creatures ahead, its limbs' once its own have come, so
    // that they arrive while the creatures before it are being read.
    constexpr std::size_t adiante = 16;
    const auto pedirBiota = [&](std::size_t j) {
        const Biota *b = biotas[j];
        pedirLinhas(b, static_cast<std::size_t>(reinterpret_cast<const char *>(&b->lineage) -
                                                reinterpret_cast<const char *>(b)));
    };
    const auto pedirMembros = [&](std::size_t j) {
        const Biota &b = *biotas[j];
        pedirLinhas(b.segmentos.data(), b.segmentos.size() * sizeof(Segmento));
        pedirLinhas(b.fasesVistas.data(), b.fasesVistas.size() * sizeof(FaseVista));
        pedirLinhas(b.angleposition.data(), b.angleposition.size() * sizeof(float));
    };
    std::size_t total = 0;
    const auto ajustar = [&](auto comPedidos) {
        constexpr bool pedindo = decltype(comPedidos)::value;
        if constexpr (pedindo)
            for (std::size_t j = 0; j < std::min(n, adiante); ++j)
                pedirBiota(j);
        for (std::size_t j = 0; j < n; ++j) {
            if constexpr (pedindo) {
                if (j + adiante < n)
                    pedirBiota(j + adiante);
                if (j + adiante / 2 < n)
                    pedirMembros(j + adiante / 2);
            }
            Biota &b = *biotas[j];
            // The phases must stay parallel to the limbs, whoever last changed the limbs.
            b.angleposition.resize(b.segmentos.size(), 0.0f);
            b.fasesVistas.resize(b.segmentos.size());
            total += b.segmentos.size();
        }
    };
    if (pedir)
        ajustar(std::true_type{});
    else
        ajustar(std::false_type{});
    membros.resize(total);
    Membro *const todos = membros.data();
    Membro *const fim = todos + total;

    // Each limb's phase advanced with the force of its current half-cycle, and wrapped. The
    // loops read the sizes and arrays once per creature, as the stores they make could otherwise
    // be taken to change them, and the later ones run over all the limbs at once: the end of a
    // creature's limbs is a branch the processor guesses wrong, once per loop. Selections are
    // indices, for the same reason.
    // The choice of maths, read once: the stores below could otherwise be taken to change it.
    const bool proprio = calculo::portatilEscolhido;
    Membro *m = todos;
    for (std::size_t j = 0; j < n; ++j) {
        Biota &b = *biotas[j];
        const Segmento *const segmentos = b.segmentos.data();
        FaseVista *const vistas = b.fasesVistas.data();
        float *const fases = b.angleposition.data();
        const float a = b.anglecicle;
        const std::size_t k = b.segmentos.size();
        for (std::size_t i = 0; i < k; ++i, ++m) {
            const Segmento &s = segmentos[i];
            FaseVista &vista = vistas[i];
            float p = fases[i];
            if (s.mass != 0 && s.length != 0) {
                const bool negativo =
                    vista.valida && vista.bits == bitsDe(p) ? vista.cossenoNegativo
                    : (proprio ? portatil::cosseno(p) : std::cos(p)) < 0.0f;
                std::uint64_t forcas;
                std::memcpy(&forcas, s.forces, sizeof forcas);
                if (forcas != vista.forcas || s.mass != vista.massa || s.length != vista.comprimento) {
                    for (int f = 0; f < 2; ++f)
                        vista.avancos[f] = s.forces[f] / static_cast<float>(s.mass) / static_cast<float>(s.length);
                    vista.forcas = forcas;
                    vista.massa = s.mass;
                    vista.comprimento = s.length;
                }
                p += vista.avancos[negativo ? 0 : 1];
            }
            envolver(p);
            fases[i] = p;
            m->segmento = &s;
            m->vista = &vista;
            m->a = a;
            m->p = p;
        }
    }
    senosCossenos(
        total, [&](std::size_t i) { return todos[i].p; },
        [&](std::size_t i, float seno, float cosseno) {
            todos[i].seno = seno;
            todos[i].cosseno = cosseno;
        });
    // Each stroke's strength and direction.
    static constexpr float sinais[2] = {1.0f, -1.0f};
    for (m = todos; m != fim; ++m) {
        const Segmento &s = *m->segmento;
        const bool primeira = m->cosseno < 0.0f;
        FaseVista &vista = *m->vista;
        vista.bits = bitsDe(m->p);
        vista.valida = true;
        vista.cossenoNegativo = primeira;
        const int lado = primeira ? 0 : 1;
        m->forca = s.forces[lado];
        m->sinal = sinais[lado];
        m->t = (1.5f - std::fabs(m->seno)) * static_cast<float>(s.length) * static_cast<float>(s.mass) *
               m->forca * 0.0006f * s.arcangle;
        m->theta = m->a + pi + s.angle + 0.0078125f * m->forca * s.arcangle + 0.5f * s.arcangle * m->seno;
    }
    senosCossenos(
        total, [&](std::size_t i) { return todos[i].theta; },
        [&](std::size_t i, float seno, float cosseno) {
            todos[i].senoTheta = seno;
            todos[i].cossenoTheta = cosseno;
        });
    // The sums, limb after limb in each creature's order.
    m = todos;
    for (std::size_t j = 0; j < n; ++j) {
        const Biota &b = *biotas[j];
        const std::size_t k = b.segmentos.size();
        Bracadas r;
        r.e = b.energy;
        r.massa = static_cast<std::uint32_t>(b.headmass);
        for (std::size_t i = 0; i < k; ++i, ++m) {
            r.tau += m->sinal * m->t;
            r.e -= m->t * m->forca * 0.0004f;
            r.massa += static_cast<std::uint32_t>(m->segmento->mass);
            r.f.x += m->t * m->cossenoTheta;
            r.f.y += m->t * m->senoTheta;
        }
        bracadas[j] = r;
    }
}

Biota::Resultado Biota::passo(IndiceTick &indice, std::size_t i)
{
    indice.iniciarPasso(i);
    Mundo &w = *mundo;
    const float h = static_cast<float>(headmass);
    const double alcance = static_cast<double>(headmass) + 8.0;
    const float c = colisionturnangle;
    float a = anglecicle;
    float omega = angularvelocity;

    // 1: the strokes of the limbs, taken when the tick began.
    const Bracadas &bracadas = indice.bracadas(i);
    const Vetor f = bracadas.f;
    const float tau = bracadas.tau;
    float e = bracadas.e;
    const std::uint32_t massa = bracadas.massa;

    // 2: motion, drag and age. A body without mass reacts like the lightest one.
    const float m = static_cast<float>(massa == 0 ? 1u : massa);
    velocity.x += f.x / m;
    velocity.y += f.y / m;
    omega += tau / (6.0f * m);
    position.x += velocity.x;
    position.y += velocity.y;
    a += omega;
    velocity.x *= 0.9f;
    velocity.y *= 0.9f;
    ++age;
    e -= static_cast<float>(age) * 0.0001f;
    omega = 0.8f * omega;

    // 3: the world's borders.
    if (naBorda(position.x, velocity.x, alcance, w.width))
        omega += c;
    if (naBorda(position.y, velocity.y, alcance, w.height))
        omega += c;

    // 4: the walls, in list order.
    const float raio = static_cast<float>(alcance);
    indice.paredes(raio, ContatoParede{*this, raio, c, omega});

    // 5: the creatures after this one in the world's list, in list order.
    indice.contatos(*this, i, omega);

    // 6: eat the first grain within reach, steer towards the nearest one in sight.
    bool alvo = false;
    float t = 0.0f;
    if (indice.graos(w, position, headmass, alvo, t))
        e += static_cast<float>(w.grainenergy);

    // 7: heading, steering and what steering costs.
    envolver(a);
    anglecicle = a;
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
    angularvelocity = omega;
    energy = e;
    firmar(velocity);

    // 8: the outcome.
    if (e < 0.0f)
        return Morrer;
    if (e <= static_cast<float>(reproductionthreshold))
        return Viver;
    return Reproduzir;
}
