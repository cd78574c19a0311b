#ifndef ZENTOKA_PAINELLEGENDA_H
#define ZENTOKA_PAINELLEGENDA_H

#include "view/legenda.h"

#include <QDockWidget>

class MundoQT;
class QTimer;

// The colour mode's legend, for the picture the world view last painted, refreshed a few
// times a second at most while it is shown.
class PainelLegenda : public QDockWidget {
    Q_OBJECT

public:
    static constexpr int intervalo = 250;  // ms

    explicit PainelLegenda(MundoQT *mundo, QWidget *pai = nullptr);

    void atualizar();
    const Legenda &legenda() const { return atual; }

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    MundoQT *mundo;
    QTimer *relogio;
    QWidget *quadro;
    Legenda atual;
};

#endif
