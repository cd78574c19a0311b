#include "core/biota.h"

#include "io/elementos_xml.h"
#include "io/leitorxml.h"

#include "core/faixa.h"
#include "io/formato.h"
#include "core/limites.h"
#include "core/mundo.h"

#include <QDomElement>

#include <algorithm>
#include <cmath>

using formato::paraFinito;

namespace {

const char *const enderecoDtd = "http://zentoka.sourceforge.net/dtd/zentoka.biot.dtd";


}  // namespace

Biota::Biota(Mundo *w, Vetor p, FILE *f) : Biota(w)
{
    lineage = Biota().lineage;
    abrir(f);
    position = p;
}

void Biota::salvar(FILE *f, bool estado, int nivel) const
{
    salvar(f, estado, nivel, estado ? faixa::paredes(mundo) : 0);
}

void Biota::salvar(FILE *f, bool estado, int nivel, std::size_t paredes) const
{
    const formato::NumerosComPonto ponto;
    const QByteArray tabs(std::max(nivel, 0), '\t');
    const char *t = tabs.constData();

    if (nivel == 0) {
        std::fprintf(f, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
        std::fprintf(f, "<!DOCTYPE biot SYSTEM \"%s\">\n", enderecoDtd);
    }
    std::fprintf(f, "%s<biot headcolor=\"%d;%d;%d\" headmass=\"%d\" reproductionthreshold=\"%d\"\n", t,
                 headcolor[0], headcolor[1], headcolor[2], headmass, reproductionthreshold);
    std::fprintf(f,
                 "%s      reproductionangle=\"%.4f\" energydistribution=\"%.4f\" colisionturnangle=\"%.4f\"",
                 t, double(paraFinito(reproductionangle)), double(faixa::distribuicao(energydistribution)),
                 double(faixa::giro(colisionturnangle)));
    if (estado) {
        std::fprintf(f,
                     "\n%s      position=\"%d;%d\" velocity=\"%.2f;%.2f\" angularvelocity=\"%.4f\" "
                     "anglecicle=\"%.4f\"\n",
                     t, formato::truncar(position.x), formato::truncar(position.y), double(paraFinito(velocity.x)),
                     double(paraFinito(velocity.y)), double(faixa::velocidadeAngular(angularvelocity, paredes)),
                     double(paraFinito(anglecicle)));
        std::fprintf(f, "%s      energy=\"%.4f\" age=\"%d\" generation=\"%d\" offsprings=\"%d\"", t,
                     double(faixa::energia(paraFinito(energy), faixa::energiaMaxima(*this, paredes))),
                     formato::comSinal(age), formato::comSinal(generation),
                     formato::comSinal(offsprings));
    }
    std::fprintf(f, ">\n");
    for (std::size_t i = 0; i < segmentos.size(); ++i) {
        const Segmento &s = segmentos[i];
        std::fprintf(f,
                     "%s\t<segment color=\"%d;%d;%d\" mass=\"%d\" angle=\"%.4f\" length=\"%d\" "
                     "arcangle=\"%.4f\" forces=\"%.4f;%.4f\"",
                     t, s.color[0], s.color[1], s.color[2], s.mass, double(paraFinito(s.angle)), s.length,
                     double(faixa::amplitude(s.arcangle)), double(faixa::forca(s.forces[0])),
                     double(faixa::forca(s.forces[1])));
        if (estado)
            std::fprintf(f, " angleposition=\"%.4f\"",
                         double(paraFinito(i < angleposition.size() ? angleposition[i] : 0.0f)));
        std::fprintf(f, "/>\n");
    }
    std::fprintf(f, "%s</biot>\n", t);
}

void Biota::abrir(const QDomNode &n)
{
    const QDomElement e = n.toElement();
    if (e.isNull() || e.tagName() != QLatin1String("biot"))
        return;
    elementos::biota(*this, elementos::AtributosDom{e, {}});
    for (QDomElement s = e.firstChildElement(QStringLiteral("segment")); !s.isNull();
         s = s.nextSiblingElement(QStringLiteral("segment")))
        elementos::segmento(*this, elementos::AtributosDom{s, {}});
}

void Biota::abrir(FILE *f)
{
    // The root is the only element at the top; the rest of the file changes nothing.
    LeitorXml leitor(f);
    const QXmlStreamReader &r = leitor.xml();
    bool lendo = false;
    for (;;) {
        const QXmlStreamReader::TokenType t = leitor.proximo();
        if (t == QXmlStreamReader::Invalid || t == QXmlStreamReader::EndDocument)
            break;
        if (t == QXmlStreamReader::StartElement) {
            if (leitor.profundidade() == 1) {
                if (r.qualifiedName() != QLatin1String("biot"))
                    break;
                elementos::biota(*this, elementos::AtributosFluxo{r.attributes()});
                lendo = true;
            } else if (leitor.profundidade() == 2 && r.qualifiedName() == QLatin1String("segment")) {
                elementos::segmento(*this, elementos::AtributosFluxo{r.attributes()});
            }
        } else if (t == QXmlStreamReader::EndElement && lendo && leitor.profundidade() == 1) {
            break;
        }
    }
    angularvelocity = faixa::velocidadeAngular(angularvelocity, faixa::paredes(mundo));
    energy = static_cast<float>(qint64(reproductionthreshold) - 1);
}
