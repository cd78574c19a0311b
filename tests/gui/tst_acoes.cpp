/*
 * Builds a real main window for each test and compares its actions, menus, tool bars, context
 * menus and timers with tables kept here. Janela gathers the window and the top-level windows that
 * appeared with it, and destroys them when the test ends. For an action, the table gives the
 * expected look and a function that removes its one expected connection; the number of receivers
 * before and after, less the share of menus and tool bars, shows that this connection exists and
 * that there is no other. Menu and tool bar contents are turned into lists of names, so their
 * order is tested too.
 */
#include "app/ajuda.h"
#include "app/info.h"
#include "app/mainwindow.h"
#include "view/mundoqt.h"
#include "io/opcoes.h"
#include "stats/stat.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// QObject::receivers is protected; a pointer to it taken inside a derived class may be used on
// any object.
struct Espiao : QObject {
    // The pointer formed as &Espiao::receivers still has the type of a QObject member, which is
    // why it applies to o although o is no Espiao. sinal must be the string that the SIGNAL macro
    // makes.
    static int receptores(const QObject *o, const char *sinal)
    {
        return (o->*(&Espiao::receivers))(sinal);
    }
};

// Menus and tool bars connect to the actions they show; a probe action put into the same kinds
// of containers counts those connections, so that only the program's own remain.
int ligacoesDoToolkit(const QAction *a)
{
    // Declared before the containers, the probe outlives them: they are destroyed first, with the
    // action still in them.
    QAction sonda;
    std::vector<std::unique_ptr<QWidget>> recipientes;
    // An action shown in one menu and one tool bar puts the probe into a fresh QMenu and a fresh
    // QToolBar. If each of these connects once to triggered, the result is 2. Associated objects
    // of other kinds add nothing.
    for (QObject *o : a->associatedObjects()) {
        if (qobject_cast<QMenu *>(o))
            recipientes.push_back(std::make_unique<QMenu>());
        else if (qobject_cast<QToolBar *>(o))
            recipientes.push_back(std::make_unique<QToolBar>());
        else
            continue;
        recipientes.back()->addAction(&sonda);
    }
    // No slot of the program is connected to the probe, so its receiver count is the containers'
    // share alone.
    return Espiao::receptores(&sonda, SIGNAL(triggered(bool)));
}

// A main window together with the windows it made, told apart from those of earlier windows.
struct Janela {
    std::unique_ptr<MainWindow> janela;
    MundoQT *mundo = nullptr;
    // ajuda and opcoes stay null when no new top-level window of their type appears; stat and info
    // are taken from the world widget instead. None of these pointers owns its window by itself.
    QWidget *ajuda = nullptr;
    QWidget *opcoes = nullptr;
    QWidget *stat = nullptr;
    QWidget *info = nullptr;
    // Every window it made, for its end: the tree and evolution windows too.
    QList<QPointer<QWidget>> novas;

    Janela()
    {
        // This list must be taken before the main window is built: a top-level widget missing from
        // it is one that the construction made. Taken afterwards, it would hold them all and novas
        // would stay empty.
        const QWidgetList antes = QApplication::topLevelWidgets();
        janela = std::make_unique<MainWindow>();
        // The world widget is found by its object name and must exist, because its statdialog and
        // infodialog are read below.
        mundo = janela->findChild<MundoQT *>(QStringLiteral("widget"));
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (antes.contains(w))
                continue;
            // The main window stays out of novas because janela owns it.
            if (w != janela.get())
                novas.append(w);
            if (qobject_cast<Ajuda *>(w))
                ajuda = w;
            else if (qobject_cast<Opcoes *>(w))
                opcoes = w;
        }
        stat = mundo->statdialog;
        info = mundo->infodialog;
    }
    ~Janela()
    {
        janela.reset();
        for (QWidget *w : {ajuda, opcoes, stat, info})
            novas.append(w);
        // The windows found as ajuda and opcoes stand in novas twice, once from the constructor's
        // loop and once from the loop above. The first delete clears every QPointer to the window,
        // so the second one deletes null, which does nothing.
        for (const QPointer<QWidget> &w : novas)
            delete w.data();
    }
    QAction *acao(const char *nome) const
    {
        // The search covers the window's children at any depth and gives null when no action has
        // this object name.
        return janela->findChild<QAction *>(QLatin1String(nome));
    }
};

