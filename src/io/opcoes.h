#ifndef ZENTOKA_OPCOES_H
#define ZENTOKA_OPCOES_H

#include "ui_opcoes.h"

#include <QWidget>

#include <functional>

class Mundo;
class QScrollBar;
class QShowEvent;

// The options window: the world's size and parameters, shown fresh every time it opens.
class Opcoes : public QWidget, private Ui::Opcoes {
    Q_OBJECT

public:
    explicit Opcoes(QWidget *parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    void setMundo(Mundo *m) { mundo = m; }
    void setScrollBars(QScrollBar *horizontal, QScrollBar *vertical)
    {
        hbar = horizontal;
        vbar = vertical;
    }

    // How a change of the world waits for a tick under way; unset, it applies at once.
    std::function<void(std::function<void()>)> quandoLivre;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void aceitou();

private:
    Mundo *mundo = nullptr;
    QScrollBar *hbar = nullptr;
    QScrollBar *vbar = nullptr;
};

#endif
