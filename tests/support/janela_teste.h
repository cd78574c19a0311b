#ifndef ZENTOKA_TESTES_JANELA_TESTE_H
#define ZENTOKA_TESTES_JANELA_TESTE_H

#include "app/mainwindow.h"
#include "view/mundoqt.h"

#include <QAction>
#include <QApplication>
#include <QString>
#include <QWidget>

#include <memory>

// A main window with its world for one test; the windows it opened go with it, so that no
// test sees another's.
struct JanelaDeTeste {
    const QWidgetList antes = QApplication::topLevelWidgets();
    std::unique_ptr<MainWindow> janela = std::make_unique<MainWindow>();
    MundoQT *mundo = janela->findChild<MundoQT *>(QStringLiteral("widget"));

    JanelaDeTeste() = default;
    JanelaDeTeste(const JanelaDeTeste &) = delete;
    JanelaDeTeste &operator=(const JanelaDeTeste &) = delete;
    ~JanelaDeTeste()
    {
        QWidgetList novas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!antes.contains(w) && w != janela.get() && !w->parentWidget())
                novas << w;
        janela.reset();
        qDeleteAll(novas);
    }
    QAction *acao(const QString &nome) const { return janela->findChild<QAction *>(nome); }
};

#endif
