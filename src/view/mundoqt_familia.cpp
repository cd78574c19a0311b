/*
 * Handles how relatives are shown and how a lineage is followed. The lit family is kept only as an
 * ancestor's id, and its living members are worked out from the phylogeny when asked for. The
 * followed lineage is the id in seguido, which counts only while the selected creature bears it.
 * Around each tick atualizar notes whether a lineage was followed, and continuarLinhagem then
 * passes the selection to a descendant if the creature died.
 */
#include "view/mundoqt.h"

#include "core/arvoreviva.h"
#include "core/conversao.h"
#include "core/parentes.h"
#include "view/zoom.h"

#include <algorithm>
#include <cmath>

void MundoQT::escolherModoCor(ModoCor m)
{
    if (m == aparencia.modo)
        return;
    aparencia.modo = m;
    repintarSeParado();
    emit aparenciaMudou();
}

void MundoQT::pequenasComoPontos(bool sim)
{
    aparencia.pequenasComoPontos = sim;
    repintarSeParado();
}

void MundoQT::acenderParentes(std::uint64_t ancestral)
{
    aparencia.ancestral = ancestral;
    repintarSeParado();
    emit aparenciaMudou();
}

void MundoQT::apagarParentes()
{
    if (!aparencia.ancestral)
        return;
    aparencia.ancestral.reset();
    repintarSeParado();
    emit aparenciaMudou();
}

std::vector<std::uint64_t> MundoQT::acesos() const
{
    if (!aparencia.ancestral)
        return {};
    // A long tick holds this lock until it ends, so a call made meanwhile waits for it.
    const auto trava = travar();
    return Parentes::descendentesVivos(ArvoreViva(filogenia), *aparencia.ancestral);
}

// Returns false only when there is nothing to frame; a call put off returns true before its
// outcome is known.
bool MundoQT::enquadrarAcesos()
{
    if (adiar([this] { enquadrarAcesos(); }))
        return true;
    const std::vector<std::uint64_t> ids = acesos();
    if (ids.empty())
        return false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool algum = false;
    {
        const auto trava = travar();
        for (const Biota &b : biots) {
            // The binary search relies on acesos giving the ids in ascending order.
            if (!std::binary_search(ids.begin(), ids.end(), b.id))
                continue;
            const float h = static_cast<float>(b.headmass);
            const float x = b.position.x;
            const float y = b.position.y;
            // One infinite or NaN value would spoil the box for the whole family, so such a
            // creature is left out.
            if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(h))
                continue;
            if (!algum) {
                x0 = x - h, x1 = x + h, y0 = y - h, y1 = y + h;
                algum = true;
            }
            x0 = std::min(x0, x - h);
            x1 = std::max(x1, x + h);
            y0 = std::min(y0, y - h);
            y1 = std::max(y1, y + h);
        }
    }
    if (!algum)
        return false;
    // The largest step of the wheel at which the box, with a margin, fits the view.
    const float largura = (x1 - x0) * 1.1f + 40.0f;
    // Creatures spanning 360 units need 360 * 1.1 + 40 = 436, so a view 800 pixels wide takes
    // steps up to about 1.83.
    const float altura = (y1 - y0) * 1.1f + 40.0f;
    const std::vector<float> degraus = Zoom::degraus();
    // The fallback when no step fits. It has to be the smallest step, since std::max below never
    // goes under it.
    float z = degraus.front();
    for (const float d : degraus) {
        if (d * largura <= static_cast<float>(QWidget::width()) &&
            d * altura <= static_cast<float>(QWidget::height()))
            z = std::max(z, d);
    }
    zoom = z;
    center = Vetor((x0 + x1) / 2.0f, (y0 + y1) / 2.0f);
    emit changeHorizontalBar(inteiroTruncado(center.x));
    emit changeVerticalBar(inteiroTruncado(center.y));
    repintarSeParado();
    return true;
}

// Selecting another creature makes this empty without clearing seguido; selecting the first one
// again before a tick ends brings the lineage back.
std::optional<std::uint64_t> MundoQT::linhagemSeguida() const
{
    // The selection is the tick's until it ends.
    if (emTick)
        return seguido;
    if (seguido && selectedbiot && selectedbiot->id == *seguido)
        return seguido;
    return std::nullopt;
}

void MundoQT::seguirLinhagem()
{
    if (adiar([this] { seguirLinhagem(); }))
        return;
    const std::optional<std::uint64_t> antes = linhagemSeguida();
    if (selectedbiot)
        seguido = selectedbiot->id;
    else
        seguido.reset();
    // Following the creature already followed changes nothing and sends no signal.
    if (antes != linhagemSeguida())
        emit aparenciaMudou();
}

void MundoQT::pararDeSeguir()
{
    if (adiar([this] { pararDeSeguir(); }))
        return;
    const bool seguia = linhagemSeguida().has_value();
    seguido.reset();
    if (seguia)
        emit aparenciaMudou();
}

// Runs after the tick, under the caller's lock. seguiaNoTick says that seguido held an id when the
// tick began, and the commands to follow or stop following wait during a tick, so seguido can be
// dereferenced below.
void MundoQT::continuarLinhagem()
{
    // Another creature, or none, was selected meanwhile: the lineage is no longer followed.
    if (!seguiaNoTick) {
        seguido.reset();
        return;
    }
    if (selectedbiot)
        return;
    // The tick leaves the selection empty only when the selected creature died in it.
    Biota *proximo = Parentes::maisVelhoDescendente(*this, ArvoreViva(filogenia), *seguido);
    if (proximo) {
        selectedbiot = proximo;
        seguido = proximo->id;
    } else {
        // No descendant is alive: the lineage ends and the selection stays empty.
        seguido.reset();
    }
}

// When put off it returns true without having looked, so true does not promise that the creature
// exists. An id not found leaves the selection and the view as they were.
bool MundoQT::selecionarPorId(std::uint64_t id, bool centrar)
{
    if (adiar([this, id, centrar] { selecionarPorId(id, centrar); }))
        return true;
    Biota *achado = nullptr;
    {
        const auto trava = travar();
        for (Biota &b : biots) {
            if (b.id == id) {
                achado = &b;
                break;
            }
        }
        if (!achado)
            return false;
        selectedbiot = achado;
        if (centrar)
            center = achado->position;
    }
    if (centrar) {
        emit changeHorizontalBar(inteiroTruncado(center.x));
        emit changeVerticalBar(inteiroTruncado(center.y));
    }
    repintarSeParado();
    updateStatus();
    return true;
}