// Removes the one connection the action should have; true when exactly that one existed.
using Desligar = bool (*)(QAction *, const Janela &);

// One expected action. nome serves twice, as the object name to search for and as the row's name
// in the test log. icone is a resource path, read after initTestCase has registered the resources.
// desligar knows the expected receiver: it breaks the link and tells whether there was one.
struct Linha {
    const char *nome;
    const char *texto;
    const char *icone;
    bool marcavel;
    Desligar desligar;
};

// The slot is a template argument, so each instance is a plain function that fits Desligar and
// nothing has to be captured. As disconnect names the exact slot, it returns false when triggered
// is linked to some other slot of the world widget.
template <void (MundoQT::*slot)()>
bool noMundo(QAction *a, const Janela &j)
{
    return QObject::disconnect(a, &QAction::triggered, j.mundo, slot);
}

// The connection to the window the action brings to the front, whatever calls it does.
template <QWidget *Janela::*alvo>
bool mostra(QAction *a, const Janela &j)
{
    // A null method matches any slot of the receiver, also a lambda that has this window as its
    // context. It would remove several links at once, so the caller counts the receivers
    // beforehand to know that there is just one.
    return QObject::disconnect(a, &QAction::triggered, j.*alvo, nullptr);
}

// theFormHasNoOtherActions compares the size of this table with the number of actions in the
// window, so a new action needs a row here or a name in the list of extensions there. Exit and
// Pause use lambdas because their receiver is the main window, not the world widget or a window it
// shows.
const Linha acoes[] = {
    {"reiniciarAct", "&Reset", ":/buttons/buttons/reiniciar.png", false, noMundo<&MundoQT::reiniciar>},
    {"opcoesAct", "&Options", ":/buttons/buttons/opcoes.png", false, mostra<&Janela::opcoes>},
    {"sairAct", "&Exit", ":/buttons/buttons/sair.png", false,
     [](QAction *a, const Janela &j) {
         return QObject::disconnect(a, &QAction::triggered, j.janela.get(), &QWidget::close);
     }},
    {"ajudaAct", "&Help", ":/buttons/buttons/ajuda.png", false, mostra<&Janela::ajuda>},
    {"mutacaoAct", "&Mutate", ":/buttons/buttons/mutacao.png", false, noMundo<&MundoQT::mutacaoBiota>},
    {"novoBiotaAct", "&New Biot", ":/buttons/buttons/adicionar.png", false, noMundo<&MundoQT::novoBiota>},
    {"carregarBiotaAct", "&Load Biot", ":/buttons/buttons/abrir.png", false, noMundo<&MundoQT::abrirBiota>},
    {"salvarBiotaAct", "&Save Biot", ":/buttons/buttons/salvar.png", false, noMundo<&MundoQT::salvarBiota>},
    {"matarBiotaAct", "&Kill", ":/buttons/buttons/matar.png", false, noMundo<&MundoQT::removerBiota>},
    {"novaParedeAct", "New &Wall", ":/buttons/buttons/nova-parede.png", false, noMundo<&MundoQT::novaParede>},
    {"removerParedeAct", "&Remove Wall", ":/buttons/buttons/excluir-parede.png", false,
     noMundo<&MundoQT::removerParede>},
    {"novoGraoAct", "Add &Grain", ":/buttons/buttons/add_grao.png", false, noMundo<&MundoQT::novoGrao>},
    {"removerGraoAct", "Remove &Grain", ":/buttons/buttons/sub_grao.png", false, noMundo<&MundoQT::removerGrao>},
    {"estatisticasAct", "&Estatistics", ":/buttons/buttons/estatisticas.png", false, mostra<&Janela::stat>},
    {"pauseAct", "&Pause", ":/buttons/buttons/pause.png", true,
     [](QAction *a, const Janela &j) {
         return QObject::disconnect(a, &QAction::triggered, j.janela.get(), &MainWindow::startStop);
     }},
    {"informacoesAct", "&Info", ":/buttons/buttons/ajuda.png", false, mostra<&Janela::info>},
    {"maisVelhoAct", "&Older", ":/buttons/buttons/mais_velho.png", false, noMundo<&MundoQT::maisVelho>},
    {"maisEnergiaAct", "Most &Energy", ":/buttons/buttons/mais_energia.png", false, noMundo<&MundoQT::maisEnergia>},
    {"geracaoMaisNovaAct", "Younger &Generation", ":/icons/icons/main-icon.png", false,
     noMundo<&MundoQT::geracaoMaisNova>},
    {"geracaoMaisAntigaAct", "Oldest &Generation", ":/buttons/buttons/mais_velho.png", false,
     noMundo<&MundoQT::geracaoMaisAntiga>},
    {"maisFilhosAct", "Most &Offsprings", ":/buttons/buttons/mais_filhos.png", false, noMundo<&MundoQT::maisFilhos>},
    {"fixarSelecionadoAct", "&Track selected", ":/buttons/buttons/fixar.png", true,
     noMundo<&MundoQT::fixarSelecionado>},
    {"autoSelecionarAct", "&Auto select", ":/buttons/buttons/auto_selecionar.png", true,
     noMundo<&MundoQT::autoSelecionar>},
    {"limparAct", "&Clean", ":/buttons/buttons/limpar.png", false, noMundo<&MundoQT::limpar>},
    {"abrirSimulacaoAct", "&Open Simulation", ":/buttons/buttons/abrirsimulacao.png", false,
     noMundo<&MundoQT::abrirSimulacao>},
    {"salvarSimulacaoAct", "&Save Simulation", ":/buttons/buttons/salvarsimulacao.png", false,
     noMundo<&MundoQT::salvarSimulacao>},
};

