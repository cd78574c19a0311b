/*
 * Shows a form's window without a maximize button; its OK button closes it.
 */
#include "app/ajuda.h"

Ajuda::Ajuda(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    setupUi(this);
    setWindowFlags(flags & ~Qt::WindowMaximizeButtonHint);
    connect(buttonOk, &QPushButton::clicked, this, &QWidget::close);
}
