/*
 * Keeps a run's checkpoints in memory, sorted by cycle with one per cycle, and cuts or thins them.
 * A tick goes through aposTick, which drops the moments a new branch leaves behind and, if
 * desbaste picks the cycle, stores the world through guardar, which then thins the list. The
 * running total must change with each insertion and removal, as it is not recomputed from the
 * list.
 */
#include "app/momentosguardados.h"

#include "core/mundo.h"
#include "io/retomada.h"

#include <algorithm>
#include <iterator>

namespace {

// The runner's rows every 10 cycles, for a run that continues an exported moment.
constexpr std::uint32_t cadaDasLinhas = 10;

}  // namespace

MomentosGuardados::MomentosGuardados(std::uint64_t intervalo, std::uint64_t limite)
    : desbaste(intervalo, limite)
{
}

void MomentosGuardados::definir(std::uint64_t intervalo, std::uint64_t limite)
{
    desbaste = Desbaste(intervalo, limite);
    desbastar();
}

std::uint64_t MomentosGuardados::tamanho(const Momento &m)
{
    // Counts the string's capacity, not its length, since that is the memory it holds.
    return sizeof m + m.checkpoint.capacity();
}

std::string MomentosGuardados::checkpoint(const Mundo &w) const
{
    return Retomada::gravar(w, {semente, 0, cadaDasLinhas, 0, 0});
}

void MomentosGuardados::recomecar(const Mundo &w, std::uint32_t s)
{
    esvaziar();
    // Set before guardar, because the checkpoint it writes carries the seed.
    semente = s;
    ultimo = w.cicles;
    guardar(w);
}

void MomentosGuardados::esvaziar()
{
    lista.clear();
    lista.shrink_to_fit();
    total = 0;
    ultimo = 0;
}

void MomentosGuardados::aposTick(const Mundo &w)
{
    const std::uint32_t c = w.cicles;
    // With ultimo at 500, a tick that reaches 301 cuts back to 300: the moment at 300 stays as the
    // branch's start, and one at 400 goes.
    if (c <= ultimo)
        cortarDepois(c - 1);
    ultimo = c;
    if (desbaste.guardar(c))
        guardar(w);
}

void MomentosGuardados::guardar(const Mundo &w)
{
    Momento m{w.cicles, checkpoint(w)};
    const auto depois = std::upper_bound(lista.begin(), lista.end(), m.ciclo,
                                         [](std::uint32_t c, const Momento &o) { return c < o.ciclo; });
    if (depois != lista.begin() && std::prev(depois)->ciclo == m.ciclo) {
        total -= tamanho(*std::prev(depois));
        total += tamanho(m);
        *std::prev(depois) = std::move(m);
    } else {
        total += tamanho(m);
        lista.insert(depois, std::move(m));
    }
    ultimo = std::max(ultimo, w.cicles);
    desbastar();
    // Taken after thinning, so the peak leaves out the brief excess before it.
    maior = std::max(maior, total);
}

void MomentosGuardados::cortarDepois(std::uint32_t c)
{
    while (!lista.empty() && lista.back().ciclo > c) {
        total -= tamanho(lista.back());
        lista.pop_back();
    }
    ultimo = c;
}

long MomentosGuardados::anterior(std::uint32_t ciclo) const
{
    const auto depois = std::upper_bound(lista.begin(), lista.end(), ciclo,
                                         [](std::uint32_t c, const Momento &o) { return c < o.ciclo; });
    // With moments at 0, 100 and 200, cycle 150 gives position 1; a cycle before the first gives
    // -1.
    return static_cast<long>(depois - lista.begin()) - 1;
}

void MomentosGuardados::desbastar()
{
    std::vector<Desbaste::Momento> tamanhos;
    tamanhos.reserve(lista.size());
    for (const Momento &m : lista)
        tamanhos.push_back({m.ciclo, tamanho(m)});
    const std::vector<std::uint64_t> tirados = desbaste.desbastar(tamanhos);
    if (tirados.empty())
        return;
    std::vector<Momento> ficam;
    ficam.reserve(tamanhos.size());
    std::size_t k = 0;
    for (Momento &m : lista) {
        // tamanhos now holds what stays, in the same order as lista, so one index walks both. From
        // 0, 100, 200 with 0 and 200 left, 100 fails to match 200 and its bytes leave total.
        if (k < tamanhos.size() && tamanhos[k].ciclo == m.ciclo) {
            ficam.push_back(std::move(m));
            ++k;
        } else {
            total -= tamanho(m);
        }
    }
    lista = std::move(ficam);
}
