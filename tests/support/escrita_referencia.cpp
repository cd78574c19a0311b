/*
 * Prints a world or a creature as XML, passing most numbers through formato and faixa before they
 * reach fprintf. The world writer prints its own attributes, then the creatures, grains and walls
 * in list order, and sends each creature to the five-argument writer at level 1. The four-argument
 * writer works out the faixa::paredes value for a lone creature and passes it on.
 */
#include "escrita_referencia.h"

#include "core/biota.h"
#include "core/faixa.h"
#include "core/mundo.h"
#include "io/formato.h"

#include <QByteArray>

#include <algorithm>

namespace referencia {

using formato::comSinal;
using formato::paraFinito;
using formato::truncar;

void salvar(const Mundo &w, FILE *f)
{
    // printf takes its decimal sign from the C locale, so ponto has to live until the last number
    // is written.
    const formato::NumerosComPonto ponto;
    std::fprintf(f, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    std::fprintf(f, "<!DOCTYPE simulation SYSTEM "
                    "\"http://zentoka.sourceforge.net/dtd/zentoka.simulation.dtd\">\n");
    std::fprintf(f, "<simulation cicles=\"%d\" borns=\"%d\" deaths=\"%d\"\n", comSinal(w.cicles),
                 comSinal(w.borns), comSinal(w.deaths));
    std::fprintf(f, " energyceil=\"%d\" grainenergy=\"%d\" mutationprobability=\"%d\"\n",
                 comSinal(w.energyceil), comSinal(w.grainenergy), comSinal(w.mutationprobability));
    std::fprintf(f, " mutationintensity=\"%d\" size=\"%d;%d\">\n", comSinal(w.mutationintensity),
                 comSinal(w.width), comSinal(w.height));
    // Worked out once, before the loop, since every creature of this world is written with the
    // same value.
    const std::size_t paredes = faixa::paredes(&w);
    for (const Biota &b : w.biots)
        salvar(b, f, true, 1, paredes);
    for (const Vetor &g : w.grains)
        std::fprintf(f, "\t<grain position=\"%d;%d\"/>\n", truncar(g.x), truncar(g.y));
    for (const Parede &p : w.walls)
        std::fprintf(f, "\t<wall geometry=\"%d;%d;%d;%d\"/>\n", truncar(p.p1.x), truncar(p.p1.y),
                     truncar(p.p2.x), truncar(p.p2.y));
    std::fprintf(f, "</simulation>\n");
}

void salvar(const Biota &b, FILE *f, bool estado, int nivel)
{
    // Only the state attributes use paredes, so without them 0 will do and b.mundo is not
    // consulted.
    salvar(b, f, estado, nivel, estado ? faixa::paredes(b.mundo) : 0);
}

void salvar(const Biota &b, FILE *f, bool estado, int nivel, std::size_t paredes)
{
    const formato::NumerosComPonto ponto;
    // Level 1 gives one tab, and the segments add a second. A negative level gives none, like 0,
    // but no file header either. t points into tabs, which must outlive it.
    const QByteArray tabs(std::max(nivel, 0), '\t');
    const char *t = tabs.constData();

    if (nivel == 0) {
        std::fprintf(f, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
        std::fprintf(f, "<!DOCTYPE biot SYSTEM \"%s\">\n", "http://zentoka.sourceforge.net/dtd/zentoka.biot.dtd");
    }
    std::fprintf(f, "%s<biot headcolor=\"%d;%d;%d\" headmass=\"%d\" reproductionthreshold=\"%d\"\n", t,
                 b.headcolor[0], b.headcolor[1], b.headcolor[2], b.headmass, b.reproductionthreshold);
    // This ends without a newline, so that either the state attributes, which bring their own, or
    // the closing bracket can follow.
    std::fprintf(f,
                 "%s      reproductionangle=\"%.4f\" energydistribution=\"%.4f\" colisionturnangle=\"%.4f\"",
                 t, double(paraFinito(b.reproductionangle)), double(faixa::distribuicao(b.energydistribution)),
                 double(faixa::giro(b.colisionturnangle)));
    if (estado) {
        // Velocity keeps two decimals and the angles four, so a velocity of 0.126 is written as
        // 0.13.
        std::fprintf(f,
                     "\n%s      position=\"%d;%d\" velocity=\"%.2f;%.2f\" angularvelocity=\"%.4f\" "
                     "anglecicle=\"%.4f\"\n",
                     t, truncar(b.position.x), truncar(b.position.y), double(paraFinito(b.velocity.x)),
                     double(paraFinito(b.velocity.y)), double(faixa::velocidadeAngular(b.angularvelocity, paredes)),
                     double(paraFinito(b.anglecicle)));
        std::fprintf(f, "%s      energy=\"%.4f\" age=\"%d\" generation=\"%d\" offsprings=\"%d\"", t,
                     double(faixa::energia(paraFinito(b.energy), faixa::energiaMaxima(b, paredes))),
                     comSinal(b.age), comSinal(b.generation), comSinal(b.offsprings));
    }
    std::fprintf(f, ">\n");
    for (std::size_t i = 0; i < b.segmentos.size(); ++i) {
        const Segmento &s = b.segmentos[i];
        std::fprintf(f,
                     "%s\t<segment color=\"%d;%d;%d\" mass=\"%d\" angle=\"%.4f\" length=\"%d\" "
                     "arcangle=\"%.4f\" forces=\"%.4f;%.4f\"",
                     t, s.color[0], s.color[1], s.color[2], s.mass, double(paraFinito(s.angle)), s.length,
                     double(faixa::amplitude(s.arcangle)), double(faixa::forca(s.forces[0])),
                     double(faixa::forca(s.forces[1])));
        // angleposition may be shorter than segmentos; a limb without an entry is written with
        // phase 0.
        if (estado)
            std::fprintf(f, " angleposition=\"%.4f\"",
                         double(paraFinito(i < b.angleposition.size() ? b.angleposition[i] : 0.0f)));
        std::fprintf(f, "/>\n");
    }
    std::fprintf(f, "%s</biot>\n", t);
}

}  // namespace referencia
