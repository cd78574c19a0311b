#ifndef ZENTOKA_TRAVAS_H
#define ZENTOKA_TRAVAS_H

#include "python/mundopython.h"
#include "python/vezporordem.h"

#include <atomic>
#include <memory>

// Which thread may use what. Each world has a lock of its own, so that reading one world never
// waits for another world's tick; what draws random numbers or makes creatures also takes the
// module's lock, since rand() and the lineage counter are the process's, lent to one world at
// a time. The world's lock comes first. Nobody waits for either holding the interpreter's
// lock, so that whoever holds them may wait for the interpreter's.

// A world as Python holds it, reached only through a Uso.
class MundoCompartilhado {
public:
    explicit MundoCompartilhado(std::unique_ptr<MundoPython> m);
    ~MundoCompartilhado();
    MundoCompartilhado(const MundoCompartilhado &) = delete;
    MundoCompartilhado &operator=(const MundoCompartilhado &) = delete;

private:
    friend class Uso;
    // In a child process made by fork, the first use finds whether another thread of the
    // parent was changing the world at that moment: then the world is lost to the child.
    void conferirFork();

    std::unique_ptr<MundoPython> mundo;
    VezPorOrdem uso;
    std::atomic<bool> alterando{false};
    std::atomic<unsigned> geracao;
    bool perdido = false;
};

class Uso {
public:
    enum Modo {
        Ler,
        Alterar,
        Sortear,  // changes it, drawing from rand() or making creatures: the world's turn too
    };
    // Made holding the interpreter's lock.
    Uso(MundoCompartilhado &c, Modo modo);
    // Made without it, by a caller that has let it go.
    struct ForaDoInterpretador {};
    Uso(MundoCompartilhado &c, Modo modo, ForaDoInterpretador);
    ~Uso();
    Uso(const Uso &) = delete;
    Uso &operator=(const Uso &) = delete;

    MundoPython &operator*() const { return *c.mundo; }
    MundoPython *operator->() const { return c.mundo.get(); }

private:
    void conferir();
    void comecar();

    MundoCompartilhado &c;
    Modo modo;
};

// The module's lock alone, for making a new world; made holding the interpreter's lock.
class Criacao {
public:
    Criacao();
    ~Criacao();
    Criacao(const Criacao &) = delete;
    Criacao &operator=(const Criacao &) = delete;
};

namespace Travas {
// Once, when the module is loaded: a child process made by fork while another thread held a
// lock starts with every lock free.
void preparar();
}

#endif
