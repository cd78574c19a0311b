/*
 * Shows the legend of the colours the world view last painted. Both the timer, which runs while
 * the panel is shown, and the world's aparenciaMudou signal lead to atualizar, which builds a
 * legend and replaces the stored one only if they differ. The inner widget paints straight from
 * that stored legend.
 */
#include "app/painellegenda.h"

#include "view/mundoqt.h"

#include <QPainter>
#include <QTimer>

namespace {

class QuadroLegenda : public QWidget {
public:
    // Keeps a reference, not a copy: the panel's atual must stay at the same address, and
    // assigning to it changes what is painted next.
    explicit QuadroLegenda(const Legenda &l) : l(l)
    {
        // As tall as the legend, leaving the rest of the side to the other panels.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QSize t = l.tamanho(font());
        // A legend without a valid size still gets 160 by 20 pixels.
        return t.isValid() ? t : QSize(160, 20);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        l.pintar(p, 0, 0);
    }

private:
    const Legenda &l;
};

bool iguais(const Legenda &a, const Legenda &b)
{
    // The line counts are compared here so that the loop can index both lists.
    if (a.titulo != b.titulo || a.menor != b.menor || a.maior != b.maior ||
        a.gradiente != b.gradiente || a.linhas.size() != b.linhas.size())
        return false;
    for (std::size_t i = 0; i < a.linhas.size(); ++i) {
        if (a.linhas[i].cor != b.linhas[i].cor || a.linhas[i].texto != b.linhas[i].texto)
            return false;
    }
    return true;
}

}  // namespace

PainelLegenda::PainelLegenda(MundoQT *m, QWidget *pai)
    : QDockWidget(tr("Colour legend"), pai), mundo(m), relogio(new QTimer(this))
{
    setObjectName(QStringLiteral("painelLegenda"));
    quadro = new QuadroLegenda(atual);
    setWidget(quadro);
    relogio->setInterval(intervalo);
    connect(relogio, &QTimer::timeout, this, &PainelLegenda::atualizar);
    connect(mundo, &MundoQT::aparenciaMudou, this, &PainelLegenda::atualizar);
}

void PainelLegenda::showEvent(QShowEvent *e)
{
    QDockWidget::showEvent(e);
    atualizar();
    relogio->start();
}

void PainelLegenda::hideEvent(QHideEvent *e)
{
    relogio->stop();
    QDockWidget::hideEvent(e);
}

void PainelLegenda::atualizar()
{
    Legenda nova = Legenda::de(mundo->aparenciaPintada());
    if (iguais(nova, atual))
        return;
    atual = std::move(nova);
    // The size hint follows the legend, so the layout is told before the widget is resized and
    // repainted.
    quadro->updateGeometry();
    quadro->adjustSize();
    quadro->update();
}
