/*
 * Writes a creature as XML and reads it back, from a DOM node or straight from a file. Both
 * readers pass the biot element and then its segments to the same elementos functions, each
 * through its own attribute adapter. Only the file reader afterwards adjusts the angular velocity
 * and replaces the energy.
 */
#include "core/biota.h"

#include "io/elementos_xml.h"
#include "io/escritarapida.h"
#include "io/leitorxml.h"

#include "core/faixa.h"
#include "io/formato.h"
#include "core/limites.h"
#include "core/mundo.h"

#include <QDomElement>

#include <algorithm>
#include <cmath>

Biota::Biota(Mundo *w, Vetor p, FILE *f) : Biota(w)
{
    lineage = Biota().lineage;
    abrir(f);
    // Set after reading, so that p wins over a position the file may have given.
    position = p;
}

void Biota::salvar(FILE *f, bool estado, int nivel) const
{
    salvar(f, estado, nivel, estado ? faixa::paredes(mundo) : 0);
}

void Biota::salvar(FILE *f, bool estado, int nivel, std::size_t paredes) const
{
    escrita::Saida s(f);
    // At level 0 the creature is the whole document, so the XML heading goes first.
    if (nivel == 0)
        s.texto("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<!DOCTYPE biot SYSTEM \"http://zentoka.sourceforge.net/dtd/zentoka.biot.dtd\">\n");
    escrita::biota(s, *this, estado, nivel, paredes);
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
        // Broken input ends the loop like a normal end, keeping what was read so far; the two
        // assignments after the loop still run.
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
    // One below the threshold: 500 gives 499. Subtracting in 64 bits keeps the lowest 32-bit
    // threshold from overflowing.
    energy = static_cast<float>(qint64(reproductionthreshold) - 1);
}
