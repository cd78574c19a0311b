#include "biota.h"

#include <QDomNode>

// Placeholders until the creature file is built.
Biota::Biota(Mundo *w, Vetor p, FILE *f) : Biota(w)
{
    abrir(f);
    position = p;
}

void Biota::salvar(FILE *, bool, int) const {}

void Biota::abrir(const QDomNode &) {}

void Biota::abrir(FILE *)
{
    energy = static_cast<float>(reproductionthreshold - 1);
}
