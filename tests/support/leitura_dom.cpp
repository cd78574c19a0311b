/*
 * Turns the tokens of LeitorXml into a QDomDocument, then fills a world or a creature by walking
 * that tree. Both loaders go on with whatever tree they got, even after a read error; the world
 * loader reports the error, the creature loader does not.
 */
#include "leitura_dom.h"

#include "io/leitorxml.h"
#include "io/elementos_xml.h"
#include "core/mundo.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>

namespace leituraDom {

bool documento(FILE *f, QDomDocument &doc)
{
    doc = QDomDocument();
    LeitorXml leitor(f);
    QList<QDomNode> abertos;  // the open elements, innermost last

    // QDomNode is a handle to a shared node, so appending to the copy in abertos changes the tree
    // in doc.
    auto acrescentar = [&](const QDomNode &n) {
        if (abertos.isEmpty())
            doc.appendChild(n);
        else
            abertos.last().appendChild(n);
    };

    // r refers to the reader itself, so after each proximo() it shows the current token.
    const QXmlStreamReader &r = leitor.xml();
    for (;;) {
        switch (leitor.proximo()) {
        case QXmlStreamReader::Invalid:
            return !leitor.falhou();
        case QXmlStreamReader::StartElement: {
            QDomElement e = doc.createElement(r.qualifiedName().toString());
            const QXmlStreamAttributes atributos = r.attributes();
            for (const QXmlStreamAttribute &a : atributos)
                e.setAttribute(a.qualifiedName().toString(), a.value().toString());
            // The element joins its parent before it becomes the innermost one. For <a><b/></a>, a
            // goes into doc and b into a, then the end of b makes a innermost again.
            acrescentar(e);
            abertos.append(e);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!abertos.isEmpty())
                abertos.removeLast();
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            // Text outside the root and whitespace between tags leave no node.
            if (!abertos.isEmpty() && !r.isWhitespace()) {
                if (r.isCDATA())
                    acrescentar(doc.createCDATASection(r.text().toString()));
                else
                    acrescentar(doc.createTextNode(r.text().toString()));
            }
            break;
        case QXmlStreamReader::Comment:
            acrescentar(doc.createComment(r.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            acrescentar(doc.createProcessingInstruction(r.processingInstructionTarget().toString(),
                                                        r.processingInstructionData().toString()));
            break;
        case QXmlStreamReader::EndDocument:
            return !leitor.falhou();
        // The document start and the DTD end up here and add nothing to the tree.
        default:
            break;
        }
    }
}

bool carregar(Mundo &w, FILE *f, std::string *raiz)
{
    w.clear();
    QDomDocument doc;
    const bool lido = documento(f, doc);
    // Without a root element the name comes out empty.
    if (raiz)
        *raiz = doc.documentElement().tagName().toStdString();

    for (QDomNode n = doc.firstChild(); !n.isNull(); n = n.nextSibling()) {
        const QDomElement s = n.toElement();
        if (s.isNull() || s.tagName() != QLatin1String("simulation"))
            continue;
        elementos::simulacao(w, elementos::AtributosDom{s, {}});
        for (QDomNode c = s.firstChild(); !c.isNull(); c = c.nextSibling()) {
            const QDomElement e = c.toElement();
            if (e.isNull())
                continue;
            const elementos::AtributosDom a{e, {}};
            Parede p;
            if (e.tagName() == QLatin1String("biot")) {
                Biota b;
                b.mundo = &w;
                b.abrir(e);
                w.insertBiota(b);
            } else if (e.tagName() == QLatin1String("grain")) {
                w.addGrain(elementos::grao(a));
            } else if (e.tagName() == QLatin1String("wall") && elementos::parede(w, a, p)) {
                // Each wall goes to the front, so A then B in the file become B, A in the list. A
                // wall that elementos::parede turns down is dropped.
                w.walls.push_front(p);
            }
        }
    }
    // Runs once everything is in the world, after a failed read too.
    elementos::limitar(w);
    return lido;
}

void abrir(Biota &b, FILE *f)
{
    QDomDocument doc;
    documento(f, doc);
    for (QDomNode n = doc.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement() && n.toElement().tagName() == QLatin1String("biot")) {
            b.abrir(n);
            break;
        }
    }
    b.angularvelocity = faixa::velocidadeAngular(b.angularvelocity, faixa::paredes(b.mundo));
    // Replaces any energy read: a threshold of 1000 gives 999. The subtraction is done in 64 bits
    // because the lowest int minus 1 would overflow.
    b.energy = static_cast<float>(qint64(b.reproductionthreshold) - 1);
}

}  // namespace leituraDom
