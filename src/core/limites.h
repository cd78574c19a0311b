#ifndef ZENTOKA_LIMITES_H
#define ZENTOKA_LIMITES_H

#include <cstdint>

// The most mutation passes one mutated creature gets. The options window offers 0 to 100; a
// thousand passes still cost a mutated birth only microseconds, while a value read from a file
// or a command line (-1 read by its bit pattern is 4,294,967,295) could otherwise keep a single
// birth busy for minutes. Every reader of an intensity brings larger values down to this one.
constexpr std::uint32_t intensidadeMaxima = 1000;

// The share of its energy a parent gives each offspring: mutation keeps it within these, and
// a file's value is brought to the nearer of them.
constexpr float distribuicaoMinima = 0.01f;
constexpr float distribuicaoMaxima = 1.0f;

// The most creatures a world goes on with, unless a run asks for another bound. Past it births
// have run away, as inputs whose reading is fixed make them: a threshold read as 0 splits a
// creature at every tick, a grain energy kept as the bit pattern of -1 gives each meal four
// billion wens. A million creatures take about a gigabyte and seconds a tick, and each tick
// after that could double them.
constexpr std::uint32_t biotasMaximas = 1000000;

#endif
