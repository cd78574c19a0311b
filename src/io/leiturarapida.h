#ifndef ZENTOKA_LEITURARAPIDA_H
#define ZENTOKA_LEITURARAPIDA_H

#include <QByteArray>

class Mundo;

// Reads a simulation file laid out as the program writes it (the two header lines, the
// simulation element, then biot, segment, grain and wall elements of numbers only, with white
// space and line ends of any kind between them) without the toolkit's parser, which takes most
// of the time of a big world. What the file gives is what the parser's reading gives, element
// by element through the same functions. False, with w left half-read, as soon as the text
// leaves that layout: it is then read the general way. fases as for Mundo::load.
bool lerComoEscrito(Mundo &w, const QByteArray &texto, bool fases = false);

#endif
