#ifndef ZENTOKA_FAIXA_H
#define ZENTOKA_FAIXA_H

#include <cstdint>
#include <vector>

class Biota;

// The ranges a creature's values keep in every run, and the functions that bring a value
// from outside (a file, a checkpoint) into them. Beyond them a step could make energy out of
// nothing (a negative swing amplitude turns the strokes' cost into a gain, a spin read as
// -2^31 the steering's), or reach infinities whose difference is undefined, and an undefined
// energy breeds at every tick. Each function gives its argument itself when it lies inside,
// so a value is out of range exactly when its function changes it.
namespace faixa {

// Masses and lengths are radii and levers that the step divides by and adds up in integers;
// the program only ever makes them at least 1, and no real creature comes near the ceiling,
// which keeps every sum of a creature far inside 32 bits.
constexpr int menorTamanho = 1;
constexpr int maiorTamanho = 65535;
// Mutation keeps swing amplitudes and stroke forces at 0 or above and moves them by a tenth;
// the ceiling lies millions of such steps beyond any run and keeps every stroke of the
// largest limb finite.
constexpr float maiorAmplitude = 1048576.0f;
constexpr float maiorForca = 1048576.0f;
// Mutation wraps the collision turn into one turn either way (written with four decimals, a
// turn reads as 6.2832).
constexpr float maiorGiro = 6.3f;
// A step takes a turn off a faster spin and slows it by a fifth; a real creature spins less
// than a turn a step. At this bound the steering can give a creature no more than about
// 24 times its head mass before the spin has died down, far inside the energy bound.
constexpr float maiorVelocidadeAngular = 64.0f;

// Head mass, limb mass, limb length.
int tamanho(int v);
// A swing amplitude or a stroke force: undefined values are 0.
float amplitude(float v);
float forca(float v);
// The collision turn: undefined values are 0.
float giro(float v);
// The angular velocity: undefined values are 0.
float velocidadeAngular(float v);
// The share of energy given to each offspring: undefined values are the lowest.
float distribuicao(float v);
// A value of the state that only has to be a number: headings, phases, velocities, positions,
// the reproduction angle and the limbs' base angles. Undefined values and infinities are 0.
float finito(float v);

// A creature breeds once its energy passes its threshold and then keeps at least 99% of it,
// and a tick gives it at most a grain and about half its head mass in steering, so no run
// takes its energy beyond its threshold plus a hundred ticks of gains (grain energies up to
// the options window's 1000 counted even where the world's grains are smaller). A threshold
// below 0 adds nothing: such a creature splits at every tick while it has energy.
float energiaMaxima(int reproductionthreshold, int headmass, std::uint32_t grainenergy);
// The same for b, with its world's grain energy (none without a world).
float energiaMaxima(const Biota &b);
// The energy within that bound on either side of 0; undefined is 0, infinities the ends.
float energia(float v, float maxima);

// Brings every gene and state of b into the ranges above (its energy by the grain energy of
// b's world, or 1000 without one) and gives the names of the values it changed, as the
// files name them; empty when b was in range.
std::vector<const char *> ajustar(Biota &b);
// The name of the first value of b out of range, or nullptr.
const char *foraDaFaixa(const Biota &b);

}  // namespace faixa

#endif
