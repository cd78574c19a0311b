#include "core/indicetick.h"

#include <algorithm>
#include <cstdint>
#include <thread>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// How many nodes ahead of the walk are asked for.
constexpr std::size_t adiante = 16;

// Asks the memory for the line of a node's link, which the walk reads next: a hint that is
// harmless wherever it points.
void pedir(const Biota *b)
{
    __builtin_prefetch(reinterpret_cast<const void *>(reinterpret_cast<std::uintptr_t>(b) - sizeof(void *)));
}

void pausar()
{
#ifdef __SSE2__
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

}  // namespace

IndiceTick::~IndiceTick()
{
    // A pool made in a parent process has no threads here to join.
    if (ajudantes && !ajudantes->desteProcesso())
        static_cast<void>(ajudantes.release());
}

void IndiceTick::montar(Mundo &w)
{
    // The list order this tick will most likely find: the last tick's births, newest first,
    // then the creatures that lived on, in order.
    dica.assign(nascidos.rbegin(), nascidos.rend());
    dica.insert(dica.end(), ficaram.begin(), ficaram.end());
    nascidos.clear();
    ficaram.clear();
    lista.clear();
    lista.reserve(w.biotcount);
    const std::size_t previstos = dica.size();
    if (previstos == 0) {
        for (Biota &b : w.biots)
            lista.push_back(&b);
    } else {
        for (Biota &b : w.biots) {
            const std::size_t k = lista.size() + adiante;
            if (k < previstos)
                pedir(dica[k]);
            lista.push_back(&b);
        }
    }

    quantas = lista.size();
    pedirAdiante = quantas >= alemDoCache;
    lembrar = quantas >= alemDoCache / 2;
    ordem = lista.data();  // the storage moves to the creature cells, and stays
    prontas = 0;
    bracadas_.resize(quantas);
    const unsigned fios = w.fios();
    // On one thread a world of a few blocks has its strokes taken all at once.
    porBlocoAgora = fios > 1 || quantas > blocosComAjuda * porBloco ? porBloco : std::max<std::size_t>(quantas, 1);
    blocos = (quantas + porBlocoAgora - 1) / porBlocoAgora;
    if (blocos > capacidadeBlocos) {
        capacidadeBlocos = std::max(blocos, 2 * capacidadeBlocos);
        blocoPronto = std::make_unique<std::atomic<std::uint32_t>[]>(capacidadeBlocos);
        for (std::size_t k = 0; k < capacidadeBlocos; ++k)
            blocoPronto[k].store(0, std::memory_order_relaxed);
        rodada = 0;
    }
    if (++rodada == 0) {
        for (std::size_t k = 0; k < capacidadeBlocos; ++k)
            blocoPronto[k].store(0, std::memory_order_relaxed);
        rodada = 1;
    }
    proximoBloco.store(0, std::memory_order_relaxed);

    comAjuda = fios > 1 && blocos >= blocosComAjuda;
    if (comAjuda) {
        if (ajudantes && !ajudantes->desteProcesso())
            static_cast<void>(ajudantes.release());  // see the destructor
        if (!ajudantes || ajudantes->quantos() != fios - 1) {
            ajudantes.reset();
            ajudantes = std::make_unique<Trabalhadores>(fios - 1);
        }
        ajudantes->iniciar([this] { bracarBlocos(); });
    }
    montarResto(w);
}

void IndiceTick::montar(Mundo &w, Biota &b, ListaBiotas::iterator outros)
{
    lista.clear();
    lista.push_back(&b);
    bracadas_.resize(1);
    Biota::bracarTodas(lista.data(), 1, bracadas_.data(), false);
    quantas = 1;
    pedirAdiante = false;
    lembrar = false;
    prontas = 1;
    blocos = 0;
    comAjuda = false;
    for (auto it = outros; it != w.biots.end(); ++it)
        lista.push_back(&*it);
    montarResto(w);
}

void IndiceTick::terminar()
{
    if (comAjuda)
        ajudantes->esperar();
    comAjuda = false;
}

void IndiceTick::bracarBloco(std::size_t k)
{
    const std::size_t inicio = k * porBlocoAgora;
    Biota::bracarTodas(ordem + inicio, std::min(porBlocoAgora, quantas - inicio), bracadas_.data() + inicio,
                       pedirAdiante);
    blocoPronto[k].store(rodada, std::memory_order_release);
}

void IndiceTick::bracarBlocos()
{
    for (;;) {
        const std::size_t k = proximoBloco.fetch_add(1, std::memory_order_relaxed);
        if (k >= blocos)
            return;
        bracarBloco(k);
    }
}

void IndiceTick::prepararBracadas(std::size_t i)
{
    const std::size_t k = i / porBlocoAgora;
    while (blocoPronto[k].load(std::memory_order_acquire) != rodada) {
        // A block no one has taken yet is taken here, the one needed or one needed later.
        if (proximoBloco.load(std::memory_order_relaxed) < blocos) {
            const std::size_t c = proximoBloco.fetch_add(1, std::memory_order_relaxed);
            if (c < blocos)
                bracarBloco(c);
        } else {
            pausar();
        }
    }
    prontas = std::min(quantas, (k + 1) * porBlocoAgora);
}

void IndiceTick::montarResto(Mundo &w)
{
    biotas.montar(lista, w.width, w.height);
    paredes_.montar(w);
    graos_.montar();
}

void IndiceTick::tocar(Biota &p, std::size_t j, float &omega)
{
    float d, r;
    if (biotas.emAlcance(j, p.position, p.headmass, d, r) && p.tocar(biotas[j], d, r, omega))
        biotas.mover(static_cast<int>(j));
}

void IndiceTick::contatos(Biota &p, std::size_t i, float &omega)
{
    const double h = p.headmass;
    emOrdem(
        static_cast<long>(i), biotas.size(), [&] { return p.position; },
        [&](Vetor p0, long depois) { return biotas.coletar(p0, h, folga, static_cast<std::size_t>(depois)); },
        [&](int j) { tocar(p, static_cast<std::size_t>(j), omega); },
        [&](long depois) {
            // Starting past depois, which is i at first, keeps p from meeting itself or repeating
            // a contact.
            for (std::size_t j = static_cast<std::size_t>(depois) + 1; j < biotas.size(); ++j)
                tocar(p, j, omega);
        });
}
