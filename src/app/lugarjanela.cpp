#include "app/lugarjanela.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>

namespace {

// The program's settings, ~/.config/zentoka/zentoka.conf on Linux.
QSettings configuracoes()
{
    return QSettings(QStringLiteral("zentoka"), QStringLiteral("zentoka"));
}

QString nomeNasConfiguracoes(const QString &chave)
{
    return QStringLiteral("windows/") + chave + QStringLiteral("/position");
}

// Within [inicio, fim - tamanho], or at inicio when the length does not fit.
int dentro(int valor, int tamanho, int inicio, int fim)
{
    return std::max(inicio, std::min(valor, fim - tamanho));
}

}  // namespace

LugarJanela::LugarJanela(QWidget *janela, QMainWindow *principal, const QString &chave)
    : QObject(janela), janela(janela), principal(principal), chave(chave)
{
    const QVariant lugar = configuracoes().value(nomeNasConfiguracoes(chave));
    if (lugar.canConvert<QPoint>())
        deixada = lugar.toPoint();
    janela->installEventFilter(this);
}

bool LugarJanela::eventFilter(QObject *objeto, QEvent *evento)
{
    // A spontaneous show or hide comes from the window system (minimizing, restoring), which
    // keeps the place itself.
    if (objeto == janela && !evento->spontaneous()) {
        if (evento->type() == QEvent::Show) {
            // The place of the window's inside, not of its frame: before the window manager
            // has framed a window, the toolkit does not know the frame, and a frame's place
            // given then would land the inside there, a title bar lower every session.
            const QPoint lugar = deixada && naTela(*deixada) ? *deixada : primeiroLugar();
            janela->setGeometry(QRect(lugar, janela->size()));
        } else if (evento->type() == QEvent::Hide) {
            deixada = janela->geometry().topLeft();
            configuracoes().setValue(nomeNasConfiguracoes(chave), *deixada);
        }
    }
    return QObject::eventFilter(objeto, evento);
}

bool LugarJanela::naTela(QPoint lugar) const
{
    // The top of the window, by which it is taken to be moved, must be on a screen.
    return QGuiApplication::screenAt(lugar + QPoint(std::min(janela->width() / 2, 40), 0)) != nullptr;
}

QPoint LugarJanela::primeiroLugar() const
{
    QScreen *tela = principal ? principal->screen() : janela->screen();
    if (!tela)
        return janela->geometry().topLeft();
    const QRect area = tela->availableGeometry();
    // Its layout may make it larger than its form's size when it is shown.
    const QSize tamanho = janela->size().expandedTo(janela->minimumSizeHint());
    if (!principal)
        return QPoint(area.center().x() - tamanho.width() / 2, area.top());
    // The main window's frame stands for the auxiliary window's, which is not known before the
    // window manager has framed it.
    const QRect quadro = principal->frameGeometry();
    const QRect dentroDoQuadro = principal->geometry();
    const QMargins moldura(dentroDoQuadro.left() - quadro.left(), dentroDoQuadro.top() - quadro.top(),
                           quadro.right() - dentroDoQuadro.right(), quadro.bottom() - dentroDoQuadro.bottom());
    const QSize inteira = tamanho.grownBy(moldura);
    const int fimX = area.left() + area.width();
    const int fimY = area.top() + area.height();
    QPoint canto;  // of the frame
    if (quadro.left() + quadro.width() + inteira.width() <= fimX) {
        canto = QPoint(quadro.left() + quadro.width(), quadro.top());
    } else if (quadro.left() - inteira.width() >= area.left()) {
        canto = QPoint(quadro.left() - inteira.width(), quadro.top());
    } else {
        // Over the main window: centred, its top at the top of the world's area, clear of the
        // menus and tool bars while the screen has room below them.
        canto = QPoint(quadro.center().x() - inteira.width() / 2, quadro.top());
        if (const QWidget *centro = principal->centralWidget())
            canto.setY(centro->mapToGlobal(QPoint(0, 0)).y());
    }
    canto = QPoint(dentro(canto.x(), inteira.width(), area.left(), fimX),
                   dentro(canto.y(), inteira.height(), area.top(), fimY));
    return canto + QPoint(moldura.left(), moldura.top());
}
