#include "app/mainwindow.h"
#include "view/mundoqt.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <QtTest>

namespace {

Biota criatura(Vetor posicao)
{
    Biota b;
    b.position = posicao;
    b.headmass = 5;
    return b;
}

// Answers the file dialogs with a fixed name and records what was asked and reported.
struct Dialogos {
    QString resposta;
    QStringList titulos;
    QStringList filtros;
    QList<bool> salvar;
    QStringList falhas;

    void ligar(MundoQT &w)
    {
        w.dialogos.escolherArquivo = [this](const QString &titulo, const QString &filtro, bool s) {
            titulos << titulo;
            filtros << filtro;
            salvar << s;
            return resposta;
        };
        w.dialogos.avisarFalha = [this](const QString &, const QString &texto) { falhas << texto; };
    }
};

using Comando = void (MundoQT::*)();

}  // namespace

Q_DECLARE_METATYPE(Comando)

// The world commands, the file commands included.
class TesteComandos : public QObject {
    Q_OBJECT

    void preparar(MundoQT &w)
    {
        w.resize(101, 51);
        w.clear();
        w.Mundo::width = 800;
        w.Mundo::height = 600;
        w.zoom = 1.0f;
        w.center = Vetor(100.0f, 100.0f);
    }

    // One creature, one grain and one wall, none of them selected.
    void povoar(MundoQT &w)
    {
        w.insertBiota(criatura(Vetor(10.0f, 10.0f)));
        w.addGrain(Vetor(30.0f, 30.0f));
        w.walls.push_front(Parede(Vetor(300.0f, 300.0f), Vetor(350.0f, 300.0f)));
    }

private slots:
    void commandsOnAnEmptySelectionChangeNothing_data()
    {
        QTest::addColumn<Comando>("comando");
        QTest::newRow("removerParede") << &MundoQT::removerParede;
        QTest::newRow("removerGrao") << &MundoQT::removerGrao;
        QTest::newRow("removerBiota") << &MundoQT::removerBiota;
        QTest::newRow("mutacaoBiota") << &MundoQT::mutacaoBiota;
        QTest::newRow("salvarBiota") << &MundoQT::salvarBiota;
    }

    void commandsOnAnEmptySelectionChangeNothing()
    {
        QFETCH(Comando, comando);
        MundoQT w;
        preparar(w);
        povoar(w);
        Dialogos d;
        d.resposta = QDir::current().absoluteFilePath(QStringLiteral("vazio.xml"));
        d.ligar(w);
        (w.*comando)();
        QCOMPARE(w.biotcount, 1u);
        QCOMPARE(w.graincount, 1u);
        QCOMPARE(std::distance(w.walls.begin(), w.walls.end()), 1);
        QCOMPARE(w.biots.front().headmass, 5);
        QVERIFY(!QFile::exists(d.resposta));
        QVERIFY(d.falhas.isEmpty());
    }

    void limparKeepsParametersAndDropsEverySelection()
    {
        MundoQT w;
        preparar(w);
        povoar(w);
        w.energyceil = 1234;
        w.cicles = 9;
        w.selectedbiot = &w.biots.front();
        w.selectedgrain = &w.grains.front();
        w.selectedwall = &w.walls.front();
        w.limpar();
        QVERIFY(w.biots.empty() && w.grains.empty() && w.walls.empty());
        QCOMPARE(w.selectedbiot, nullptr);
        QCOMPARE(w.selectedgrain, nullptr);
        QCOMPARE(w.selectedwall, nullptr);
        QCOMPARE(w.cicles, 0u);
        QCOMPARE(w.energyceil, 1234u);
        QCOMPARE(w.Mundo::width, 800u);
    }

    void reiniciarMakesAFreshPopulation()
    {
        MundoQT w;
        preparar(w);
        povoar(w);
        w.selectedwall = &w.walls.front();
        w.selectedgrain = &w.grains.front();
        w.reiniciar();
        QVERIFY(w.biotcount == 1 || w.biotcount == 2);
        QCOMPARE(std::uint32_t(std::distance(w.biots.begin(), w.biots.end())), w.biotcount);
        QVERIFY(w.grains.empty() && w.walls.empty());
        QCOMPARE(w.selectedbiot, nullptr);
        QCOMPARE(w.selectedgrain, nullptr);
        QCOMPARE(w.selectedwall, nullptr);
        QCOMPARE(w.cicles + w.borns + w.deaths, 0u);
    }

