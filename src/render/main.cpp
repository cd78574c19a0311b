#include "render/argumentosrender.h"
#include "render/renderizacao.h"
#include "app/traducao.h"

#include <QGuiApplication>
#include <QLocale>
#include <QTranslator>

namespace {

QtMessageHandler anterior = nullptr;

// Outside a desktop session (a batch job, ssh, a container) the toolkit warns at every start
// that the session's runtime folder is not set; nothing here uses it.
void semAvisoDeSessao(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (tipo == QtWarningMsg &&
        texto.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (anterior)
        anterior(tipo, contexto, texto);
}

}  // namespace

int main(int argc, char **argv)
{
    ArgumentosRender args;
    if (const auto fim =
            args.comecar(argc, argv, "zentoka-render", ArgumentosRender::textoAjuda()))
        return *fim;

    // No display is needed; the fonts of the caption come through the toolkit all the same.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    anterior = qInstallMessageHandler(semAvisoDeSessao);
    // The toolkit reads options of its own from its arguments; this program's are read above.
    int argcQt = 1;
    QGuiApplication app(argcQt, argv);

    QTranslator tradutor;
    if (args.vista.legenda || args.vista.legendaCores) {
        const QString locale = QLocale::system().name();
        if (carregarTraducao(tradutor, locale, QCoreApplication::applicationDirPath()))
            app.installTranslator(&tradutor);
        else if (precisaDeTraducao(locale))
            qWarning("Translation loading failed.");
    }
    return Renderizacao(args).executar();
}
