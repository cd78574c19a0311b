#ifndef ZENTOKA_BOTAO_H
#define ZENTOKA_BOTAO_H

#include <QAction>
#include <QBoxLayout>
#include <QToolButton>

// A window's command as a button in a row of them, its action a child of the window, named so
// that tests find it. Plain buttons, since a tool bar outside a main window makes a menu of its
// own for what does not fit.
inline QAction *botao(QWidget *janela, QBoxLayout *linha, const QString &texto, const QString &nome)
{
    QAction *a = new QAction(texto, janela);
    a->setObjectName(nome);
    QToolButton *b = new QToolButton(janela);
    b->setDefaultAction(a);
    linha->addWidget(b);
    return a;
}

#endif
