#include "mundoqt.h"

#include <QMouseEvent>

// Placeholders until the mouse is built.
void MundoQT::mousePressEvent(QMouseEvent *) {}
void MundoQT::mouseReleaseEvent(QMouseEvent *) {}
void MundoQT::mouseDoubleClickEvent(QMouseEvent *) {}
void MundoQT::mouseMoveEvent(QMouseEvent *) {}
bool MundoQT::selecionarParede(Vetor)
{
    return false;
}
void MundoQT::arrastarParede(Vetor) {}
