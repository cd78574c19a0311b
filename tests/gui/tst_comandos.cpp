/*
 * Runs the commands of a MundoQT through pointers to its member functions and checks the world
 * they leave behind. Most tests build a bare widget, give it a known size and view with preparar,
 * fill it with povoar and replace its dialog hooks through Dialogos, so no real dialog waits for a
 * user and the questions and failure texts can be compared afterwards. A slot ending in _data
 * supplies the rows for the slot of the same name. Where the parser's diagnostic matters,
 * erroPadrao runs the command and hands back what reached standard error.
 */
#include "app/mainwindow.h"
#include "view/mundoqt.h"

#include "arquivo_texto.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QFile>
#include <QTimer>
#include <QtTest>

namespace {

// The head mass of 5 is what the empty-selection test compares afterwards, so a mutation that
// changed it without a selected creature would show.
Biota criatura(Vetor posicao)
{
    Biota b;
    b.position = posicao;
    b.headmass = 5;
    return b;
}

// Answers the file dialogs with a fixed name and records what was asked and reported.
struct Dialogos {
    // Left empty, it answers as a cancelled dialog does.
    QString resposta;
    QStringList titulos;
    QStringList filtros;
    // One entry per question: true when the command asked for a name to save to, false for one to
    // open.
    QList<bool> salvar;
    QStringList falhas;

    // The hooks hold a pointer to this object, so it must stay at its address and no command may
    // run on w once it is gone.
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

// What fazer wrote on standard error.
template <class F>
QByteArray erroPadrao(F fazer)
{
    // Works on descriptor 2 itself: it is duplicated, pointed at a temporary file while fazer
    // runs, then pointed back. fazer has to return normally, because the restoring calls come
    // after it.
    FILE *erros = std::tmpfile();
    // Text still buffered has to leave before the switch, or it would land in the temporary file
    // and count as fazer's.
    std::fflush(stderr);
    const int antigo = ::dup(2);
    ::dup2(::fileno(erros), 2);
    fazer();
    // Flushed while descriptor 2 still leads to the temporary file; after the switch back,
    // buffered text would be missing from the result.
    std::fflush(stderr);
    ::dup2(antigo, 2);
    ::close(antigo);
    // Copied out before fclose, which deletes a file made by tmpfile.
    const QByteArray texto = conteudo(erros);
    std::fclose(erros);
    return texto;
}

}  // namespace

// Lets a Comando be stored in test data, which addColumn and QFETCH need to carry it from a data
// slot to its test.
Q_DECLARE_METATYPE(Comando)

// The world commands, the file commands included.
class TesteComandos : public QObject {
    Q_OBJECT

    void preparar(MundoQT &w)
    {
        // The odd sides are deliberate test values: 101 / 2 and 51 / 2 differ between whole-number
        // and float division, and newThingsGoWhereThePressWas depends on that difference.
        w.resize(101, 51);
        w.clear();
        // The qualifier picks the world's size, which is separate from the widget's 101 x 51
        // pixels.
        w.Mundo::width = 800;
        w.Mundo::height = 600;
        w.zoom = 1.0f;
        w.center = Vetor(100.0f, 100.0f);
    }

    // One creature, one grain and one wall, none of them selected.
    void povoar(MundoQT &w)
    {
        // insertBiota and addGrain keep biotcount and graincount in step with their lists. Walls
        // go straight onto their list, so the tests measure it with std::distance.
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
        // A usable name is offered so that a salvarBiota that went on without a creature would
        // leave a file and be caught below; a cancelled dialog would hide that.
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
        // These point into the lists, so they would dangle once limpar frees the elements; that is
        // why each must come back null.
        w.selectedbiot = &w.biots.front();
        w.selectedgrain = &w.grains.front();
        w.selectedwall = &w.walls.front();
        w.limpar();
        QVERIFY(w.biots.empty() && w.grains.empty() && w.walls.empty());
        QCOMPARE(w.selectedbiot, nullptr);
        QCOMPARE(w.selectedgrain, nullptr);
        QCOMPARE(w.selectedwall, nullptr);
        QCOMPARE(w.cicles, 0u);
        // The 1234 set above survives while cicles drops from 9 to 0: parameters stay, the run's
        // count does not.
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
        // The size of the new population is not fixed, so one or two creatures both pass; the list
        // must then agree with the counter in either case.
        QVERIFY(w.biotcount == 1 || w.biotcount == 2);
        // The signed distance is cast to the counter's unsigned type so that both sides of
        // QCOMPARE have one type.
        QCOMPARE(std::uint32_t(std::distance(w.biots.begin(), w.biots.end())), w.biotcount);
        QVERIFY(w.grains.empty() && w.walls.empty());
        QCOMPARE(w.selectedbiot, nullptr);
        QCOMPARE(w.selectedgrain, nullptr);
        QCOMPARE(w.selectedwall, nullptr);
        QCOMPARE(w.cicles + w.borns + w.deaths, 0u);
    }

