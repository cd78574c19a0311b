#include "mundo.h"

// Placeholders until the simulation file is built.
void Mundo::save(FILE *) {}

void Mundo::load(FILE *)
{
    clear();
}
