#ifndef ZENTOKA_INTERRUPCAO_H
#define ZENTOKA_INTERRUPCAO_H

// Ctrl-C (and a polite kill) ends a run at the next tick boundary instead of killing it, so
// that the outputs can still be completed. A second signal kills at once, as usual.
class Interrupcao {
public:
    static void instalar();
    static bool pedida();
    // The signal that asked, 0 when none did.
    static int sinal();
};

#endif
