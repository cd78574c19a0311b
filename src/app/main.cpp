#include "mainwindow.h"
#include "traducao.h"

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
    const QString locale = QLocale::system().name();
    if (carregarTraducao(translator, locale, QCoreApplication::applicationDirPath()))
        app.installTranslator(&translator);
    else if (precisaDeTraducao(locale))
        qWarning("Translation loading failed.");

    MainWindow *janela = new MainWindow();
    janela->showMaximized();
    const int resultado = app.exec();
    delete janela;
    return resultado;
}
