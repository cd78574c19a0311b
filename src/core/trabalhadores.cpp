/*
 * Runs one task at a time on a fixed set of threads, round by round. Under the mutex, iniciar
 * stores the task, sets the count of busy threads and advances the round number; a worker that
 * sees a new number runs the task, and the last one done wakes esperar. The workers share the
 * single stored task, so a round must be waited for before the next is started.
 */
#include "core/trabalhadores.h"

#include "core/matematica.h"

#include <unistd.h>

#include <algorithm>
#include <utility>

Trabalhadores::Trabalhadores(unsigned quantos) : processo(static_cast<long>(::getpid()))
{
    fios.reserve(quantos);
    for (unsigned i = 0; i < quantos; ++i)
        fios.emplace_back([this] { trabalhar(); });
}

Trabalhadores::~Trabalhadores()
{
    {
        std::lock_guard<std::mutex> t(trava);
        sair = true;
    }
    chamada.notify_all();
    for (std::thread &f : fios)
        f.join();
}

unsigned Trabalhadores::fiosUteis()
{
    const unsigned maquina = std::thread::hardware_concurrency();
    return maquina == 0 ? 1 : std::min(maquina, limiteUtil);
}

bool Trabalhadores::desteProcesso() const
{
    return processo == static_cast<long>(::getpid());
}

void Trabalhadores::iniciar(std::function<void()> tarefa)
{
    {
        std::lock_guard<std::mutex> t(trava);
        // The workers take the maths of the tick that calls them.
        const Matematica m = calculo::portatilEscolhido ? Matematica::Portatil : Matematica::Sistema;
        tarefa_ = [m, t = std::move(tarefa)] {
            const calculo::Escolha escolha(m);
            t();
        };
        ativos = static_cast<unsigned>(fios.size());
        ++rodada;
    }
    chamada.notify_all();
}

void Trabalhadores::esperar()
{
    std::unique_lock<std::mutex> t(trava);
    retorno.wait(t, [this] { return ativos == 0; });
    tarefa_ = nullptr;
}

void Trabalhadores::trabalhar()
{
    std::uint64_t vista = 0;
    for (;;) {
        std::function<void()> *tarefa;
        {
            std::unique_lock<std::mutex> t(trava);
            // Comparing round numbers lets a worker that was not yet waiting when the call came
            // still join that round, and keeps it from running one twice.
            chamada.wait(t, [&] { return sair || rodada != vista; });
            if (sair)
                return;
            vista = rodada;
            // The pointer outlives the lock because esperar clears the task only once ativos is 0.
            tarefa = &tarefa_;
        }
        (*tarefa)();
        bool ultimo;
        {
            std::lock_guard<std::mutex> t(trava);
            ultimo = --ativos == 0;
        }
        if (ultimo)
            retorno.notify_one();
    }
}
