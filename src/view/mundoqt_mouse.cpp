/*
 * Turns mouse events into selecting, dragging, throwing, panning and context menus. A press looks
 * for a creature, a grain and a wall separately, and the menus and drags then serve the first one
 * set, in that order. pressposition carries the latest cursor position between events and into the
 * commands that create things there. arremesso collects timed points of a left drag on a creature,
 * which the release turns into a push.
 */
#include "view/mundoqt.h"

#include "core/geometria.h"
#include "app/info.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <memory>

namespace {

Vetor posicao(const QMouseEvent *e)
{
    const QPointF p = e->position();
    return Vetor(static_cast<float>(p.x()), static_cast<float>(p.y()));
}

// Where a window put at the click's place stays whole on the screen holding the click.
QPoint dentroDaTela(QPoint clique, const QWidget &janela)
{
    // A click outside every screen falls back to the window's own screen, and without one the
    // click's place is used unchanged.
    const QScreen *tela = QGuiApplication::screenAt(clique);
    if (!tela)
        tela = janela.screen();
    if (!tela)
        return clique;
    const QRect area = tela->availableGeometry();
    // Before its first showing a window has no frame yet; its size is what it will show with.
    const QRect moldura = janela.frameGeometry();
    const QSize tamanho = janela.isVisible() ? moldura.size() : janela.size().expandedTo(janela.minimumSizeHint());
    // QRect's right() is the last pixel inside, hence the + 1. On a screen from 0 to 1919, a
    // window 400 wide clicked at 1800 goes to 1520. One 2000 wide would get -80, and the outer max
    // holds it at the left edge, 0.
    const int x = std::max(area.left(), std::min(clique.x(), area.right() + 1 - tamanho.width()));
    const int y = std::max(area.top(), std::min(clique.y(), area.bottom() + 1 - tamanho.height()));
    return QPoint(x, y);
}

}  // namespace

template <class Evento>
bool MundoQT::adiarEvento(Evento *e, void (MundoQT::*tratar)(Evento *))
{
    if (!emTick)
        return false;
    // Qt's event does not outlast the handler, so the queue keeps a clone. Copies of the lambda
    // share it, and the last one deletes it.
    const std::shared_ptr<Evento> copia(static_cast<Evento *>(e->clone()));
    pendentes.push_back([this, copia, tratar] { (this->*tratar)(copia.get()); });
    return true;
}

// While a tick runs, the mouse's events wait for its end, as they would behind a tick run on
// this thread.
void MundoQT::mousePressEvent(QMouseEvent *e)
{
    if (adiarEvento(e, &MundoQT::mousePressEvent))
        return;
    pressposition = posicao(e);
    // Forgets the points of an earlier drag, whatever the button. A middle press then stops here
    // and keeps the selection, as it only begins a pan.
    arremesso.esquecer();
    if (e->button() == Qt::MiddleButton)
        return;

    const Vetor ponto = screenToWorld(pressposition);
    if (!selectBiotaAt(ponto.x, ponto.y))
        selectedbiot = nullptr;
    if (!selectGrainAt(ponto.x, ponto.y))
        selectedgrain = nullptr;
    // Takes the screen position and converts it itself, unlike the two calls above, which take
    // world coordinates.
    if (!selecionarParede(pressposition))
        selectedwall = nullptr;

    // Shows the new selection before the menu opens, because exec returns only once the menu is
    // closed.
    repintarSeParado();
    if (e->button() == Qt::LeftButton && selectedbiot)
        arremesso.marcar(e->timestamp(), pressposition);

    if (e->button() == Qt::RightButton) {
        const QPoint global = e->globalPosition().toPoint();
        QMenu *menu = nullptr;
        if (selectedbiot) {
            if (infodialog) {
                // The dialog is given a copy of the creature, not the pointer to the one living in
                // the world.
                infodialog->setBiota(Biota(*selectedbiot));
                infodialog->move(dentroDaTela(global, *infodialog));
            }
            menu = biotmenu;
        } else if (selectedgrain) {
            menu = grainmenu;
        } else if (selectedwall) {
            menu = wallmenu;
        } else if (ponto.x > 0.0f && ponto.x < static_cast<float>(Mundo::width) &&
                   ponto.y > 0.0f && ponto.y < static_cast<float>(Mundo::height)) {
            menu = optionsmenu;
        }
        if (menu)
            menu->exec(global);
    }

    updateStatus();
}

void MundoQT::mouseReleaseEvent(QMouseEvent *e)
{
    if (adiarEvento(e, &MundoQT::mouseReleaseEvent))
        return;
    // A throw needs a running world and points gathered since a left press on a creature. In a
    // stopped world the drag has only moved it.
    if (!selectedbiot || !running || e->button() != Qt::LeftButton || arremesso.vazio()) {
        arremesso.esquecer();
        return;
    }
    const Vetor caminho = arremesso.soltar(e->timestamp(), posicao(e));
    selectedbiot->empurrar(caminho.x, caminho.y);
}

