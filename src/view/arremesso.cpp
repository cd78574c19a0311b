#include "view/arremesso.h"

namespace {

// How far back a release looks for the movement that throws a biot: a biot held still for
// that long is let go where it is, a quick flick throws it.
constexpr quint64 janelaDoArremesso = 100;

}  // namespace

void Arremesso::marcar(quint64 quando, Vetor onde)
{
    rastro.push_back({quando, onde});
    podar(quando);
}

Vetor Arremesso::soltar(quint64 quando, Vetor onde)
{
    podar(quando);
    const Vetor antes = rastro.front().onde;
    rastro.clear();
    return Vetor(onde.x - antes.x, onde.y - antes.y);
}

// Keeps of the marks only those needed to know where the mouse was a window's length before
// agora: the last one at or before that moment, and the ones after it.
void Arremesso::podar(quint64 agora)
{
    while (rastro.size() >= 2 && rastro[1].quando + janelaDoArremesso <= agora)
        rastro.pop_front();
}
