#include "render/argumentosrender.h"
#include "render/renderizacao.h"
#include "app/traducao.h"

#include <QGuiApplication>
#include <QLocale>
#include <QTranslator>

int main(int argc, char **argv)
{
    ArgumentosRender args;
    if (const auto fim =
            args.comecar(argc, argv, "zentoka-render", ArgumentosRender::textoAjuda()))
        return *fim;

    // No display is needed; the fonts of the caption come through the toolkit all the same.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The toolkit reads options of its own from its arguments; this program's are read above.
    int argcQt = 1;
    QGuiApplication app(argcQt, argv);

    QTranslator tradutor;
    if (args.vista.legenda) {
        const QString locale = QLocale::system().name();
        if (carregarTraducao(tradutor, locale, QCoreApplication::applicationDirPath()))
            app.installTranslator(&tradutor);
        else if (precisaDeTraducao(locale))
            qWarning("Translation loading failed.");
    }
    return Renderizacao(args).executar();
}
