#ifndef ZENTOKA_INFO_H
#define ZENTOKA_INFO_H

#include "biota.h"

#include <QWidget>

// Placeholder of the information window.
class Info : public QWidget {
    Q_OBJECT

public:
    explicit Info(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    void setBiota(Biota b) { biota = b; }

private:
    Biota biota;
};

#endif