    // With the view centred on (100, 100) at zoom 1, the press at (0, 0) lies at 100 - 50.5 = 49.5
    // and 100 - 25.5 = 74.5. The creature uses the whole halves instead: 100 - 50 = 50 and 100 -
    // 25 = 75.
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
        // One end is checked by its x and the other by its y, both expected at the press point.
        // The wall is selected at once, while the creature made above is not.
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
        // The second creature goes in front of the first, as the second wall does, so the selected
        // front elements are the newcomers. What must survive is the creature at 10 and the wall
        // at 300.
        w.insertBiota(criatura(Vetor(60.0f, 60.0f)));
        w.walls.push_front(Parede());
        // Must still be 3 afterwards: removing a creature by hand does not count as a death.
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

    // Starts from the state of a new MundoQT, so it pins the defaults too: one call turns
    // trackselected on, and two calls bring autoselect back to off.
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
        // Comparing whole lists also proves that the command asked exactly once.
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
        // On Linux a folder may open for reading and fail only at the first read, so this row
        // covers a failure that can come later than that of a missing file.
        QTest::newRow("abrirSimulacao, a folder") << &MundoQT::abrirSimulacao << "pasta";
        QTest::newRow("salvarBiota, no folder") << &MundoQT::salvarBiota << "sem/pasta.xml";
        QTest::newRow("salvarSimulacao, no folder") << &MundoQT::salvarSimulacao
                                                    << "sem/pasta.xml";
    }

