#ifndef ZENTOKA_ELEMENTOS_XML_H
#define ZENTOKA_ELEMENTOS_XML_H

#include "core/biota.h"
#include "core/faixa.h"
#include "io/formato.h"
#include "core/indiceparedes.h"
#include "core/limites.h"
#include "core/mundo.h"
#include "io/tamanho.h"

#include <QDomElement>
#include <QString>
#include <QStringView>
#include <QXmlStreamAttributes>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <list>
#include <optional>

// What each element of the creature and simulation files gives, read from its attributes,
// whether they come from a document tree or straight from the parser's stream. An accessor has
// ler(name, value), which sets value and gives true when the element has the attribute.
namespace elementos {

struct AtributosDom {
    QDomElement e;
    mutable std::list<QString> textos;  // the views given out stay valid while this lives

    bool ler(QLatin1String nome, QStringView &valor) const
    {
        const QString n(nome);
        if (!e.hasAttribute(n))
            return false;
        textos.push_back(e.attribute(n));
        valor = textos.back();
        return true;
    }
};

struct AtributosFluxo {
    const QXmlStreamAttributes &a;
    mutable qsizetype proximo = 0;  // asked for mostly in the order written: look there first

    bool ler(QLatin1String nome, QStringView &valor) const
    {
        const qsizetype n = a.size();
        for (qsizetype k = 0; k < n; ++k) {
            const qsizetype i = (proximo + k) % n;
            if (a[i].qualifiedName() == nome) {
                proximo = (i + 1) % n;
                valor = a[i].value();
                return true;
            }
        }
        return false;
    }
};

template <class A>
QStringView ou(const A &a, QLatin1String nome, QStringView padrao = {})
{
    QStringView v;
    return a.ler(nome, v) ? v : padrao;
}

inline void cores(QStringView texto, int *cor)
{
    const formato::Partes p = formato::partes(texto, 3);
    for (int i = 0; i < 3; ++i)
        cor[i] = formato::inteiro(p.at(i));
}

inline int tamanho(QStringView texto)
{
    return faixa::tamanho(formato::inteiro(texto));
}

// The biot element's own attributes; its limbs start empty and come with segmento(). Its spin
// and energy are only numbers here: their bounds depend on the walls of the world, which a
// file lists after the creatures, and come with limitar().
template <class A>
void biota(Biota &b, const A &a)
{
    using formato::inteiro;
    using formato::real;
    cores(ou(a, QLatin1String("headcolor")), b.headcolor);
    b.headmass = tamanho(ou(a, QLatin1String("headmass")));
    b.reproductionthreshold = formato::inteiroLimitado(ou(a, QLatin1String("reproductionthreshold")));
    b.energydistribution = formato::realEntre(ou(a, QLatin1String("energydistribution")), distribuicaoMinima,
                                              distribuicaoMaxima);
    b.reproductionangle = real(ou(a, QLatin1String("reproductionangle")));
    b.colisionturnangle = faixa::giro(real(ou(a, QLatin1String("colisionturnangle"))));

    const QStringView zeros = u"0;0";
    formato::Partes p = formato::partes(ou(a, QLatin1String("position"), zeros), 2, zeros);
    b.position = Vetor(real(p.at(0)), real(p.at(1)));
    p = formato::partes(ou(a, QLatin1String("velocity"), zeros), 2, zeros);
    b.velocity = Vetor(real(p.at(0)), real(p.at(1)));
    b.angularvelocity = real(ou(a, QLatin1String("angularvelocity"), u"0"));
    b.anglecicle = real(ou(a, QLatin1String("anglecicle"), u"0"));
    b.generation = static_cast<std::uint32_t>(inteiro(ou(a, QLatin1String("generation"), u"1")));
    b.offsprings = static_cast<std::uint32_t>(inteiro(ou(a, QLatin1String("offsprings"), u"0")));
    b.age = static_cast<std::uint32_t>(inteiro(ou(a, QLatin1String("age"), u"0")));
    QStringView energia;
    const QString padrao = a.ler(QLatin1String("energy"), energia)
                               ? QString()
                               : QString::number(qint64(b.reproductionthreshold) - 1);
    b.energy = formato::realEntre(padrao.isNull() ? energia : QStringView(padrao), -FLT_MAX, FLT_MAX);
    b.segmentos.clear();
    b.angleposition.clear();
}

// One segment element: a limb after those read so far, with its phase.
template <class A>
void segmento(Biota &b, const A &a)
{
    using formato::real;
    Segmento g;
    g.arcangle = faixa::amplitude(real(ou(a, QLatin1String("arcangle"))));
    g.length = tamanho(ou(a, QLatin1String("length")));
    g.mass = tamanho(ou(a, QLatin1String("mass")));
    g.angle = real(ou(a, QLatin1String("angle")));
    cores(ou(a, QLatin1String("color")), g.color);
    const formato::Partes forcas = formato::partes(ou(a, QLatin1String("forces")), 2);
    g.forces[0] = faixa::forca(real(forcas.at(0)));
    g.forces[1] = faixa::forca(real(forcas.at(1)));
    b.segmentos.push_back(g);
    b.angleposition.push_back(real(ou(a, QLatin1String("angleposition"))));
}

// b into w as a file gives it; entering the world starts its limbs at phase 0, unless fases
// keeps those read.
inline void entrar(Mundo &w, const Biota &b, bool fases)
{
    w.insertBiota(b);
    if (fases)
        w.biots.front().angleposition = b.angleposition;
}

// The spins and energies of w's creatures within the bounds of w and its walls, once all of it
// is read.
inline void limitar(Mundo &w)
{
    const std::size_t paredes = faixa::paredes(&w);
    for (Biota &b : w.biots) {
        b.angularvelocity = faixa::velocidadeAngular(b.angularvelocity, paredes);
        b.energy = faixa::energia(b.energy, faixa::energiaMaxima(b, paredes));
    }
}

namespace detalhe {

inline std::uint32_t semSinal(QStringView texto)
{
    return static_cast<std::uint32_t>(formato::inteiro(texto));
}

// -W < c < 2W in the signed arithmetic of the file's numbers, without overflow.
inline bool dentro(int c, std::uint32_t lado)
{
    const std::int64_t l = formato::comSinal(lado);
    return -l < c && c < 2 * l;
}

}  // namespace detalhe

// The simulation element's attributes, each absent one keeping the world's value.
template <class A>
void simulacao(Mundo &w, const A &a)
{
    using detalhe::semSinal;
    const auto numero = [](std::uint32_t v) { return QString::number(formato::comSinal(v)); };
    w.energyceil = semSinal(ou(a, QLatin1String("energyceil"), numero(w.energyceil)));
    w.grainenergy = semSinal(ou(a, QLatin1String("grainenergy"), numero(w.grainenergy)));
    w.mutationprobability = semSinal(ou(a, QLatin1String("mutationprobability"), numero(w.mutationprobability)));
    // A number too large for the file's integers is above the bound as well.
    w.mutationintensity =
        std::min(static_cast<std::uint32_t>(formato::inteiroLimitado(
                     ou(a, QLatin1String("mutationintensity"), numero(w.mutationintensity)))),
                 intensidadeMaxima);
    const QString atual = numero(w.width) + QLatin1Char(';') + numero(w.height);
    const formato::Partes lados = formato::partes(ou(a, QLatin1String("size"), atual), 2, atual);
    w.width = tamanho::lado(semSinal(lados.at(0)), w.width);
    w.height = tamanho::lado(semSinal(lados.at(1)), w.height);
    w.cicles = semSinal(ou(a, QLatin1String("cicles"), u"0"));
    w.deaths = semSinal(ou(a, QLatin1String("deaths"), u"0"));
    w.borns = semSinal(ou(a, QLatin1String("borns"), u"0"));
}

// A grain element: where its grain is asked for, before any wall pushes it.
template <class A>
Vetor grao(const A &a)
{
    const formato::Partes p = formato::partes(ou(a, QLatin1String("position")), 2);
    return Vetor(formato::real(p.at(0)), formato::real(p.at(1)));
}

// A wall element: false for a wall the world does not take.
template <class A>
bool parede(const Mundo &w, const A &a, Parede &p)
{
    const formato::Partes g = formato::partes(ou(a, QLatin1String("geometry")), 4);
    if (g.total < 4)
        return false;
    const int x1 = formato::inteiro(g.at(0));
    const int y1 = formato::inteiro(g.at(1));
    const int x2 = formato::inteiro(g.at(2));
    const int y2 = formato::inteiro(g.at(3));
    using detalhe::dentro;
    if (!(dentro(x1, w.width) && dentro(x2, w.width) && dentro(y1, w.height) && dentro(y2, w.height)))
        return false;
    p = Parede(Vetor(float(x1), float(y1)), Vetor(float(x2), float(y2)));
    return true;
}

// The grain and wall elements of a simulation file, into w in the file's order: each grain is
// pushed clear of the walls read before it, found through an index from the first wall on.
struct Colocacao {
    Mundo &w;
    std::optional<IndiceParedes> indice;

    template <class A>
    void grao(const A &a)
    {
        const Vetor g = elementos::grao(a);
        if (indice)
            w.addGrain(g, *indice);
        else
            w.addGrain(g);
    }

    template <class A>
    void parede(const A &a)
    {
        Parede p;
        if (!elementos::parede(w, a, p))
            return;
        w.walls.push_front(p);
        if (!indice)
            indice.emplace(w.width, w.height);
        indice->acrescentar(p);
    }
};

}  // namespace elementos

#endif
