#include "mundo.h"

// Placeholder until the world tick is built.
void Mundo::tick()
{
    ++cicles;
}
