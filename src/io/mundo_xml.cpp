#include "mundo.h"

#include "formato.h"
#include "limites.h"
#include "tamanho.h"

#include <QDomDocument>
#include <QDomElement>

#include <algorithm>
#include <cstdint>

using formato::comSinal;
using formato::inteiro;
using formato::partes;
using formato::real;
using formato::truncar;

void Mundo::save(FILE *f)
{
    const formato::NumerosComPonto ponto;
    std::fprintf(f, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    std::fprintf(f, "<!DOCTYPE simulation SYSTEM "
                    "\"http://zentoka.sourceforge.net/dtd/zentoka.simulation.dtd\">\n");
    std::fprintf(f, "<simulation cicles=\"%d\" borns=\"%d\" deaths=\"%d\"\n", comSinal(cicles),
                 comSinal(borns), comSinal(deaths));
    std::fprintf(f, " energyceil=\"%d\" grainenergy=\"%d\" mutationprobability=\"%d\"\n",
                 comSinal(energyceil), comSinal(grainenergy), comSinal(mutationprobability));
    std::fprintf(f, " mutationintensity=\"%d\" size=\"%d;%d\">\n", comSinal(mutationintensity),
                 comSinal(width), comSinal(height));
    for (const Biota &b : biots)
        b.salvar(f, true, 1);
    for (const Vetor &g : grains)
        std::fprintf(f, "\t<grain position=\"%d;%d\"/>\n", truncar(g.x), truncar(g.y));
    for (const Parede &w : walls)
        std::fprintf(f, "\t<wall geometry=\"%d;%d;%d;%d\"/>\n", truncar(w.p1.x), truncar(w.p1.y),
                     truncar(w.p2.x), truncar(w.p2.y));
    std::fprintf(f, "</simulation>\n");
}

namespace {

std::uint32_t semSinal(const QString &texto)
{
    return static_cast<std::uint32_t>(inteiro(texto));
}

QString numero(std::uint32_t v)
{
    return QString::number(comSinal(v));
}

// -W < c < 2W in the signed arithmetic of the file's numbers, without overflow.
bool dentro(int c, std::uint32_t lado)
{
    const std::int64_t l = comSinal(lado);
    return -l < c && c < 2 * l;
}

}  // namespace

void Mundo::load(FILE *f)
{
    clear();
    QDomDocument doc;
    if (!formato::lerXml(f, doc))
        std::fputs("XML Parser error.\n", stderr);

    for (QDomNode n = doc.firstChild(); !n.isNull(); n = n.nextSibling()) {
        const QDomElement s = n.toElement();
        if (s.isNull() || s.tagName() != QLatin1String("simulation"))
            continue;

        energyceil = semSinal(s.attribute(QStringLiteral("energyceil"), numero(energyceil)));
        grainenergy = semSinal(s.attribute(QStringLiteral("grainenergy"), numero(grainenergy)));
        mutationprobability =
            semSinal(s.attribute(QStringLiteral("mutationprobability"), numero(mutationprobability)));
        // A number too large for the file's integers is above the bound as well.
        mutationintensity = std::min(static_cast<std::uint32_t>(formato::inteiroLimitado(s.attribute(
                                         QStringLiteral("mutationintensity"), numero(mutationintensity)))),
                                     intensidadeMaxima);
        const QString atual = numero(width) + QLatin1Char(';') + numero(height);
        const QStringList tamanho = partes(s.attribute(QStringLiteral("size"), atual), 2, atual);
        width = tamanho::lado(semSinal(tamanho.at(0)), width);
        height = tamanho::lado(semSinal(tamanho.at(1)), height);
        cicles = semSinal(s.attribute(QStringLiteral("cicles"), QStringLiteral("0")));
        deaths = semSinal(s.attribute(QStringLiteral("deaths"), QStringLiteral("0")));
        borns = semSinal(s.attribute(QStringLiteral("borns"), QStringLiteral("0")));

        for (QDomNode c = s.firstChild(); !c.isNull(); c = c.nextSibling()) {
            const QDomElement e = c.toElement();
            if (e.isNull())
                continue;
            if (e.tagName() == QLatin1String("biot")) {
                Biota b;
                b.mundo = this;  // whose grain energy bounds the energies read
                b.abrir(e);
                insertBiota(b);
            } else if (e.tagName() == QLatin1String("grain")) {
                const QStringList p = partes(e.attribute(QStringLiteral("position")), 2);
                addGrain(Vetor(real(p.at(0)), real(p.at(1))));
            } else if (e.tagName() == QLatin1String("wall")) {
                const QStringList p = e.attribute(QStringLiteral("geometry")).split(QLatin1Char(';'));
                if (p.size() < 4)
                    continue;
                const int x1 = inteiro(p.at(0));
                const int y1 = inteiro(p.at(1));
                const int x2 = inteiro(p.at(2));
                const int y2 = inteiro(p.at(3));
                if (dentro(x1, width) && dentro(x2, width) && dentro(y1, height) && dentro(y2, height))
                    walls.push_front(Parede(Vetor(float(x1), float(y1)), Vetor(float(x2), float(y2))));
            }
        }
    }
}
