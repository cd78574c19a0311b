#include "biota.h"

#include "faixa.h"
#include "formato.h"
#include "limites.h"
#include "mundo.h"

#include <QDomDocument>
#include <QDomElement>

#include <algorithm>
#include <cmath>

using formato::paraFinito;
using formato::inteiro;
using formato::partes;
using formato::real;

namespace {

const char *const enderecoDtd = "http://zentoka.sourceforge.net/dtd/zentoka.biot.dtd";

float energiaMaxima(const Biota &b)
{
    return faixa::energiaMaxima(b.reproductionthreshold, b.headmass, b.mundo ? b.mundo->grainenergy : 0);
}

float energiaEscrita(const Biota &b)
{
    return faixa::energia(paraFinito(b.energy), energiaMaxima(b));
}

int tamanho(const QString &texto)
{
    return faixa::tamanho(inteiro(texto));
}

void cores(const QString &texto, int *cor)
{
    const QStringList p = partes(texto, 3);
    for (int i = 0; i < 3; ++i)
        cor[i] = inteiro(p.at(i));
}

}  // namespace

Biota::Biota(Mundo *w, Vetor p, FILE *f) : Biota(w)
{
    lineage = Biota().lineage;
    abrir(f);
    position = p;
}

void Biota::salvar(FILE *f, bool estado, int nivel) const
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
                     double(paraFinito(velocity.y)), double(faixa::velocidadeAngular(angularvelocity)), double(paraFinito(anglecicle)));
        std::fprintf(f, "%s      energy=\"%.4f\" age=\"%d\" generation=\"%d\" offsprings=\"%d\"", t,
                     double(energiaEscrita(*this)), formato::comSinal(age), formato::comSinal(generation),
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

    cores(e.attribute(QStringLiteral("headcolor")), headcolor);
    headmass = tamanho(e.attribute(QStringLiteral("headmass")));
    reproductionthreshold = formato::inteiroLimitado(e.attribute(QStringLiteral("reproductionthreshold")));
    energydistribution = formato::realEntre(e.attribute(QStringLiteral("energydistribution")),
                                            distribuicaoMinima, distribuicaoMaxima);
    reproductionangle = real(e.attribute(QStringLiteral("reproductionangle")));
    colisionturnangle = faixa::giro(real(e.attribute(QStringLiteral("colisionturnangle"))));

    const QString zeros = QStringLiteral("0;0");
    QStringList p = partes(e.attribute(QStringLiteral("position"), zeros), 2, zeros);
    position = Vetor(real(p.at(0)), real(p.at(1)));
    p = partes(e.attribute(QStringLiteral("velocity"), zeros), 2, zeros);
    velocity = Vetor(real(p.at(0)), real(p.at(1)));
    angularvelocity = faixa::velocidadeAngular(real(e.attribute(QStringLiteral("angularvelocity"), QStringLiteral("0"))));
    anglecicle = real(e.attribute(QStringLiteral("anglecicle"), QStringLiteral("0")));
    generation = static_cast<std::uint32_t>(inteiro(e.attribute(QStringLiteral("generation"), QStringLiteral("1"))));
    offsprings = static_cast<std::uint32_t>(inteiro(e.attribute(QStringLiteral("offsprings"), QStringLiteral("0"))));
    age = static_cast<std::uint32_t>(inteiro(e.attribute(QStringLiteral("age"), QStringLiteral("0"))));
    const float maxima = energiaMaxima(*this);
    energy = formato::realEntre(e.attribute(QStringLiteral("energy"),
                                            QString::number(qint64(reproductionthreshold) - 1)),
                                -maxima, maxima);

    std::vector<Segmento> lidos;
    std::vector<float> fases;
    for (QDomElement s = e.firstChildElement(QStringLiteral("segment")); !s.isNull();
         s = s.nextSiblingElement(QStringLiteral("segment"))) {
        Segmento g;
        g.arcangle = faixa::amplitude(real(s.attribute(QStringLiteral("arcangle"))));
        g.length = tamanho(s.attribute(QStringLiteral("length")));
        g.mass = tamanho(s.attribute(QStringLiteral("mass")));
        g.angle = real(s.attribute(QStringLiteral("angle")));
        cores(s.attribute(QStringLiteral("color")), g.color);
        const QStringList forcas = partes(s.attribute(QStringLiteral("forces")), 2);
        g.forces[0] = faixa::forca(real(forcas.at(0)));
        g.forces[1] = faixa::forca(real(forcas.at(1)));
        lidos.push_back(g);
        fases.push_back(real(s.attribute(QStringLiteral("angleposition"))));
    }
    segmentos = std::move(lidos);
    angleposition = std::move(fases);
}

void Biota::abrir(FILE *f)
{
    QDomDocument doc;
    formato::lerXml(f, doc);
    for (QDomNode n = doc.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement() && n.toElement().tagName() == QLatin1String("biot")) {
            abrir(n);
            break;
        }
    }
    energy = static_cast<float>(qint64(reproductionthreshold) - 1);
}
