#ifndef ZENTOKA_MATEMATICA_H
#define ZENTOKA_MATEMATICA_H

#include <cmath>

// The program's own sine, cosine and arc tangent of floats, correctly rounded (to nearest) for
// every argument, so that they give the same bits on any machine with IEEE arithmetic whatever
// its C library. Each is evaluated in double with a bound on its error; where the double result
// lies too close to the midpoint between two floats to decide, a double-double evaluation decides.
// A NaN result is always the one quiet NaN of std::numeric_limits<float>.
namespace portatil {

float seno(float x);
float cosseno(float x);
void senoCosseno(float x, float &s, float &c);
float arcoTangente2(float y, float x);

// For the checks against a reference: the fast path alone, false where it cannot decide.
namespace detalhe {
bool senoOuCossenoRapido(float x, bool cosseno, float &f);
bool arcoTangente2Rapido(float y, float x, float &f);
}  // namespace detalhe

}  // namespace portatil

// Which maths the world's tick takes: the C library's (the default, today's results on each
// machine) or the program's own (the same results on every machine).
enum class Matematica { Sistema, Portatil };

// The tick's calls, routed by the choice of the world being ticked in this thread: one
// predictable branch each on the default path.
namespace calculo {

extern thread_local bool portatilEscolhido;

inline float seno(float x) { return portatilEscolhido ? portatil::seno(x) : std::sin(x); }
inline float cosseno(float x) { return portatilEscolhido ? portatil::cosseno(x) : std::cos(x); }
inline float arcoTangente2(float y, float x)
{
    return portatilEscolhido ? portatil::arcoTangente2(y, x) : std::atan2(y, x);
}
inline void senoCosseno(float x, float &s, float &c)
{
    if (portatilEscolhido)
        portatil::senoCosseno(x, s, c);
    else
        ::sincosf(x, &s, &c);
}
// The sine and cosine of a float angle held in a double, to float: in double by the C library,
// or of the float by the program's own.
inline float senoDe(double x)
{
    return portatilEscolhido ? portatil::seno(static_cast<float>(x)) : static_cast<float>(std::sin(x));
}
inline float cossenoDe(double x)
{
    return portatilEscolhido ? portatil::cosseno(static_cast<float>(x)) : static_cast<float>(std::cos(x));
}

// The choice for the life of the object, then the one before it again.
class Escolha {
public:
    explicit Escolha(Matematica m) : anterior(portatilEscolhido) { portatilEscolhido = m == Matematica::Portatil; }
    ~Escolha() { portatilEscolhido = anterior; }
    Escolha(const Escolha &) = delete;
    Escolha &operator=(const Escolha &) = delete;

private:
    bool anterior;
};

}  // namespace calculo

#endif
