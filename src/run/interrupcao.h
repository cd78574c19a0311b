#ifndef ZENTOKA_INTERRUPCAO_H
#define ZENTOKA_INTERRUPCAO_H

// Ctrl-C, a hang-up, a polite kill and a closed output pipe end a run at the next tick
// boundary instead of killing it, so that the outputs can still be completed. A second Ctrl-C,
// hang-up or kill ends the program at once, as usual, after removing its temporary files.
class Interrupcao {
public:
    static void instalar();
    static bool pedida();
    // The signal that asked first, 0 when none did.
    static int sinal();
};

#endif
