#ifndef ZENTOKA_FORMATO_H
#define ZENTOKA_FORMATO_H

#include <QString>
#include <QStringView>

#include <clocale>
#include <cstdint>
#include <cstdio>

namespace formato {

// The toolkit adopts the user's locale at start-up, and under a locale such as de_DE printf
// would write "0,5", which every reader takes for 0. While one of these lives, the formatted
// output of this thread uses the C locale's ".".
class NumerosComPonto {
public:
    NumerosComPonto();
    ~NumerosComPonto();
    NumerosComPonto(const NumerosComPonto &) = delete;
    NumerosComPonto &operator=(const NumerosComPonto &) = delete;

private:
    locale_t c = static_cast<locale_t>(nullptr);
    locale_t anterior = static_cast<locale_t>(nullptr);
};

// A coordinate cut towards zero to an integer; values beyond the 32-bit range stop at its
// ends and NaN gives 0, where a plain conversion would be undefined.
int truncar(float v);

// The bit pattern of an unsigned counter, written as the signed number that reads back to it.
inline int comSinal(std::uint32_t v)
{
    return static_cast<int>(v);
}

// Base-10 integer of the text, 0 when it is not one.
int inteiro(QStringView texto);
// Real of the text, 0 when it is not a finite number ("nan", "inf" and overflows included).
float real(QStringView texto);
// Real of the text within [minimo, maximo]: a value beyond an end, infinities and overflows
// included, is that end; what is not a number (NaN included) is 0 brought into the range.
float realEntre(QStringView texto, float minimo, float maximo);
// Base-10 integer of the text, a number beyond the 32-bit range being its nearer end; 0 when
// it is not an integer.
int inteiroLimitado(QStringView texto);
// The value itself when finite: for writing, where every real must read back as a number.
// Infinities become the largest finite values of their sign, NaN 0.
float paraFinito(float v);

// texto split at ";" keeping empty parts, with at least n parts (n at most four): the parts
// it lacks are taken from padrao split the same way, or are empty when padrao has none there.
// The first four parts only are kept, and how many texto has.
struct Partes {
    static constexpr int maximo = 4;
    QStringView p[maximo];
    qsizetype total = 0;  // the parts of texto itself
    QStringView at(int i) const { return p[i]; }
};
Partes partes(QStringView texto, int n, QStringView padrao = {});

}  // namespace formato

#endif
