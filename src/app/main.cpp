/*
 * Starts the program: the application first, then the translators for the system's language, then
 * the maximized main window, whose event loop gives the exit code.
 */
#include "app/mainwindow.h"
#include "app/traducao.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>
#include <QtGlobal>

int main(int argc, char **argv)
{
    Q_INIT_RESOURCE(zentoka);
    QApplication app(argc, argv);

    // They outlive the event loop, as the application keeps only pointers to them.
    QTranslator plurais;
    QTranslator translator;
    QTranslator qtTranslator;
    instalarPluraisDoIngles(plurais);
    const QString locale = QLocale::system().name();
    if (!instalarTraducoes(translator, qtTranslator, locale, QCoreApplication::applicationDirPath()) &&
        precisaDeTraducao(locale))
        qWarning("Translation loading failed.");

    // executarJanela takes the window over: it deletes it, or ends the process first when a tick
    // is still running.
    MainWindow *janela = new MainWindow();
    janela->showMaximized();
    return executarJanela(janela);
}