void MundoQT::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (adiarEvento(e, &MundoQT::mouseDoubleClickEvent))
        return;
    pressposition = posicao(e);
    if (e->button() != Qt::LeftButton)
        return;
    {
        // removerGrao and novoGrao are called with the lock held, and novoGrao takes it again, so
        // travar has to allow nested locking on one thread.
        const auto trava = travar();
        const Vetor ponto = screenToWorld(pressposition);
        if (selectGrainAt(ponto.x, ponto.y))
            removerGrao();
        else
            novoGrao();
    }
    repintarSeParado();
}

void MundoQT::mouseMoveEvent(QMouseEvent *e)
{
    if (adiarEvento(e, &MundoQT::mouseMoveEvent))
        return;
    const Vetor p = posicao(e);
    const Qt::MouseButtons botoes = e->buttons();
    if (botoes & Qt::MiddleButton) {
        // The center moves against the cursor, so the world follows the hand: at zoom 2, a drag of
        // 10 pixels to the right moves it 5 units left.
        center.x += (pressposition.x - p.x) / zoom;
        center.y += (pressposition.y - p.y) / zoom;
        // Written so that a non-finite center ends up inside the world as well.
        const float largura = static_cast<float>(Mundo::width);
        const float altura = static_cast<float>(Mundo::height);
        if (!(center.x >= 0.0f))
            center.x = 0.0f;
        else if (center.x > largura)
            center.x = largura;
        if (!(center.y >= 0.0f))
            center.y = 0.0f;
        else if (center.y > altura)
            center.y = altura;
        // The bars' range is an int; the world's size may not be.
        emit changeHorizontalBar(static_cast<int>(qMin(center.x, 2147483520.0f)));
        // 2147483520 is the largest float below 2 to the 31st; the next one up does not fit an
        // int, and casting it would be undefined.
        emit changeVerticalBar(static_cast<int>(qMin(center.y, 2147483520.0f)));
        repintarSeParado();
    } else if (botoes & Qt::LeftButton) {
        bool moveu = true;
        if (selectedbiot) {
            selectedbiot->position = screenToWorld(p);
            // Points are added only to a throw begun by a press, so a drag without that start
            // moves the creature but never pushes it.
            if (!arremesso.vazio())
                arremesso.marcar(e->timestamp(), p);
        }
        else if (selectedgrain)
            moveSelectedGrain(screenToWorld(p));
        else if (selectedwall)
            arrastarParede(p);
        else
            moveu = false;
        if (moveu)
            repintarSeParado();
    }
    // Each pan step is measured from the previous move, not from where the button went down.
    pressposition = p;
}

// The first wall in the list within reach wins, even if a later one is nearer, and its ends are
// tried before its middle. The reaches of 20 and 8 are world units, so at zoom 2 an end is caught
// from 40 pixels away.
bool MundoQT::selecionarParede(Vetor p)
{
    const Vetor ponto = screenToWorld(p);
    for (Parede &w : walls) {
        const Vetor a = w.p1;
        const Vetor b = w.p2;
        if (distancia(ponto, a) <= 20.0f) {
            selectedwall = &w;
            wallgrip = 0;
            return true;
        }
        if (distancia(ponto, b) <= 20.0f) {
            selectedwall = &w;
            wallgrip = 1;
            return true;
        }
        const Vetor d(b.x - a.x, b.y - a.y);
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        Vetor q = a;
        if (len != 0.0f) {
            // t is a length along the wall from a, not a fraction. For a wall from (0, 0) to (100,
            // 0) and a click at (30, 5), t is 3000 / 100 = 30 and q is (30, 0), 5 units away, so
            // the whole wall is gripped. A wall of no length skips this division and keeps q at a.
            const float t = ((ponto.x - a.x) * d.x + (ponto.y - a.y) * d.y) / len;
            q = Vetor(a.x + t * (d.x / len), a.y + t * (d.y / len));
        }
        q = pontoNaParede(q, a, b);
        if (distancia(ponto, q) <= 8.0f) {
            selectedwall = &w;
            wallgrip = 2;
            grabpoint = q;
            return true;
        }
    }
    return false;
}

void MundoQT::arrastarParede(Vetor p)
{
    if (!selectedwall)
        return;
    const Vetor alvo = screenToWorld(p);
    switch (wallgrip) {
    case 0:
        selectedwall->p1 = alvo;
        break;
    case 1:
        selectedwall->p2 = alvo;
        break;
    case 2: {
        const Vetor delta(alvo.x - grabpoint.x, alvo.y - grabpoint.y);
        selectedwall->p1 = Vetor(selectedwall->p1.x + delta.x, selectedwall->p1.y + delta.y);
        selectedwall->p2 = Vetor(selectedwall->p2.x + delta.x, selectedwall->p2.y + delta.y);
        // The next shift counts from here. With a grab at 10 and moves to 13 and 15, the wall
        // shifts by 3 and then 2; a fixed grabpoint would add 5 the second time.
        grabpoint = alvo;
        break;
    }
    default:
        break;
    }
}
