#include "mainwindow.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>
#include <QtGlobal>

int main(int argc, char **argv)
{
    Q_INIT_RESOURCE(zentoka);
    QApplication app(argc, argv);

    // Outlives the event loop, as the application keeps only a pointer to it.
    QTranslator translator;
    if (translator.load(QStringLiteral("zentoka_") + QLocale::system().name(), QString(),
                        QString(), QString()))
        app.installTranslator(&translator);
    else
        qWarning("Translation loading failed.");

    MainWindow *janela = new MainWindow();
    janela->showMaximized();
    const int resultado = app.exec();
    delete janela;
    return resultado;
}
