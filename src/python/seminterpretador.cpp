#include "python/seminterpretador.h"

#include "io/arquivoseguro.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace py = pybind11;

namespace {

unsigned long principal = 0;

// Odd while the main thread is away in the module. A stay is told from the next by its number.
std::atomic<std::uint64_t> estadia{0};
// The stay in which the last Ctrl-C came.
std::atomic<std::uint64_t> ultimoPedido{0};

// The handler this one stands in for, called for every Ctrl-C but the second of a stay.
struct sigaction anterior;

extern "C" void aoSigint(int s)
{
    const std::uint64_t e = estadia.load();
    if ((e & 1) && ultimoPedido.exchange(e) == e) {
        ArquivoSeguro::removerTemporarios();
        std::signal(SIGINT, SIG_DFL);
        std::raise(SIGINT);  // taken as soon as this handler returns
        return;
    }
    const int numero = errno;
    anterior.sa_handler(s);
    errno = numero;
}

// Installing a handler costs system calls, which a world ticked one tick per call would feel:
// so a thread of its own puts it in place once a stay of the main thread has lasted a tenth
// of a second, and again whenever Python has put its own back meanwhile. It stays between
// stays, counting only within one; a Ctrl-C that comes before it is in place is Python's
// alone. The thread sleeps for good after a second without a stay, until the next one.
class Vigia {
public:
    void entrar()
    {
        if (!ativa.exchange(true)) {
            try {
                std::thread([this] { vigiar(); }).detach();
            } catch (const std::system_error &) {
                ativa = false;  // no second Ctrl-C this time; the next stay tries again
            }
        } else if (dormindo.load()) {
            const std::lock_guard<std::mutex> l(m);
            acordar.notify_one();
        }
    }

    // In a child process made by fork, without the thread.
    void reiniciar()
    {
        new (&m) std::mutex;
        new (&acordar) std::condition_variable;
        ativa = false;
        dormindo = false;
    }

private:
    void vigiar()
    {
        std::uint64_t vista = 0;
        int ociosas = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> l(m);
                if (ociosas >= 10) {
                    dormindo = true;
                    acordar.wait(l, [] { return (estadia.load() & 1) != 0; });
                    dormindo = false;
                    ociosas = 0;
                } else {
                    acordar.wait_for(l, std::chrono::milliseconds(100));
                }
            }
            const std::uint64_t e = estadia.load();
            ociosas = (e & 1) ? 0 : ociosas + 1;
            if ((e & 1) && e == vista)
                instalar();
            vista = e;
        }
    }

    static void instalar()
    {
        struct sigaction atual;
        if (sigaction(SIGINT, nullptr, &atual) != 0 || atual.sa_handler == aoSigint)
            return;
        // Where Ctrl-C already ends the process or is ignored, or is handled otherwise, nothing
        // is changed.
        if ((atual.sa_flags & SA_SIGINFO) || atual.sa_handler == SIG_DFL ||
            atual.sa_handler == SIG_IGN)
            return;
        anterior = atual;
        struct sigaction nossa = {};
        nossa.sa_handler = aoSigint;
        nossa.sa_flags = atual.sa_flags;
        sigfillset(&nossa.sa_mask);
        sigaction(SIGINT, &nossa, nullptr);
    }

    std::mutex m;
    std::condition_variable acordar;
    std::atomic<bool> ativa{false}, dormindo{false};
};

// Never destroyed: the thread may still wait on it while the process ends.
Vigia &vigia()
{
    static Vigia *v = new Vigia;
    return *v;
}

}  // namespace

SemInterpretador::SemInterpretador() : daPrincipal(PyThread_get_thread_ident() == principal)
{
    if (daPrincipal) {
        estadia.fetch_add(1);
        vigia().entrar();
    }
}

SemInterpretador::~SemInterpretador()
{
    if (daPrincipal)
        estadia.fetch_add(1);
}

void SemInterpretador::preparar()
{
    principal = py::module_::import("threading").attr("main_thread")().attr("ident").cast<unsigned long>();
    vigia();
}

void SemInterpretador::aposFork()
{
    principal = PyThread_get_thread_ident();
    if (estadia.load() & 1)
        estadia.fetch_add(1);
    vigia().reiniciar();
}
