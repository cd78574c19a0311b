#ifndef ZENTOKA_ARREMESSO_H
#define ZENTOKA_ARREMESSO_H

#include "core/vetor.h"

#include <QtGlobal>

#include <deque>

// Where the mouse was while it held a biot, and when: a release throws the biot by the way it
// went in the last tenth of a second.
class Arremesso {
public:
    void esquecer() { rastro.clear(); }
    bool vazio() const { return rastro.empty(); }
    // The mouse is at `onde` at the moment `quando` (ms).
    void marcar(quint64 quando, Vetor onde);
    // The way the mouse went up to `onde` at `quando`, from where it was a tenth of a second
    // before, or at the press of a shorter drag; forgets the marks. Only when some are kept.
    Vetor soltar(quint64 quando, Vetor onde);

private:
    struct Marca {
        quint64 quando;
        Vetor onde;
    };
    void podar(quint64 agora);

    std::deque<Marca> rastro;
};

#endif
