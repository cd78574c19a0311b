#ifndef ZENTOKA_MAINWINDOW_H
#define ZENTOKA_MAINWINDOW_H

#include "ui_mainwindow.h"

#include <QMainWindow>

#include <memory>

class Ajuda;
class Info;
class Opcoes;
class QRecursiveMutex;
class QTimer;
class Stat;

// The frame around the world: world widget, scroll bars, status bar, timers and windows.
class MainWindow : public QMainWindow, private Ui::MainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MainWindow() override;

public slots:
    void startStop();

private:
    void criarBarrasDeFerramentas();
    void conectarBarraDeFerramentas();
    void conectarEncontrar();
    void criarMenusDeContexto();
    static void trazerParaFrente(QWidget *janela);

    QTimer *timerRepaint = nullptr;
    QTimer *timerAtualizar = nullptr;
    QTimer *timerEstatistica = nullptr;
    Opcoes *opcoes = nullptr;
    Ajuda *ajuda = nullptr;
    Info *info = nullptr;
    Stat *stat = nullptr;
    std::unique_ptr<QRecursiveMutex> mutex;  // the world lock, handed to the world widget
};

// The one main window of the process; null until its constructor has finished.
extern MainWindow *mainWindow;

#endif
