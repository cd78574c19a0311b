/*
 * Draws a one-line progress bar that rewrites itself in place on a stream. The caller reports the
 * ticks done to atualizar, which redraws at intervals from the time elapsed since construction.
 * Once the ticks end, terminar wipes the bar so that the next message starts on an empty line;
 * desenhada tells it whether there is a bar to wipe.
 */
#include "barraprogresso.h"

#include <cmath>

namespace {

std::string duracao(double segundos)
{
    // Written as a negation so that NaN, which fails every comparison, also lands here with
    // infinity; casting either to an integer below would be undefined.
    if (!(segundos < 3.6e8))
        return "--:--:--";
    // Rounds to the nearest second: 3661.4 becomes 3661 and prints as 1:01:01.
    const auto s = static_cast<std::uint64_t>(segundos + 0.5);
    char texto[40];
    std::snprintf(texto, sizeof texto, "%llu:%02u:%02u",
                  static_cast<unsigned long long>(s / 3600), static_cast<unsigned>(s / 60 % 60),
                  static_cast<unsigned>(s % 60));
    return texto;
}

}  // namespace

BarraProgresso::BarraProgresso(std::uint64_t t, bool a, FILE *s)
    : total(t), ativa(a), saida(s), inicio(Relogio::now()), ultima(inicio)
{
}

std::string BarraProgresso::texto(std::uint64_t feitos, std::uint64_t total, double segundos)
{
    constexpr int largura = 30;
    // A total of zero counts as complete, which avoids 0/0.
    const double parte = total ? static_cast<double>(feitos) / static_cast<double>(total) : 1.0;
    // Cut, not rounded: 50 of 200 gives 0.25 * 30 = 7.5, so 7 marks and 23 dots.
    const int cheios = static_cast<int>(parte * largura);
    std::string barra(static_cast<std::size_t>(cheios), '#');
    barra.resize(largura, '.');

    const double ritmo = segundos > 0 ? static_cast<double>(feitos) / segundos : 0.0;
    // The subtraction is unsigned, so feitos must not exceed total. With no rate yet, the infinite
    // value makes duracao print dashes.
    const double resta = ritmo > 0 ? static_cast<double>(total - feitos) / ritmo : HUGE_VAL;
    char linha[200];
    std::snprintf(linha, sizeof linha, "[%s] %3d%%  %llu/%llu ticks  %.0f ticks/s  %s left",
                  barra.c_str(), static_cast<int>(parte * 100), static_cast<unsigned long long>(feitos),
                  static_cast<unsigned long long>(total), ritmo, duracao(resta).c_str());
    return linha;
}

void BarraProgresso::atualizar(std::uint64_t feitos)
{
    if (!ativa)
        return;
    const Relogio::time_point agora = Relogio::now();
    // At most five redraws a second, except that the first call and the one that reaches total are
    // drawn whatever the time.
    if (desenhada && agora - ultima < std::chrono::milliseconds(200) && feitos != total)
        return;
    ultima = agora;
    desenhada = true;
    const double segundos = std::chrono::duration<double>(agora - inicio).count();
    std::fprintf(saida, "\r%s\033[K", texto(feitos, total, segundos).c_str());
    std::fflush(saida);
}

void BarraProgresso::terminar()
{
    if (ativa && desenhada) {
        std::fputs("\r\033[K", saida);
        std::fflush(saida);
    }
    desenhada = false;
}
