/*
 * Converts between the text of the files and numbers, with a definite result for input that is
 * malformed or out of range. The readers first try a short path for the plain numbers the writers
 * make and hand every other text to Qt, each then settling failures its own way: zero, or the
 * nearer end of a range. truncar() and paraFinito() do the same for floats about to be written,
 * and partes() cuts lists at ";" before their items are converted.
 */
#include "io/formato.h"



#include <algorithm>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>

namespace formato {

// uselocale() changes the calling thread alone, so the object must be destroyed on the thread that
// made it. If newlocale() fails, c stays null and both constructor and destructor leave the locale
// as it was.
NumerosComPonto::NumerosComPonto()
{
    c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    if (c)
        anterior = uselocale(c);
}

NumerosComPonto::~NumerosComPonto()
{
    if (c) {
        // The previous locale goes back first: one still in use by the thread must not be freed.
        uselocale(anterior);
        freelocale(c);
    }
}

int truncar(float v)
{
    if (std::isnan(v))
        return 0;
    // The bound is 2^31 because INT_MAX has no exact float. At the other end -2^31 is exact and
    // fits an int, so only values below it are cut.
    if (v >= 2147483648.0f)
        return INT_MAX;
    if (v < -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(v);
}

namespace {

// The numbers the writers make, read without the toolkit's general conversions, which take
// most of the time of reading a big world: an optional minus and at most nine digits, or at
// most eighteen digits of which at most eight after a point. Such a text reads exactly as the
// toolkit reads it (the decimal correctly rounded to a double, then to a float); every other
// text goes to the toolkit.
bool inteiroSimples(QStringView t, int &v)
{
    const qsizetype n = t.size();
    qsizetype i = n > 0 && t[0] == u'-' ? 1 : 0;
    // Nine digits reach 999999999 at most, so the sum below cannot overflow an int. Empty text and
    // a lone minus leave here too, which is why t[0] can be read at the end.
    if (n - i < 1 || n - i > 9)
        return false;
    int a = 0;
    for (; i < n; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        a = a * 10 + (c - u'0');
    }
    v = t[0] == u'-' ? -a : a;
    return true;
}

bool realSimples(QStringView t, float &v)
{
    char texto[24];
    const qsizetype n = t.size();
    if (n < 1 || n > qsizetype(sizeof texto))
        return false;
    qsizetype i = t[0] == u'-' ? 1 : 0;
    int digitos = 0, depois = 0;
    bool ponto = false;
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t c = t[k].unicode();
        texto[k] = char(c);
        if (k < i)
            continue;
        if (c >= u'0' && c <= u'9') {
            ++digitos;
            depois += ponto ? 1 : 0;
        } else if (c == u'.' && !ponto && k > i && k + 1 < n) {
            // A point needs a character on both sides, so ".5" and "5." go to Qt, as do exponents,
            // blanks and a leading plus.
            ponto = true;
        } else {
            return false;
        }
    }
    if (digitos == 0 || digitos > 18 || depois > 8)
        return false;
    double d = 0.0;
    // std::from_chars ignores the locale and takes the length from its arguments, so texto needs
    // no closing zero.
    const auto r = std::from_chars(texto, texto + n, d);
    if (r.ec != std::errc() || r.ptr != texto + n)
        return false;
    v = static_cast<float>(d);
    return true;
}

}  // namespace

int inteiro(QStringView texto)
{
    int v = 0;
    if (inteiroSimples(texto, v))
        return v;
    bool ok = false;
    v = texto.toInt(&ok, 10);
    return ok ? v : 0;
}

float real(QStringView texto)
{
    float v = 0.0f;
    if (realSimples(texto, v))
        return v;
    bool ok = false;
    v = texto.toFloat(&ok);
    return ok && std::isfinite(v) ? v : 0.0f;
}

float realEntre(QStringView texto, float minimo, float maximo)
{
    float v = 0.0f;
    if (realSimples(texto, v))
        return std::clamp(v, minimo, maximo);
    bool ok = false;
    v = texto.toFloat(&ok);
    // Qt reports an overflow as a failure but still gives an infinity: "1e50" arrives as one and
    // is clamped to maximo. Any other failure counts as 0.
    if (std::isnan(v) || (!ok && !std::isinf(v)))
        v = 0.0f;
    return std::clamp(v, minimo, maximo);
}

int inteiroLimitado(QStringView texto)
{
    int simples = 0;
    if (inteiroSimples(texto, simples))
        return simples;
    bool ok = false;
    const int v = texto.toInt(&ok, 10);
    if (ok)
        return v;
    // Qt refused the text, so if it proves to be just an optional sign and digits, only its size
    // was wrong: "3000000000" gives INT_MAX, while "12a" and "-" give 0.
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

// The parts are views into texto and padrao, so both must outlive the result.
Partes partes(QStringView texto, int n, QStringView padrao)
{
    Partes r;
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype fim = texto.indexOf(QLatin1Char(';'), inicio);
        // Parts past the fourth are counted but not stored. Empty text still counts as one empty
        // part, so padrao does not replace it.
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
        // Only places that texto lacks are filled: "5" with n 2 and padrao "0;0" gives "5" and
        // "0".
        if (i >= r.total)
            r.p[i] = padrao.mid(inicio, fim < 0 ? padrao.size() - inicio : fim - inicio);
        ++i;
        if (fim < 0)
            break;
        inicio = fim + 1;
    }
    return r;
}

}  // namespace formato
