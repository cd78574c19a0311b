#ifndef ZENTOKA_INFO_H
#define ZENTOKA_INFO_H

#include "core/biota.h"
#include "ui_info.h"

#include <QWidget>

class QShowEvent;

// Four genes of the creature last right-clicked, read again each time the window is shown.
class Info : public QWidget, private Ui::Info {
    Q_OBJECT

public:
    explicit Info(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    void setBiota(Biota b) { biota = b; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    Biota biota;
};

#endif
