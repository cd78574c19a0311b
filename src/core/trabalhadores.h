#ifndef ZENTOKA_TRABALHADORES_H
#define ZENTOKA_TRABALHADORES_H

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Threads that help a tick with the work that reads and writes only one creature. They wait
// between ticks and take part only between iniciar and esperar, both called by the thread that
// runs the tick, so that outside the tick the program has one thread at work.
class Trabalhadores {
public:
    // quantos threads besides the caller's.
    explicit Trabalhadores(unsigned quantos);
    Trabalhadores(const Trabalhadores &) = delete;
    Trabalhadores &operator=(const Trabalhadores &) = delete;
    ~Trabalhadores();

    // The threads a tick is given when nothing says otherwise: the machine's, up to the few that
    // still shorten a tick.
    static unsigned fiosUteis();
    static constexpr unsigned limiteUtil = 4;

    unsigned quantos() const { return static_cast<unsigned>(fios.size()); }
    // Every worker runs tarefa once; returns at once.
    void iniciar(std::function<void()> tarefa);
    // Until every worker is done with the task iniciar gave.
    void esperar();

    // The threads of a process do not pass into a child made by fork: a pool made before the
    // fork cannot be used in the child, nor destroyed there. This tells, for the pool of this
    // process, whether it was made in it.
    bool desteProcesso() const;

private:
    void trabalhar();

    std::vector<std::thread> fios;
    std::mutex trava;
    std::condition_variable chamada, retorno;
    std::function<void()> tarefa_;
    std::uint64_t rodada = 0;
    unsigned ativos = 0;
    bool sair = false;
    long processo = 0;
};

#endif