    void unopenableFilesAreReportedAndChangeNothing()
    {
        QFETCH(Comando, comando);
        QFETCH(QString, nome);
        // mkpath also succeeds when the folder is already there from an earlier row.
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
        // The message has to name the chosen file in full and also give the system's reason, which
        // differs between the rows.
        QVERIFY2(d.falhas.front().contains(d.resposta), qPrintable(d.falhas.front()));
        QVERIFY(d.falhas.front().contains(QRegularExpression(QStringLiteral(
            "No such file or directory|Is a directory"))));
        QCOMPARE(w.biotcount, 1u);
        QCOMPARE(w.graincount, 1u);
        // Compared as pointers: the very same elements must still be selected, so a failed open
        // may not clear or rebuild the world first.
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

        // povoar leaves the world with a grain and the file holds one, so the count is 1 only if
        // the file replaces the world; adding to it would give 2. The cleared wall selection
        // confirms the replacement.
        povoar(w);
        w.walls.push_front(Parede());
        w.selectedwall = &w.walls.front();
        QVERIFY(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write("<?xml version=\"1.0\"?>\n<simulation><grain position=\"1;2\"/></simulation>\n");
        arquivo.close();
        w.abrirSimulacao();
        QVERIFY2(d.falhas.isEmpty(), qPrintable(d.falhas.join(QLatin1Char('\n'))));
        QCOMPARE(w.graincount, 1u);
        QCOMPARE(w.selectedwall, nullptr);
        QCOMPARE(w.selectedbiot, nullptr);
    }

    // A file without a simulation element in it leaves the world as it was and says why, with
    // the parser's diagnostic on standard error as before.
    void openSimulationRefusesWhatIsNotOne_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<QString>("porque");
        QTest::addColumn<bool>("erro");  // "XML Parser error." on standard error
        QTest::newRow("junk") << "lixo.xml" << QByteArray("not a simulation at all\n")
                              << "is not XML. At line 1, column 1: Start tag expected." << true;
        QTest::newRow("empty") << "vazio.xml" << QByteArray() << "the file is empty" << true;
        QTest::newRow("only white space") << "branco.xml" << QByteArray(" \n\t\n") << "the file is empty"
                                          << true;
        // Well-formed XML gives the parser nothing to complain about, so standard error stays
        // empty and only the dialog reports the wrong root.
        QTest::newRow("a creature file")
            << "biota.xml" << QByteArray("<?xml version=\"1.0\"?>\n<biot headmass=\"7\"/>\n")
            << "its root element is <biot>" << false;
        // The root's name is matched with its capitals. It is also the reason given, although the
        // missing end tag makes the parser print its diagnostic as well.
        QTest::newRow("another root, broken further on")
            << "outra.xml" << QByteArray("<Simulation><grain position=\"1;2\"/>") << "its root element is <Simulation>"
            << true;
        // The parameter entity is a comment of about 4,000 characters, referenced 20,000 times
        // before the root: some 80 million characters if expanded. The bound therefore stops the
        // parser before it has seen any element.
        QTest::newRow("bounds passed before the root")
            << "entidades.xml"
            << "<!DOCTYPE simulation [<!ENTITY % p \"<!-- " + QByteArray(4000, 'a') + " -->\">" +
                   QByteArray("%p;").repeated(20000) + "]><simulation/>"
            << "It nests, expands or repeats far beyond" << true;
        QByteArray aleatorio(1 << 20, '\0');
        // The fixed seed gives the same bytes on every run, so the expected reason stays stable.
        QRandomGenerator gerador(33);
        for (char &c : aleatorio)
            c = char(gerador.bounded(256));
        QTest::newRow("1 MB of random bytes") << "aleatorio.xml" << aleatorio << "is not XML" << true;
        QTest::newRow("a device, read as a stream") << "/dev/null" << QByteArray() << "the file is empty" << true;
    }

    void openSimulationRefusesWhatIsNotOne()
    {
        QFETCH(QString, nome);
        QFETCH(QByteArray, texto);
        QFETCH(QString, porque);
        QFETCH(bool, erro);
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        // A device is opened under its own name and nothing is written to it. The other rows get a
        // file in a temporary folder that goes away with the row.
        if (!nome.startsWith(QLatin1String("/dev/"))) {
            nome = pasta.filePath(nome);
            escrever(nome, texto);
        }
        MundoQT w;
        preparar(w);
        povoar(w);
        w.cicles = 103;
        w.grainenergy = 77;
        w.selectedbiot = &w.biots.front();
        w.selectedwall = &w.walls.front();
        // The saved text taken before and after covers everything a save holds, more than checks
        // on single fields would.
        const QByteArray antes = salvo(w);
        Dialogos d;
        d.resposta = nome;
        d.ligar(w);
        const QByteArray mensagem = erroPadrao([&] { w.abrirSimulacao(); });
        QCOMPARE(salvo(w), antes);
        QCOMPARE(w.selectedbiot, &w.biots.front());
        QCOMPARE(w.selectedwall, &w.walls.front());
        QCOMPARE(d.falhas.size(), 1);
        const QString &falha = d.falhas.front();
        QVERIFY2(falha.startsWith(nome + QStringLiteral(" is not a simulation: ")), qPrintable(falha));
        QVERIFY2(falha.contains(porque), qPrintable(falha));
        QVERIFY2(falha.endsWith(QStringLiteral("The world is unchanged.")), qPrintable(falha));
        // An exact comparison, so stray output fails the test just as a missing diagnostic does.
        QCOMPARE(mensagem, erro ? QByteArray("XML Parser error.\n") : QByteArray());
    }

