/*
 * Keeps the last SIGINT or SIGTERM received in a flag that pedida and sinal read.
 */
#include "interrupcao.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t recebido = 0;

extern "C" void aoSinal(int s)
{
    recebido = s;
}

}  // namespace

void Interrupcao::instalar()
{
    struct sigaction acao = {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    // Delivery restores the default action for that signal number alone.
    acao.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &acao, nullptr);
    sigaction(SIGTERM, &acao, nullptr);
}

bool Interrupcao::pedida()
{
    return recebido != 0;
}

int Interrupcao::sinal()
{
    return recebido;
}