    void newThingsGoWhereThePressWas()
    {
        MundoQT w;
        preparar(w);
        // 101 x 51 pixels: the press point uses halves 50.5 and 25.5, a new creature 50 and 25.
        w.pressposition = Vetor(0.0f, 0.0f);
        w.novoGrao();
        QCOMPARE(w.grains.back().x, 49.5f);
        QCOMPARE(w.grains.back().y, 74.5f);
        w.novoBiota();
        QCOMPARE(w.biotcount, 1u);
        QCOMPARE(w.biots.front().position.x, 50.0f);
        QCOMPARE(w.biots.front().position.y, 75.0f);
        QCOMPARE(w.selectedbiot, nullptr);
        w.novaParede();
        QCOMPARE(w.selectedwall, &w.walls.front());
        QCOMPARE(w.wallgrip, 1);
        QCOMPARE(w.walls.front().p1.x, 49.5f);
        QCOMPARE(w.walls.front().p2.y, 74.5f);
    }

    void removersTakeTheSelectionWithThem()
    {
        MundoQT w;
        preparar(w);
        povoar(w);
        w.insertBiota(criatura(Vetor(60.0f, 60.0f)));
        w.walls.push_front(Parede());
        w.deaths = 3;
        w.selectedbiot = &w.biots.front();
        w.selectedgrain = &w.grains.front();
        w.selectedwall = &w.walls.front();
        w.removerBiota();
        w.removerGrao();
        w.removerParede();
        QCOMPARE(w.biotcount, 1u);
        QCOMPARE(w.biots.front().position.x, 10.0f);
        QCOMPARE(w.deaths, 3u);
        QCOMPARE(w.graincount, 0u);
        QCOMPARE(std::distance(w.walls.begin(), w.walls.end()), 1);
        QCOMPARE(w.walls.front().p1.x, 300.0f);
        QCOMPARE(w.selectedbiot, nullptr);
        QCOMPARE(w.selectedgrain, nullptr);
        QCOMPARE(w.selectedwall, nullptr);
    }

    void switchesToggle()
    {
        MundoQT w;
        w.fixarSelecionado();
        w.autoSelecionar();
        w.autoSelecionar();
        QVERIFY(w.trackselected);
        QVERIFY(!w.autoselect);
    }

    void fileDialogsAskWithTheirCaptions_data()
    {
        QTest::addColumn<Comando>("comando");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<bool>("salvar");
        QTest::newRow("abrirBiota") << &MundoQT::abrirBiota << "Open Biot" << "Biot(*.xml)"
                                    << false;
        QTest::newRow("salvarBiota") << &MundoQT::salvarBiota << "Save Biot" << "Biot(*.xml)"
                                     << true;
        QTest::newRow("abrirSimulacao") << &MundoQT::abrirSimulacao << "Open Simulation"
                                        << "Simulation(*.xml)" << false;
        QTest::newRow("salvarSimulacao") << &MundoQT::salvarSimulacao << "Save Simulation"
                                         << "Simulation(*.xml)" << true;
    }

    // A cancelled dialog changes nothing, not even the world an open would have cleared.
    void fileDialogsAskWithTheirCaptions()
    {
        QFETCH(Comando, comando);
        QFETCH(QString, titulo);
        QFETCH(QString, filtro);
        QFETCH(bool, salvar);
        MundoQT w;
        preparar(w);
        povoar(w);
        w.selectedbiot = &w.biots.front();
        Dialogos d;
        d.ligar(w);
        (w.*comando)();
        QCOMPARE(d.titulos, QStringList{titulo});
        QCOMPARE(d.filtros, QStringList{filtro});
        QCOMPARE(d.salvar, QList<bool>{salvar});
        QVERIFY(d.falhas.isEmpty());
        QCOMPARE(w.biotcount, 1u);
        QCOMPARE(w.graincount, 1u);
        QVERIFY(!w.walls.empty());
    }

    void unopenableFilesAreReportedAndChangeNothing_data()
    {
        QTest::addColumn<Comando>("comando");
        QTest::addColumn<QString>("nome");
        QTest::newRow("abrirBiota, missing") << &MundoQT::abrirBiota << "nao-existe.xml";
        QTest::newRow("abrirSimulacao, missing") << &MundoQT::abrirSimulacao << "nao-existe.xml";
        QTest::newRow("abrirSimulacao, a folder") << &MundoQT::abrirSimulacao << "pasta";
        QTest::newRow("salvarBiota, no folder") << &MundoQT::salvarBiota << "sem/pasta.xml";
        QTest::newRow("salvarSimulacao, no folder") << &MundoQT::salvarSimulacao
                                                    << "sem/pasta.xml";
    }

