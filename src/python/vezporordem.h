#ifndef ZENTOKA_VEZPORORDEM_H
#define ZENTOKA_VEZPORORDEM_H

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>

// A lock served in the order asked for: a plain mutex lets a thread ticking slice after slice
// take it back before a waiting thread wakes, so a long run could keep everyone else waiting.
class VezPorOrdem {
public:
    void lock()
    {
        std::unique_lock<std::mutex> l(m);
        const std::uint64_t senha = proxima++;
        chamada.wait(l, [&] { return atendida == senha; });
    }
    bool try_lock()
    {
        const std::lock_guard<std::mutex> l(m);
        if (proxima != atendida)
            return false;
        ++proxima;
        return true;
    }
    void unlock()
    {
        {
            const std::lock_guard<std::mutex> l(m);
            ++atendida;
        }
        chamada.notify_all();
    }

    // In a child process made by fork, where the threads that held or awaited it are gone:
    // whether one held it, and a lock free again.
    bool tomadaAntes() const { return proxima != atendida; }
    void reiniciar()
    {
        new (&m) std::mutex;
        new (&chamada) std::condition_variable;
        proxima = atendida = 0;
    }

private:
    std::mutex m;
    std::condition_variable chamada;
    std::uint64_t proxima = 0, atendida = 0;
};

#endif
