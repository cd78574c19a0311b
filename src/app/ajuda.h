/*
 * Declares the help widget, whose contents come from the generated form class it inherits
 * privately.
 */
#ifndef ZENTOKA_AJUDA_H
#define ZENTOKA_AJUDA_H

#include "ui_ajuda.h"

#include <QWidget>

// The built-in help document.
class Ajuda : public QWidget, private Ui::Ajuda {
    Q_OBJECT

public:
    explicit Ajuda(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
};

#endif
