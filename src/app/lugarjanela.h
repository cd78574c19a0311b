#ifndef ZENTOKA_LUGARJANELA_H
#define ZENTOKA_LUGARJANELA_H

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <optional>

class QMainWindow;
class QWidget;

// Where an auxiliary window appears. The first time: beside the main window when the screen
// has room for it there, else over it, below its menus and tool bars. From then on where the
// user left it, in this session and the next (kept in the program's settings), unless that
// place is no longer on any screen. Without this, a window the program does not place opens
// wherever the window manager puts it, often the screen's top-left corner over the main
// window's menus, and goes back there every time it is shown again.
class LugarJanela : public QObject {
    Q_OBJECT

public:
    // Watches janela, whose child it becomes; chave names it in the settings.
    LugarJanela(QWidget *janela, QMainWindow *principal, const QString &chave);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QPoint primeiroLugar() const;
    bool naTela(QPoint lugar) const;

    QWidget *janela;
    QPointer<QMainWindow> principal;
    QString chave;
    std::optional<QPoint> deixada;  // where the window's inside was left, its top-left corner
};

#endif