    // A file that breaks off inside its simulation element gives what can be read of it, and
    // the message says where it broke.
    void openSimulationSaysWhereAFileBrokeOff_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<uint>("graos");
        QTest::addColumn<QString>("onde");
        Mundo mundo;
        mundo.clear();
        // The grains stand at x = 0, 10 and 20; the 20 is what the search for the cut looks for.
        for (int i = 0; i < 3; ++i)
            mundo.addGrain(Vetor(float(10 * i), 5.0f));
        const QByteArray inteiro = salvo(mundo);
        // Cut inside the third grain, on the file's eighth line.
        const qsizetype corte = inteiro.indexOf("<grain position=\"20") + 8;
        // The cut keeps the first 8 characters of the third grain's tag, so the parser stops at
        // column 9 with two whole grains read.
        QTest::newRow("a save cut short") << inteiro.left(corte) << 2u << "line 8, column 9";
        // The second line has 23 characters of whole grain and 4 of cut tag, 27 in all, and the
        // break is reported at the last of them. One grain from each line makes 2.
        QTest::newRow("cut inside a tag")
            << QByteArray("<simulation size=\"900;900\"><grain position=\"1;2\"/>\n<grain position=\"3;4\"/><gra")
            << 2u << "line 2, column 27";
        QTest::newRow("something after the simulation")
            << QByteArray("<simulation><grain/></simulation>\n<simulation/>") << 1u << "line 2, column 1";
    }

    void openSimulationSaysWhereAFileBrokeOff()
    {
        QFETCH(QByteArray, texto);
        QFETCH(uint, graos);
        QFETCH(QString, onde);
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString nome = pasta.filePath(QStringLiteral("cortado.xml"));
        escrever(nome, texto);
        MundoQT w;
        preparar(w);
        povoar(w);
        Dialogos d;
        d.resposta = nome;
        d.ligar(w);
        const QByteArray mensagem = erroPadrao([&] { w.abrirSimulacao(); });
        QCOMPARE(mensagem, QByteArray("XML Parser error.\n"));
        QCOMPARE(w.graincount, graos);
        // povoar had put a creature in, so 0 shows that the old world is gone, unlike after a file
        // refused for its root.
        QCOMPARE(w.biotcount, 0u);
        QCOMPARE(d.falhas.size(), 1);
        const QString &falha = d.falhas.front();
        QVERIFY2(falha.startsWith(nome + QStringLiteral(" breaks off at ") + onde), qPrintable(falha));
        QVERIFY2(falha.endsWith(QStringLiteral("The world holds what was read before that point.")),
                 qPrintable(falha));
    }

    // A 4,000-character entity referenced 200,000 times: the window's Open Simulation keeps what
    // came before it, where expanding it would take gigabytes.
    void openSimulationBoundsEntities()
    {
        const QString nome = QDir::current().filePath("entidades.xml");
        QFile arquivo(nome);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        // The references sit in the second grain's attribute and would expand to 4,000 x 200,000 =
        // 800 million characters. The first grain is complete before them, so exactly one remains.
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
        // A file left by the other row or an earlier run would satisfy the existence check without
        // any save.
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
        // The real window is needed because the pause involves its timer as well as the widget.
        // Both are looked up by object name, and findChild gives null if a name no longer matches.
        MundoQT *w = janela.findChild<MundoQT *>(QStringLiteral("widget"));
        QTimer *tick = janela.findChild<QTimer *>(QStringLiteral("timerAtualizar"));
        // A new window is already running, so only the paused row has to switch it.
        if (!rodando)
            janela.startStop();
        bool pausadoNoDialogo = false;
        // Samples the flag and the timer while the command waits for its answer, the moment at
        // which the pause must hold, and then cancels.
        w->dialogos.escolherArquivo = [&](const QString &, const QString &, bool) {
            pausadoNoDialogo = !w->running && !tick->isActive();
            return QString();
        };
        w->salvarBiota();
        QVERIFY(pausadoNoDialogo);
        // The earlier state comes back, not simply a running one: a world paused before the dialog
        // stays paused after it.
        QCOMPARE(w->running, rodando);
        QCOMPARE(tick->isActive(), rodando);
    }
};

// Supplies a main with the application object that widgets need. The .moc include below it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TesteComandos)
#include "tst_comandos.moc"
