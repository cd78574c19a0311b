#ifndef ZENTOKA_MATEMATICA_H
#define ZENTOKA_MATEMATICA_H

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

#endif
