#include "app/ajuda.h"
#include "app/mainwindow.h"
#include "io/opcoes.h"
#include "stats/stat.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Where the statistics, options and help windows open: beside or over the main window, clear
// of its menus and tool bars, and then where the user left them, also in a later session.
class TesteLugares : public QObject {
    Q_OBJECT

    // The window an action of the main window shows.
    static QWidget *janelaDe(const QString &acao)
    {
        const QString classe = acao == QLatin1String("estatisticasAct") ? QStringLiteral("Stat")
                               : acao == QLatin1String("opcoesAct")     ? QStringLiteral("Opcoes")
                                                                        : QStringLiteral("Ajuda");
        for (QWidget *w : QApplication::topLevelWidgets())
            if (QString::fromLatin1(w->metaObject()->className()) == classe)
                return w;
        return nullptr;
    }

    static QWidget *abrir(MainWindow &janela, const QString &acao)
    {
        QAction *a = janela.findChild<QAction *>(acao);
        if (!a)
            return nullptr;
        a->trigger();
        QWidget *w = janelaDe(acao);
        return w && QTest::qWaitForWindowExposed(w) ? w : nullptr;
    }

    // The button that closes each window as its user would.
    static QAbstractButton *botaoOk(QWidget *w)
    {
        if (auto *s = qobject_cast<Stat *>(w))
            return s->buttonOk;
        if (auto *caixa = w->findChild<QDialogButtonBox *>())
            return caixa->button(QDialogButtonBox::Ok);
        return w->findChild<QPushButton *>(QStringLiteral("buttonOk"));
    }

    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    std::unique_ptr<QTemporaryDir> configuracoes;

private slots:
    void initTestCase() { Q_INIT_RESOURCE(zentoka); }

    // Every test starts from settings that hold no place.
    void init()
    {
        configuracoes = std::make_unique<QTemporaryDir>();
        QVERIFY(configuracoes->isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuracoes->path());
    }

    void cleanup()
    {
        qDeleteAll(QApplication::topLevelWidgets());
        configuracoes.reset();
    }

    void acoes_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::newRow("statistics") << "estatisticasAct";
        QTest::newRow("options") << "opcoesAct";
        QTest::newRow("help") << "ajudaAct";
    }

    // A maximized main window leaves no room beside it.
    void firstOverTheMainWindowBelowItsBars_data() { acoes_data(); }
    void firstOverTheMainWindowBelowItsBars()
    {
        QFETCH(QString, acao);
        MainWindow janela;
        janela.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QWidget *w = abrir(janela, acao);
        QVERIFY(w);
        const QRect lugar = w->frameGeometry();
        QVERIFY2(area().contains(lugar), qPrintable(QStringLiteral("%1,%2").arg(lugar.x()).arg(lugar.y())));
        QCOMPARE(lugar.top(), janela.centralWidget()->mapToGlobal(QPoint(0, 0)).y());
        QVERIFY(qAbs(lugar.center().x() - janela.frameGeometry().center().x()) <= 1);
    }

    void firstBesideAMainWindowWithRoom_data() { acoes_data(); }
    void firstBesideAMainWindowWithRoom()
    {
        QFETCH(QString, acao);
        MainWindow janela;
        janela.setGeometry(20, 30, 400, 300);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QWidget *w = abrir(janela, acao);
        QVERIFY(w);
        QCOMPARE(w->frameGeometry().topLeft(), QPoint(janela.frameGeometry().right() + 1, janela.frameGeometry().top()));
    }

    // Moved, closed with its button and opened again, in this session and in the next one.
    void whereTheUserLeftIt_data() { acoes_data(); }
    void whereTheUserLeftIt()
    {
        QFETCH(QString, acao);
        const QPoint deixada(345, 123);
        {
            MainWindow janela;
            janela.showMaximized();
            QVERIFY(QTest::qWaitForWindowExposed(&janela));
            QWidget *w = abrir(janela, acao);
            QVERIFY(w);
            w->move(deixada);
            QTest::mouseClick(botaoOk(w), Qt::LeftButton);
            QVERIFY(w->isHidden());
            QCOMPARE(abrir(janela, acao), w);
            QCOMPARE(w->pos(), deixada);
            w->close();
        }
        qDeleteAll(QApplication::topLevelWidgets());
        MainWindow janela;
        janela.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QWidget *w = abrir(janela, acao);
        QVERIFY(w);
        QCOMPARE(w->pos(), deixada);
    }

    // A place kept from a session with another screen, off every screen now, is not used.
    void notWhereNoScreenIs()
    {
        {
            QSettings s(QStringLiteral("zentoka"), QStringLiteral("zentoka"));
            s.setValue(QStringLiteral("windows/statistics/position"), QPoint(5000, 4000));
        }
        MainWindow janela;
        janela.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QWidget *w = abrir(janela, QStringLiteral("estatisticasAct"));
        QVERIFY(w);
        QVERIFY(area().contains(w->frameGeometry()));
    }
};

// A screen of a common laptop's size, where the statistics window fits below the main
// window's bars, in place of the offscreen platform's 800 x 600.
int main(int argc, char **argv)
{
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(QStringLiteral("telas.json"));
    QFile arquivo(nome);
    if (!pasta.isValid() || !arquivo.open(QIODevice::WriteOnly))
        return 1;
    arquivo.write(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": 1280, "height": 900,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    arquivo.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(nome));
    QApplication app(argc, argv);
    TesteLugares teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_lugares.moc"
