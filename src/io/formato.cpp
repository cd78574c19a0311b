#include "formato.h"

#include "leitorxml.h"

#include <QDomDocument>
#include <QFile>
#include <QList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace formato {

NumerosComPonto::NumerosComPonto()
{
    c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    if (c)
        anterior = uselocale(c);
}

NumerosComPonto::~NumerosComPonto()
{
    if (c) {
        uselocale(anterior);
        freelocale(c);
    }
}

int truncar(float v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483648.0f)
        return INT_MAX;
    if (v < -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(v);
}

int inteiro(const QString &texto)
{
    bool ok = false;
    const int v = texto.toInt(&ok, 10);
    return ok ? v : 0;
}

float real(const QString &texto)
{
    bool ok = false;
    const float v = texto.toFloat(&ok);
    return ok && std::isfinite(v) ? v : 0.0f;
}

float realEntre(const QString &texto, float minimo, float maximo)
{
    bool ok = false;
    float v = texto.toFloat(&ok);
    if (std::isnan(v) || (!ok && !std::isinf(v)))
        v = 0.0f;
    return std::clamp(v, minimo, maximo);
}

int inteiroLimitado(const QString &texto)
{
    bool ok = false;
    const int v = texto.toInt(&ok, 10);
    if (ok)
        return v;
    const QString t = texto.trimmed();
    qsizetype i = t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')) ? 1 : 0;
    if (i == t.size())
        return 0;
    for (qsizetype k = i; k < t.size(); ++k) {
        if (t.at(k) < QLatin1Char('0') || t.at(k) > QLatin1Char('9'))
            return 0;
    }
    return t.startsWith(QLatin1Char('-')) ? INT_MIN : INT_MAX;
}

float paraFinito(float v)
{
    if (std::isnan(v))
        return 0.0f;
    return std::clamp(v, -FLT_MAX, FLT_MAX);
}

QStringList partes(const QString &texto, int n, const QString &padrao)
{
    QStringList p = texto.split(QLatin1Char(';'));
    if (p.size() < n) {
        const QStringList d = padrao.split(QLatin1Char(';'));
        for (qsizetype i = p.size(); i < n; ++i)
            p << (i < d.size() ? d.at(i) : QString());
    }
    return p;
}

bool lerXml(FILE *f, QDomDocument &doc)
{
    doc = QDomDocument();
    LeitorXml leitor(f);
    QList<QDomNode> abertos;  // the open elements, innermost last

    auto acrescentar = [&](const QDomNode &n) {
        if (abertos.isEmpty())
            doc.appendChild(n);
        else
            abertos.last().appendChild(n);
    };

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
        default:
            break;
        }
    }
}

}  // namespace formato
