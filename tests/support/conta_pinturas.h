#ifndef ZENTOKA_CONTA_PINTURAS_H
#define ZENTOKA_CONTA_PINTURAS_H

#include <QEvent>
#include <QObject>

// Counts the paint events of the widgets it is installed on.
class ContaPinturas : public QObject {
public:
    int pinturas = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++pinturas;
        return false;
    }
};

#endif
