#include "view/mundoqt.h"

#include "core/gerador.h"
#include "io/retomada.h"

#include <cstdlib>

bool MundoQT::voltarPara(std::string_view checkpoint, std::uint32_t &semente)
{
    Retomada r;
    Retomada::Plano plano;
    bool lida = false;
    {
        const auto trava = travar();
        lida = r.ler(checkpoint, *this, plano);
        // The lists were emptied: nothing of the world before is still pointed at.
        selectedwall = nullptr;
        selectedgrain = nullptr;
        selectedbiot = nullptr;
        seguido.reset();
        novoHistorico();
    }
    if (lida)
        semente = plano.semente;
    repintarComoEsta();
    mostrarFiguras();
    updateStatus();
    return lida;
}

// The world just reached is shown as it is, without putting stray grains back, which would
// draw random numbers: it stays the moment it was till the run goes on.
void MundoQT::repintarComoEsta()
{
    moverGraos = false;
    repaint();
    moverGraos = true;
}

void MundoQT::avancarAte(std::uint32_t ciclo)
{
    if (adiar([this, ciclo] { avancarAte(ciclo); }))
        return;
    if (cicles >= ciclo) {
        emit avancoConcluido();
        return;
    }
    // The view stays as it is, as during a long tick, and is drawn without putting stray
    // grains back, which would draw random numbers.
    if (!vistaGuardada) {
        vistaGuardada = true;
        if (isVisible())
            desenharQuadro(false);
    }
    pararAvancoPedido = false;
    progressoAvanco = cicles;
    emTick = true;
    emAvanco = true;
    trabalhador = std::thread([this, ciclo] {
        while (!pararAvancoPedido) {
            const auto trava = travar();
            if (cicles >= ciclo)
                break;
            tick();
            progressoAvanco = cicles;
        }
        QMetaObject::invokeMethod(this, [this] { concluirAvanco(); }, Qt::QueuedConnection);
    });
}

void MundoQT::concluirAvanco()
{
    if (!trabalhador.joinable())
        return;
    trabalhador.join();
    emTick = false;
    emAvanco = false;
    cicloDepoisDoTick = cicles;
    repintarComoEsta();
    mostrarFiguras();
    updateStatus();
    emit avancoConcluido();
    executarPendentes();
}

void MundoQT::bifurcar(std::uint32_t semente)
{
    if (adiar([this, semente] { bifurcar(semente); }))
        return;
    {
        const auto trava = travar();
        Gerador::semear(semente, maths);
        novoHistorico();
    }
    mostrarFiguras();
}
