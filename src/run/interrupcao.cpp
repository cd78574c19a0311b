#include "run/interrupcao.h"

#include "io/arquivoseguro.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t recebido = 0;
volatile std::sig_atomic_t pedidos = 0;

extern "C" void aoSinal(int s)
{
    if (recebido == 0)
        recebido = s;
    // A closed pipe only makes writes to it fail from now on.
    if (s == SIGPIPE || ++pedidos < 2)
        return;
    ArquivoSeguro::removerTemporarios();
    std::signal(s, SIG_DFL);
    std::raise(s);  // taken as soon as this handler returns
}

}  // namespace

void Interrupcao::instalar()
{
    struct sigaction acao = {};
    acao.sa_handler = aoSinal;
    sigfillset(&acao.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        sigaction(s, &acao, nullptr);
}

bool Interrupcao::pedida()
{
    return recebido != 0;
}

int Interrupcao::sinal()
{
    return recebido;
}
