#ifndef ZENTOKA_FAIXA_H
#define ZENTOKA_FAIXA_H

#include <cstddef>
#include <cstdint>
#include <vector>

class Biota;
class Mundo;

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

// The fastest spin a run reaches in a world of `paredes` walls. A step keeps four fifths of a
// creature's spin and its strokes, and each border and wall it touches adds a collision turn,
// so the spin settles below five times what one step adds: 31.5 for each of the two borders
// and each wall touched at once (one creature on a point where 5,000 walls meet spun at -160
// after one tick), and 64 for strokes that turn a creature by up to 16 radians a step, which
// no mutated lineage comes near (a real creature's strokes turn it by less than one).
// Contacts between creatures only pass spins on.
float maiorVelocidadeAngular(std::size_t paredes);

// Head mass, limb mass, limb length.
int tamanho(int v);
// A swing amplitude or a stroke force: undefined values are 0.
float amplitude(float v);
float forca(float v);
// The collision turn: undefined values are 0.
float giro(float v);
// The angular velocity in a world of `paredes` walls: undefined values are 0.
float velocidadeAngular(float v, std::size_t paredes);
// The share of energy given to each offspring: undefined values are the lowest.
float distribuicao(float v);
// A value of the state that only has to be a number: headings, phases, velocities, positions,
// the reproduction angle and the limbs' base angles. Undefined values and infinities are 0.
float finito(float v);

// A step gives a creature at most a grain and, steering, 0.0764 times its head mass and its
// spin; call the most it gives G (at the fastest spin). Once its energy passes its threshold it
// keeps the share 1 - d and its offspring takes d, so neither holds more than m = max(d, 1 - d)
// of it, and from no more than its threshold plus G m / (1 - m) no creature rises above that.
// A share within 0.01 of 1 counts as 0.99 (a lineage whose every offspring takes all, and
// which eats a grain at each of a hundred ticks in a row, would pass that). The threshold and
// the head mass count as before the passes of a mutation, which take at most one off each.
// Grain energies up to the options window's 1000 count even where the world's grains are
// smaller. A threshold below 0 adds nothing: such a creature splits at every tick while it has
// energy. A thousandth more allows for the roundings of single precision. Real runs stay below
// their threshold plus G.
float energiaMaxima(int reproductionthreshold, int headmass, float energydistribution,
                    std::uint32_t grainenergy, std::uint32_t mutationintensity, std::size_t paredes);
// The same for b, with its world's grain energy and mutation intensity (none without a world).
float energiaMaxima(const Biota &b, std::size_t paredes);
// The energy within that bound on either side of 0; undefined is 0, infinities the ends.
float energia(float v, float maxima);

// The walls of w, which bound its spins and so its energies; none without a world.
std::size_t paredes(const Mundo *w);

// Brings every gene and state of b into the ranges above, in a world of `paredes` walls (its
// energy by the grain energy and mutation intensity of b's world, 1000 and none without one),
// and gives the names of the values it changed, as the files name them; empty when b was in
// range.
std::vector<const char *> ajustar(Biota &b, std::size_t paredes);
// The name of the first value of b out of range, or nullptr.
const char *foraDaFaixa(const Biota &b, std::size_t paredes);

}  // namespace faixa

#endif
