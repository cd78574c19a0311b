#ifndef ZENTOKA_OPCOES_H
#define ZENTOKA_OPCOES_H

#include <QWidget>

class Mundo;
class QScrollBar;

// Placeholder of the options window.
class Opcoes : public QWidget {
    Q_OBJECT

public:
    explicit Opcoes(QWidget *parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    void setMundo(Mundo *m) { mundo = m; }
    void setScrollBars(QScrollBar *horizontal, QScrollBar *vertical)
    {
        hbar = horizontal;
        vbar = vertical;
    }

private:
    Mundo *mundo = nullptr;
    QScrollBar *hbar = nullptr;
    QScrollBar *vbar = nullptr;
};

#endif
