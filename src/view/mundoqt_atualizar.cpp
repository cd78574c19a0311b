#include "view/mundoqt.h"

#include "core/conversao.h"

#include <QElapsedTimer>

namespace {

// Ticks without a selection while automatic selection is on; the first such tick selects.
int autoselectcounter = 50;

// Fewer creatures, grains and walls than this tick in well under a second however they lie
// (with every pair touching, some 3 ns a pair): such a tick runs here, as every tick did.
constexpr std::uint64_t coisasDeTickLongo = 10000;
// After a tick this long (ms) the next may take four times as long, the population having
// doubled; it runs on its own thread.
constexpr qint64 duracaoDeTickLongo = 50;

}  // namespace

std::uint64_t MundoQT::coisas() const
{
    std::uint64_t n = std::uint64_t(biotcount) + graincount;
    for (auto w = walls.begin(); w != walls.end() && n < coisasDeTickLongo; ++w)
        ++n;
    return n;
}

// A crowded world whose last tick was long, or that has more than doubled or was replaced
// since (a file opened, a restart): its tick may take longer than the window can stand still.
bool MundoQT::tickPodeSerLongo(std::uint64_t n) const
{
    return n >= coisasDeTickLongo &&
           (duracaoUltimoTick >= duracaoDeTickLongo || n > 2 * coisasUltimoTick ||
            cicles != cicloDepoisDoTick);
}

void MundoQT::atualizar()
{
    // Timeouts that come while a tick runs are missed, as they are behind any long cycle.
    if (emTick)
        return;
    executarPendentes();
    if (emTick)
        return;
    // The world a long tick left is seen before the next tick begins.
    if (pinturaPendente) {
        pinturaPendente = false;
        repaint();
    }
    seguiaNoTick = linhagemSeguida().has_value();
    const std::uint64_t n = coisas();
    if (tickPodeSerLongo(n)) {
        comecarTickLongo(n);
        return;
    }
    if (vistaGuardada) {
        vistaGuardada = false;
        quadro = QImage();
    }
    {
        const auto trava = travar();
        coisasUltimoTick = n;
        QElapsedTimer relogio;
        relogio.start();
        tick();
        duracaoUltimoTick = relogio.elapsed();
        if (aposTick)
            aposTick();
        cicloDepoisDoTick = cicles;
        acompanhar();
    }
    completarCiclo();
}

void MundoQT::comecarTickLongo(std::uint64_t n)
{
    // From here on every paint goes through the picture, which the paints during a tick show.
    // The first is drawn without putting stray grains back, so that it draws no random number.
    if (!vistaGuardada) {
        vistaGuardada = true;
        if (isVisible())
            desenharQuadro(false);
    }
    coisasUltimoTick = n;
    cicloEmCurso = cicles + 1;
    emTick = true;
    avisoTickLongo.start();
    trabalhador = std::thread([this] {
        QElapsedTimer relogio;
        relogio.start();
        qint64 duracao = 0;
        {
            const auto trava = travar();
            tick();
            duracao = relogio.elapsed();
            if (aposTick)
                aposTick();
        }
        // Read once the thread is joined.
        duracaoUltimoTick = duracao;
        QMetaObject::invokeMethod(this, [this] { concluirTickLongo(); }, Qt::QueuedConnection);
    });
}

// The rest of the cycle in the order a tick run here follows, then what waited for the tick.
void MundoQT::concluirTickLongo()
{
    if (!trabalhador.joinable())
        return;
    trabalhador.join();
    emTick = false;
    cicloDepoisDoTick = cicles;
    avisoTickLongo.stop();
    {
        const auto trava = travar();
        acompanhar();
    }
    completarCiclo();
    if (aoConcluirTick)
        aoConcluirTick();
    if (amostraPendente) {
        amostraPendente = false;
        estatistica();
    }
    // Running, the repaint timer or the next cycle draws it, whichever comes first.
    if (running)
        pinturaPendente = true;
    else
        repaint();
    executarPendentes();
}

void MundoQT::acompanhar()
{
    continuarLinhagem();
    if (selectedbiot && trackselected) {
        center = selectedbiot->position;
        emit changeHorizontalBar(inteiroTruncado(center.x));
        emit changeVerticalBar(inteiroTruncado(center.y));
    }
}

void MundoQT::completarCiclo()
{
    if (!selectedbiot && autoselect) {
        if (autoselectcounter > 49) {
            autoselectcounter = 0;
            maisVelho();
        } else {
            ++autoselectcounter;
        }
    }
    updateStatus();
    if (biotcount > maximoBiotas)
        emit populacaoAlemDoMaximo();
}
