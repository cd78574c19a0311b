#include "view/mundoqt.h"

#include "core/conversao.h"

namespace {

// The first creature of the list wins ties, so among equals the most recently inserted one.
Biota *procurar(ListaBiotas &biots, bool (*melhor)(const Biota &, const Biota &))
{
    Biota *achado = nullptr;
    for (Biota &b : biots) {
        if (!achado || melhor(b, *achado))
            achado = &b;
    }
    return achado;
}

}  // namespace

void MundoQT::selecionarMelhor(bool (*melhor)(const Biota &, const Biota &))
{
    if (adiar([this, melhor] { selecionarMelhor(melhor); }))
        return;
    Biota *achado = nullptr;
    {
        const auto trava = travar();
        achado = procurar(biots, melhor);
    }
    if (achado) {
        selectedbiot = achado;
        center = achado->position;
        emit changeHorizontalBar(inteiroTruncado(center.x));
        emit changeVerticalBar(inteiroTruncado(center.y));
        // The bars may not have moved, when the creature is already in the centre.
        repintarSeParado();
    }
    updateStatus();
}

void MundoQT::maisVelho()
{
    selecionarMelhor([](const Biota &a, const Biota &b) { return a.age > b.age; });
}

void MundoQT::maisEnergia()
{
    selecionarMelhor([](const Biota &a, const Biota &b) { return a.energy > b.energy; });
}

void MundoQT::geracaoMaisNova()
{
    selecionarMelhor([](const Biota &a, const Biota &b) { return a.generation > b.generation; });
}

void MundoQT::geracaoMaisAntiga()
{
    selecionarMelhor([](const Biota &a, const Biota &b) { return a.generation < b.generation; });
}

void MundoQT::maisFilhos()
{
    selecionarMelhor([](const Biota &a, const Biota &b) { return a.offsprings > b.offsprings; });
}
