#include "biota.h"

// Placeholders until reproduction is built.
void Biota::espelhar() {}

void Biota::mutacao() {}
