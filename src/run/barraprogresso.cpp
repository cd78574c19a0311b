/*
 * Draws a progress line that is rewritten in place on a terminal. atualizar limits how often it is
 * drawn, takes the time since construction, and has texto build a line that fits the width found
 * by colunas; terminar wipes it. An inactive bar writes nothing.
 */
#include "run/barraprogresso.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <sys/ioctl.h>

namespace {

std::string duracao(double segundos)
{
    // The negated test also catches NaN and the infinite HUGE_VAL, which must not reach the
    // integer cast. Below it, 3661.4 seconds gives "1:01:01".
    if (!(segundos < 3.6e8))
        return "--:--:--";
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
    // Zero columns means no width limit, so the bar has its full 30 cells.
    return texto(feitos, total, segundos, 0);
}

std::string BarraProgresso::texto(std::uint64_t feitos, std::uint64_t total, double segundos,
                                  std::size_t colunas, const char *unidade)
{
    // With a total of zero the work counts as complete. feitos must not exceed total, since the
    // difference below is unsigned. For 250 of 1000 after 10 seconds, the rate is 25 and 30
    // seconds are left.
    const double parte = total ? static_cast<double>(feitos) / static_cast<double>(total) : 1.0;
    const double ritmo = segundos > 0 ? static_cast<double>(feitos) / segundos : 0.0;
    // The first second holds the costs of the start (the first frame, a video's encoder
    // starting), which a rate taken over it would spread over the whole run: no estimate yet.
    const double resta = ritmo > 0 && segundos >= 1.0
                             ? static_cast<double>(total - feitos) / ritmo
                             : HUGE_VAL;
    char resto[200];
    // The cast cuts the fraction off, so 999 of 1000 shows 99%.
    std::snprintf(resto, sizeof resto, "%3d%%  %llu/%llu %s  %.0f %s/s  %s left",
                  static_cast<int>(parte * 100), static_cast<unsigned long long>(feitos),
                  static_cast<unsigned long long>(total), unidade, ritmo, unidade,
                  duracao(resta).c_str());
    std::string linha = resto;

    // A line that reaches the last column wraps in many terminals, and "\r" then redraws only
    // its second half: the line stays shorter than the terminal is wide.
    std::size_t largura = 30;
    if (colunas) {
        const std::size_t livre = colunas - 1;
        const std::size_t moldura = linha.size() + 3;  // "[", "] " around the bar
        // With 80 columns and 50 characters of text, livre is 79, moldura 53 and the bar 26 cells.
        // With 73 characters only 3 would remain, and a bar under 5 is dropped.
        largura = livre > moldura ? std::min<std::size_t>(30, livre - moldura) : 0;
        if (largura < 5)
            largura = 0;
    }
    if (largura) {
        const auto cheios = static_cast<std::size_t>(parte * static_cast<double>(largura));
        std::string barra(cheios, '#');
        barra.resize(largura, '.');
        linha = "[" + barra + "] " + linha;
    }
    // Even without a bar the text may be too long, so its end is cut.
    if (colunas && linha.size() > colunas - 1)
        linha.resize(colunas > 1 ? colunas - 1 : 0);
    return linha;
}

std::size_t BarraProgresso::colunas() const
{
    struct winsize w = {};
    if (::ioctl(fileno(saida), TIOCGWINSZ, &w) == 0 && w.ws_col > 0)
        return w.ws_col;
    // Reached when the stream is not a terminal or reports no width. Text that is not a number
    // gives 0 from strtol and falls through to 80.
    if (const char *c = std::getenv("COLUMNS")) {
        const long n = std::strtol(c, nullptr, 10);
        if (n > 0 && n < 100000)
            return static_cast<std::size_t>(n);
    }
    return 80;
}

void BarraProgresso::atualizar(std::uint64_t feitos)
{
    if (!ativa)
        return;
    const Relogio::time_point agora = Relogio::now();
    // The first call and the one that completes the total are drawn whatever the interval.
    if (desenhada && agora - ultima < std::chrono::milliseconds(200) && feitos != total)
        return;
    ultima = agora;
    desenhada = true;
    const double segundos = std::chrono::duration<double>(agora - inicio).count();
    // The escape erases what a longer previous line left behind. With no newline written, the
    // flush is what makes the line appear.
    std::fprintf(saida, "\r%s\033[K", texto(feitos, total, segundos, colunas(), unidade).c_str());
    std::fflush(saida);
}

void BarraProgresso::terminar()
{
    if (ativa && desenhada) {
        std::fputs("\r\033[K", saida);
        std::fflush(saida);
    }
    // The next atualizar then draws at once, without waiting out the interval.
    desenhada = false;
}