    void unopenableFilesAreReportedAndChangeNothing()
    {
        QFETCH(Comando, comando);
        QFETCH(QString, nome);
        QDir::current().mkpath(QStringLiteral("pasta"));
        MundoQT w;
        preparar(w);
        povoar(w);
        w.selectedbiot = &w.biots.front();
        w.selectedwall = &w.walls.front();
        Dialogos d;
        d.resposta = QDir::current().absoluteFilePath(nome);
        d.ligar(w);
        (w.*comando)();
        QCOMPARE(d.falhas.size(), 1);
        QVERIFY2(d.falhas.front().contains(d.resposta), qPrintable(d.falhas.front()));
        QVERIFY(d.falhas.front().contains(QRegularExpression(QStringLiteral(
            "No such file or directory|Is a directory"))));
        QCOMPARE(w.biotcount, 1u);
        QCOMPARE(w.graincount, 1u);
        QCOMPARE(w.selectedbiot, &w.biots.front());
        QCOMPARE(w.selectedwall, &w.walls.front());
    }

    void chosenNamesOutsideAsciiOpen()
    {
        const QString nome = QDir::current().absoluteFilePath(QStringLiteral("criação ñ.xml"));
        QFile arquivo(nome);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("<?xml version=\"1.0\"?>\n<biot headmass=\"7\"/>\n");
        arquivo.close();
        MundoQT w;
        preparar(w);
        Dialogos d;
        d.resposta = nome;
        d.ligar(w);
        w.abrirBiota();
        QVERIFY(d.falhas.isEmpty());
        QCOMPARE(w.biotcount, 1u);

        povoar(w);
        w.walls.push_front(Parede());
        w.selectedwall = &w.walls.front();
        w.abrirSimulacao();
        QVERIFY(d.falhas.isEmpty());
        QCOMPARE(w.selectedwall, nullptr);
        QCOMPARE(w.selectedbiot, nullptr);
    }

    // A 4,000-character entity referenced 200,000 times: the window's Open Simulation keeps what
    // came before it, where expanding it would take gigabytes.
    void openSimulationBoundsEntities()
    {
        const QString nome = QDir::current().filePath("entidades.xml");
        QFile arquivo(nome);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("<!DOCTYPE simulation [<!ENTITY a \"" + QByteArray(4000, 'a') +
                      "\">]><simulation><grain position=\"1;2\"/><grain position=\"" +
                      QByteArray("&a;").repeated(200000) + "\"/></simulation>");
        arquivo.close();
        MundoQT w;
        preparar(w);
        Dialogos d;
        d.resposta = nome;
        d.ligar(w);
        w.abrirSimulacao();
        QCOMPARE(w.graincount, 1u);
    }

    void savesWriteTheChosenFile_data()
    {
        QTest::addColumn<Comando>("comando");
        QTest::newRow("salvarBiota") << &MundoQT::salvarBiota;
        QTest::newRow("salvarSimulacao") << &MundoQT::salvarSimulacao;
    }

    void savesWriteTheChosenFile()
    {
        QFETCH(Comando, comando);
        MundoQT w;
        preparar(w);
        povoar(w);
        w.selectedbiot = &w.biots.front();
        Dialogos d;
        d.resposta = QDir::current().absoluteFilePath(QStringLiteral("sáida.xml"));
        QFile::remove(d.resposta);
        d.ligar(w);
        (w.*comando)();
        QVERIFY(d.falhas.isEmpty());
        QVERIFY(QFile::exists(d.resposta));
    }

    void salvarBiotaPausesAroundItsDialog_data()
    {
        QTest::addColumn<bool>("rodando");
        QTest::newRow("running") << true;
        QTest::newRow("paused") << false;
    }

    void salvarBiotaPausesAroundItsDialog()
    {
        QFETCH(bool, rodando);
        MainWindow janela;
        MundoQT *w = janela.findChild<MundoQT *>(QStringLiteral("widget"));
        QTimer *tick = janela.findChild<QTimer *>(QStringLiteral("timerAtualizar"));
        if (!rodando)
            janela.startStop();
        bool pausadoNoDialogo = false;
        w->dialogos.escolherArquivo = [&](const QString &, const QString &, bool) {
            pausadoNoDialogo = !w->running && !tick->isActive();
            return QString();
        };
        w->salvarBiota();
        QVERIFY(pausadoNoDialogo);
        QCOMPARE(w->running, rodando);
        QCOMPARE(tick->isActive(), rodando);
    }
};

QTEST_MAIN(TesteComandos)
#include "tst_comandos.moc"
