#include "python/travas.h"

#include "python/seminterpretador.h"

#include <pthread.h>

#include <mutex>
#include <new>
#include <stdexcept>

namespace {

VezPorOrdem travaModulo;
// Counts the forks that made this process: a world made before the last one is looked at
// when the child first uses it.
std::atomic<unsigned> geracaoAtual{0};
std::mutex conferencia;

// In order, waiting without the interpreter's lock when a lock is taken.
void tomar(VezPorOrdem &mundo, VezPorOrdem *modulo)
{
    if (mundo.try_lock()) {
        if (!modulo || modulo->try_lock())
            return;
        const SemInterpretador espera;
        modulo->lock();
        return;
    }
    const SemInterpretador espera;
    mundo.lock();
    if (modulo)
        modulo->lock();
}

// Only the thread that forked goes on in the child, holding none of these.
extern "C" void noFilho()
{
    new (&conferencia) std::mutex;
    travaModulo.reiniciar();
    geracaoAtual.fetch_add(1);
    SemInterpretador::aposFork();
}

}  // namespace

MundoCompartilhado::MundoCompartilhado(std::unique_ptr<MundoPython> m)
    : mundo(std::move(m)), geracao(geracaoAtual.load())
{
}

MundoCompartilhado::~MundoCompartilhado()
{
    conferirFork();
    // What a thread of the parent left half-changed is never taken apart.
    if (perdido)
        static_cast<void>(mundo.release());
}

void MundoCompartilhado::conferirFork()
{
    const unsigned agora = geracaoAtual.load();
    if (geracao.load() == agora)
        return;
    const std::lock_guard<std::mutex> l(conferencia);
    if (geracao.load() == agora)
        return;
    if (uso.tomadaAntes()) {
        perdido = perdido || alterando.load();
        uso.reiniciar();
    }
    alterando = false;
    geracao = agora;
}

Uso::Uso(MundoCompartilhado &m, Modo o) : c(m), modo(o)
{
    conferir();
    tomar(c.uso, modo == Sortear ? &travaModulo : nullptr);
    comecar();
}

Uso::Uso(MundoCompartilhado &m, Modo o, ForaDoInterpretador) : c(m), modo(o)
{
    conferir();
    c.uso.lock();
    if (modo == Sortear)
        travaModulo.lock();
    comecar();
}

void Uso::conferir()
{
    c.conferirFork();
    if (c.perdido)
        throw std::runtime_error("this world was being changed by another thread when the "
                                 "process forked, so the child cannot use it");
}

void Uso::comecar()
{
    // Set before the first change, so that a fork in between finds it.
    if (modo != Ler)
        c.alterando = true;
}

Uso::~Uso()
{
    if (modo != Ler)
        c.alterando = false;
    if (modo == Sortear)
        travaModulo.unlock();
    c.uso.unlock();
}

Criacao::Criacao()
{
    if (!travaModulo.try_lock()) {
        const SemInterpretador espera;
        travaModulo.lock();
    }
}

Criacao::~Criacao()
{
    travaModulo.unlock();
}

void Travas::preparar()
{
    SemInterpretador::preparar();
    pthread_atfork(nullptr, nullptr, noFilho);
}