// "|" for a separator, "menu:" and the object name for a submenu, else the action's name.
QStringList conteudo(const QWidget *w)
{
    // Order and repetition are kept: two separators in a row give two "|" entries, as the first
    // row of toolBars_data expects. An action without an object name gives an empty string, so it
    // cannot go unnoticed in a comparison.
    QStringList nomes;
    for (const QAction *a : w->actions()) {
        if (a->isSeparator())
            nomes << QStringLiteral("|");
        else if (a->menu())
            nomes << QStringLiteral("menu:") + a->menu()->objectName();
        else
            nomes << a->objectName();
    }
    return nomes;
}

QImage argb(const QImage &i)
{
    // QImage counts two images as equal only if their formats match too. A pixmap turned back into
    // an image may differ in format from the file it came from while showing the same pixels, so
    // both sides are brought to one format.
    return i.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

// Each test builds its own Janela, so what one test changes, such as a removed connection or a
// checked action, does not reach the next.
class TesteAcoes : public QObject {
    Q_OBJECT

private slots:
    // Resources linked from a static library may be dropped by the linker unless this call names
    // them. It runs once before the tests, since icon paths are read in several of them.
    void initTestCase() { Q_INIT_RESOURCE(zentoka); }

    void everyAction_data()
    {
        QTest::addColumn<int>("linha");
        // Only the index travels as test data; everyAction looks the row up again, and a failure
        // is reported under the action's name.
        for (int i = 0; i < int(std::size(acoes)); ++i)
            QTest::newRow(acoes[i].nome) << i;
    }

    void everyAction()
    {
        QFETCH(int, linha);
        const Linha &l = acoes[linha];
        Janela j;
        QAction *a = j.acao(l.nome);
        QVERIFY(a);
        QCOMPARE(a->parent(), j.janela.get());
        QCOMPARE(a->text(), QString::fromUtf8(l.texto));
        QVERIFY(a->shortcut().isEmpty());
        QVERIFY(a->isEnabled());
        QCOMPARE(a->isCheckable(), l.marcavel);
        QVERIFY(!a->isChecked());

        const QImage imagem(QString::fromUtf8(l.icone));
        QVERIFY(!imagem.isNull());
        // Exactly one available size, that of the picture, shows that the icon has no second
        // resolution. The pixmap is then requested in this same size, so that no scaling is asked
        // for before the pixels are compared.
        QCOMPARE(a->icon().availableSizes(), QList<QSize>{imagem.size()});
        QCOMPARE(argb(a->icon().pixmap(imagem.size()).toImage()), argb(imagem));

        // The toolkit's share has to be known first. With a share of 2, say, the action must have
        // 3 receivers before desligar and 2 after it; 3 receivers with a false result from
        // desligar mean that the program's one link leads elsewhere.
        const int doToolkit = ligacoesDoToolkit(a);
        QCOMPARE(Espiao::receptores(a, SIGNAL(triggered(bool))), doToolkit + 1);
        QVERIFY(l.desligar(a, j));
        QCOMPARE(Espiao::receptores(a, SIGNAL(triggered(bool))), doToolkit);
    }

    void theFormHasNoOtherActions()
    {
        Janela j;
        // The window's own actions are the form's and, beside them, Step and the three exports;
        // the three speeds belong to their exclusive group.
        const QStringList extensao{"passoAct", "salvarImagemAct", "salvarEstatisticasAct",
                                   "salvarFilogeniaAct", "arvoreAct", "evolucaoAct"};
        const auto todas = j.janela->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
        QStringList doFormulario;
        QStringList outras;
        for (QAction *a : todas) {
            // An action that merely opens a menu belongs to neither list.
            if (a->menu())
                continue;
            (extensao.contains(a->objectName()) ? outras : doFormulario) << a->objectName();
        }
        // The names in the table are all different, so equal sizes together with the presence of
        // each table name make the two sets equal. The order is left free.
        QCOMPARE(doFormulario.size(), qsizetype(std::size(acoes)));
        for (const Linha &l : acoes)
            QVERIFY2(doFormulario.contains(QLatin1String(l.nome)), l.nome);
        // Children come in the order of their creation, which is not tested here, so both lists
        // are sorted before the comparison.
        outras.sort();
        QStringList esperadas = extensao;
        esperadas.sort();
        QCOMPARE(outras, esperadas);
    }

    void menuBar()
    {
        Janela j;
        QMenuBar *barra = j.janela->menuBar();
        QCOMPARE(barra->objectName(), QStringLiteral("menubar"));
        // The two menus of the form first, then the speed, colour, evolution and export menus.
        QCOMPARE(conteudo(barra), (QStringList{"menu:menuZentoka", "menu:menu_Encontrar", "menu:menuVelocidade",
                                               "menu:menuCores", "menu:menuEvolucao", "menu:menuExportar"}));

        auto *principal = j.janela->findChild<QMenu *>(QStringLiteral("menuZentoka"));
        QCOMPARE(principal->title(), QStringLiteral("&Main Menu"));
        // The entries are the menu's actions, not what is drawn: the Walls submenu counts here
        // although it is empty, with a separator on either side.
        QCOMPARE(conteudo(principal),
                 (QStringList{"abrirSimulacaoAct", "salvarSimulacaoAct", "|", "limparAct", "reiniciarAct",
                              "pauseAct", "|", "opcoesAct", "estatisticasAct", "|", "menu:menuParedes", "|",
                              "ajudaAct", "sairAct"}));

        auto *encontrar = j.janela->findChild<QMenu *>(QStringLiteral("menu_Encontrar"));
        QCOMPARE(encontrar->title(), QStringLiteral("&Find"));
        QCOMPARE(conteudo(encontrar),
                 (QStringList{"maisVelhoAct", "maisEnergiaAct", "geracaoMaisNovaAct", "geracaoMaisAntigaAct",
                              "maisFilhosAct", "|", "fixarSelecionadoAct", "autoSelecionarAct"}));
    }

    void wallsSubmenuIsEmpty()
    {
        Janela j;
        auto *paredes = j.janela->findChild<QMenu *>(QStringLiteral("menuParedes"));
        QVERIFY(paredes);
        QCOMPARE(paredes->parent(), j.janela->findChild<QMenu *>(QStringLiteral("menuZentoka")));
        QCOMPARE(paredes->title(), QStringLiteral("&Walls"));
        QVERIFY(paredes->actions().isEmpty());
        QVERIFY(paredes->separatorsCollapsible());
        // The submenu shares the picture of the New Wall action, so the same resource is the
        // reference for its icon.
        const QImage parede(QStringLiteral(":/buttons/buttons/nova-parede.png"));
        QCOMPARE(argb(paredes->icon().pixmap(parede.size()).toImage()), argb(parede));
    }

    void toolBars_data()
    {
        QTest::addColumn<QString>("titulo");
        // The area is kept as an int here and cast in toolBars, so the test data needs no enum
        // type.
        QTest::addColumn<int>("area");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("Tool bar") << "Tool bar" << int(Qt::TopToolBarArea)
                                  << QStringList{"abrirSimulacaoAct", "salvarSimulacaoAct", "|", "limparAct",
                                                 "reiniciarAct", "pauseAct", "|", "estatisticasAct", "opcoesAct",
                                                 "|", "|", "ajudaAct", "sairAct"};
        QTest::newRow("Search Biot") << "Search Biot" << int(Qt::LeftToolBarArea)
                                     << QStringList{"maisVelhoAct", "maisEnergiaAct", "geracaoMaisNovaAct",
                                                    "geracaoMaisAntigaAct", "maisFilhosAct", "|",
                                                    "fixarSelecionadoAct", "autoSelecionarAct"};
        QTest::newRow("Speed") << "Speed" << int(Qt::TopToolBarArea)
                               << QStringList{"normalAct", "rapidaAct", "maximaAct", "|", "passoAct"};
        QTest::newRow("Colour") << "Colour" << int(Qt::TopToolBarArea)
                                << QStringList{"comboCoresAct", "familiaAct"};
        QTest::newRow("Evolution") << "Evolution" << int(Qt::TopToolBarArea)
                                   << QStringList{"arvoreAct", "evolucaoAct"};
    }

    void toolBars()
    {
        QFETCH(QString, titulo);
        QFETCH(int, area);
        QFETCH(QStringList, esperado);
        Janela j;
        const auto barras = j.janela->findChildren<QToolBar *>();
        // And the timeline's, of tst_linhadotempo.
        QCOMPARE(barras.size(), 6);
        // The bars have no object name, as a check below requires, so the title is the key. If two
        // bars had the same title, the last one would be taken.
        QToolBar *barra = nullptr;
        for (QToolBar *b : barras)
            if (b->windowTitle() == titulo)
                barra = b;
        QVERIFY(barra);
        QCOMPARE(barra->parent(), j.janela.get());
        QVERIFY(barra->objectName().isEmpty());
        QCOMPARE(int(j.janela->toolBarArea(barra)), area);
        QCOMPARE(barra->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QCOMPARE(barra->iconSize(), QSize(32, 32));
        QCOMPARE(conteudo(barra), esperado);
    }

    void contextMenus_data()
    {
        // qual is the index into the array menus of contextMenus, whose order is biot, grain,
        // wall, options. The rows must follow that order.
        QTest::addColumn<int>("qual");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("biot") << 0 << "Biot"
                              << QStringList{"salvarBiotaAct", "mutacaoAct", "matarBiotaAct", "informacoesAct"};
        QTest::newRow("grain") << 1 << "Grain" << QStringList{"removerGraoAct"};
        QTest::newRow("wall") << 2 << "Wall" << QStringList{"removerParedeAct"};
        QTest::newRow("empty world") << 3 << "Options"
                                     << QStringList{"novaParedeAct", "|", "novoBiotaAct", "carregarBiotaAct", "|",
                                                    "novoGraoAct"};
    }

    // The menu the world widget pops up for a picked biot, grain, wall or for empty world.
    void contextMenus()
    {
        QFETCH(int, qual);
        QFETCH(QString, titulo);
        QFETCH(QStringList, esperado);
        Janela j;
        QMenu *const menus[] = {j.mundo->biotmenu, j.mundo->grainmenu, j.mundo->wallmenu, j.mundo->optionsmenu};
        QMenu *menu = menus[qual];
        QVERIFY(menu);
        QCOMPARE(menu->parent(), j.mundo);
        QCOMPARE(menu->title(), titulo);
        QCOMPARE(conteudo(menu), esperado);
        // Four different menus, none of them also in the menu bar.
        for (int i = 0; i < 4; ++i)
            QVERIFY(i == qual || menus[i] != menu);
        // A menu enters a menu bar through its own menuAction, so the widgets associated with that
        // action tell where the menu has been added.
        QVERIFY(!menu->menuAction()->associatedObjects().contains(j.janela->menuBar()));
    }

    void pauseTwiceRunsAgain()
    {
        Janela j;
        QAction *pausa = j.acao("pauseAct");
        // The window's own; the panels' refresh timers are theirs.
        const auto timers = j.janela->findChildren<QTimer *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(timers.size(), 3);

        // trigger toggles the checkable action and emits triggered, as a click would, so startStop
        // runs once per call. The check mark and the world's running flag must stay opposite:
        // checked means stopped, and then the window's three timers rest as well.
        pausa->trigger();
        QVERIFY(pausa->isChecked());
        QVERIFY(!j.mundo->running);
        for (QTimer *t : timers)
            QVERIFY(!t->isActive());

        pausa->trigger();
        QVERIFY(!pausa->isChecked());
        QVERIFY(j.mundo->running);
        for (QTimer *t : timers)
            QVERIFY(t->isActive());
    }

    void exitClosesOnlyTheMainWindow()
    {
        Janela j;
        j.janela->show();
        // The statistics window is opened first, so that closing the main window can be told apart
        // from closing them all.
        j.stat->show();
        j.acao("sairAct")->trigger();
        QVERIFY(!j.janela->isVisible());
        QVERIFY(j.stat->isVisible());
        // Closing only hides it: the window and its world are still there.
        QVERIFY(j.mundo->running);
    }

    void infoShowsTheWindowOfTheWorldWidget()
    {
        Janela j;
        QVERIFY(!j.info->isVisible());
        // Info is the last entry of the biot menu, as contextMenus_data lists it. An entry added
        // after it would make this test trigger the wrong action.
        j.mundo->biotmenu->actions().constLast()->trigger();
        QVERIFY(j.info->isVisible());
    }

    // An open window behind the main window comes to the front.
    void windowsComeToTheFront_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::newRow("statistics") << "estatisticasAct";
        QTest::newRow("options") << "opcoesAct";
        QTest::newRow("help") << "ajudaAct";
        QTest::newRow("information") << "informacoesAct";
    }

    void windowsComeToTheFront()
    {
        QFETCH(QString, acao);
        Janela j;
        // The last branch takes any name but the three before it, so a new row needs its own
        // condition here.
        QWidget *alvo = acao == "estatisticasAct" ? j.stat
                        : acao == "opcoesAct"     ? j.opcoes
                        : acao == "ajudaAct"      ? j.ajuda
                                                  : j.info;
        j.janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.janela.get()));
        j.acao(acao.toLatin1().constData())->trigger();
        // Visibility changes within the call, but activation waits for the window system's answer.
        // The first is therefore checked directly and the second is waited for.
        QVERIFY(alvo->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(alvo));

        // The main window takes the focus back while the other stays open. An action that merely
        // showed its window would pass the first half; the second trigger must activate a window
        // that is already visible.
        j.janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(j.janela.get()));
        QVERIFY(alvo->isVisible());
        j.acao(acao.toLatin1().constData())->trigger();
        QVERIFY(QTest::qWaitForWindowActive(alvo));
        alvo->hide();
    }
};

QTEST_MAIN(TesteAcoes)
#include "tst_acoes.moc"
