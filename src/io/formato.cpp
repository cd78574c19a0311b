#include "formato.h"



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

int inteiro(QStringView texto)
{
    bool ok = false;
    const int v = texto.toInt(&ok, 10);
    return ok ? v : 0;
}

float real(QStringView texto)
{
    bool ok = false;
    const float v = texto.toFloat(&ok);
    return ok && std::isfinite(v) ? v : 0.0f;
}

float realEntre(QStringView texto, float minimo, float maximo)
{
    bool ok = false;
    float v = texto.toFloat(&ok);
    if (std::isnan(v) || (!ok && !std::isinf(v)))
        v = 0.0f;
    return std::clamp(v, minimo, maximo);
}

int inteiroLimitado(QStringView texto)
{
    bool ok = false;
    const int v = texto.toInt(&ok, 10);
    if (ok)
        return v;
    const QStringView t = texto.trimmed();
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

Partes partes(QStringView texto, int n, QStringView padrao)
{
    Partes r;
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype fim = texto.indexOf(QLatin1Char(';'), inicio);
        if (r.total < Partes::maximo)
            r.p[r.total] = texto.mid(inicio, fim < 0 ? texto.size() - inicio : fim - inicio);
        ++r.total;
        if (fim < 0)
            break;
        inicio = fim + 1;
    }
    qsizetype i = 0;
    inicio = 0;
    while (i < n) {
        const qsizetype fim = padrao.indexOf(QLatin1Char(';'), inicio);
        if (i >= r.total)
            r.p[i] = padrao.mid(inicio, fim < 0 ? padrao.size() - inicio : fim - inicio);
        ++i;
        if (fim < 0)
            break;
        inicio = fim + 1;
    }
    return r;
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

}  // namespace formato
