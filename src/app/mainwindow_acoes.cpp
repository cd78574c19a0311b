#include "mainwindow.h"

// Placeholders until the actions, tool bars and context menus are built.
void MainWindow::criarBarrasDeFerramentas() {}
void MainWindow::conectarBarraDeFerramentas() {}
void MainWindow::conectarEncontrar() {}
void MainWindow::criarMenusDeContexto() {}
