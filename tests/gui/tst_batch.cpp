/*
 * Tests the batch runner from outside and from inside. Most tests start the program as a process
 * of its own, in a temporary folder where files matter, and compare its exit status, its two
 * output streams and the files it leaves; the others call the option table, the configuration
 * reader, the CSV formatter and the progress text directly. Status 0 is success, 1 an unusable
 * input or output, 2 a mistake in the arguments, and 128 plus the signal number an interrupted
 * run. Expected texts are written out in full where they are fixed and matched by pattern or
 * beginning where they vary.
 */
#include "batch/argumentos.h"
#include "stats/amostra.h"
#include "arquivo_texto.h"
#include "biota_medida.h"
#include "run/barraprogresso.h"
#include "run/escritorcsv.h"
#include "core/mundo.h"
#include "run/partida.h"
#include "programa.h"
#include "run/tabelaopcoes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// There are 24 columns, so a row has 23 commas, the number that two of the tests below count. A
// new column changes this text, that number and the rows expected by csvRow and
// csvRowOfAFixedWorld. The line break at the end is not included.
const QByteArray cabecalho =
    "cycle,biots,grains,births,deaths,"
    "avg_energy,avg_limbs,avg_head_mass,avg_reproduction_threshold,avg_energy_distribution,"
    "avg_generation,avg_age,avg_offsprings,"
    "max_energy,max_limbs,max_head_mass,max_reproduction_threshold,max_energy_distribution,"
    "max_generation,max_age,max_offsprings,"
    "lineages,largest_lineage_share,grains_per_biot";

// The batch runner, mostly as its users meet it: the program started with arguments.
class TesteBatch : public QObject {
    Q_OBJECT

    struct Resultado {
        int status = -1;
        QString saida;
        QString erros;
    };

    Resultado rodar(const QStringList &args, const QString &pasta = QDir::currentPath(),
                    const QStringList &ambiente = {})
    {
        ComoRodar como;
        como.pasta = pasta;
        como.ambiente = ambiente;
        como.prazo = 120000;
        // The leading :: picks the free function; without it the name would find this member,
        // which hides it.
        const Rodada r = ::rodar(QStringLiteral(ZENTOKA_BATCH), args, como);
        return {r.status, QString::fromLocal8Bit(r.saida), QString::fromLocal8Bit(r.erros)};
    }

private slots:
    void argumentErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("mensagem");
        // A row holds the middle of the message alone; argumentErrors puts the program's name
        // before it and the hint about --help after it.
        const auto linha = [](const char *nome, QStringList args, const char *mensagem) {
            QTest::newRow(nome) << args << QString::fromLatin1(mensagem);
        };
        linha("nothing", {}, "missing --ticks N: how many ticks to run");
        linha("unknown", {"--ticks", "1", "--speed", "9"}, "unknown option '--speed'");
        linha("stray", {"--ticks", "1", "world.xml"}, "unexpected argument 'world.xml'");
        linha("no value", {"--ticks"}, "option --ticks needs a value");
        linha("not a number", {"--ticks", "ten"},
              "--ticks: 'ten' is not a whole number from 0 to 4294967295");
        linha("negative", {"--ticks", "-5"},
              "--ticks: '-5' is not a whole number from 0 to 4294967295");
        // This row also covers the form with an equals sign. 4294967296 is one more than the
        // largest 32-bit value, so a reader that wrapped around would take it for 0 instead of
        // refusing it.
        linha("too big", {"--seed=4294967296", "--ticks", "1"},
              "--seed: '4294967296' is not a whole number from 0 to 4294967295");
        linha("percent", {"--ticks", "1", "--mutation-probability", "101"},
              "--mutation-probability: '101' is not a whole number from 0 to 100");
        linha("size form", {"--ticks", "1", "--size", "800*600"},
              "--size: '800*600' is not of the form WIDTHxHEIGHT, as 8192x6144");
        // 0x600 is read as width 0 and height 600, not as a hexadecimal number: it has the right
        // form and fails by its range, unlike the row before.
        linha("size range", {"--ticks", "1", "--size", "0x600"},
              "--size: each side must be a whole number from 1 to 1000000");
        linha("every zero", {"--ticks", "1", "--stats", "a.csv", "--every", "0"},
              "--every: '0' is not a whole number from 1 to 4294967295");
        // In this row and the next two, an option that only adjusts another one is an error when
        // the other is absent, instead of being silently ignored.
        linha("every alone", {"--ticks", "1", "--every", "5"},
              "--every needs --stats FILE or --evolution FILE");
        linha("threshold alone", {"--ticks", "1", "--persistence", "5"},
              "--persistence needs --evolution FILE");
        linha("save-every alone", {"--ticks", "1", "--save-every", "5"},
              "--save-every needs --save FILE");
        linha("twice", {"--ticks", "1", "--ticks", "2"}, "option --ticks given more than once");
        linha("flag value", {"--ticks", "1", "--quiet=yes"}, "option --quiet takes no value");
        linha("load and size", {"--ticks", "1", "--load", "a.xml", "--size", "900x900"},
              "--size cannot be used with --load: the simulation file holds the world's size "
              "and parameters");
        // Here a value is present but empty, which has a message of its own, apart from the one
        // for an option with nothing after it.
        linha("empty name", {"--ticks", "1", "--save="}, "option --save needs a file name");
        linha("maths", {"--ticks", "1", "--maths", "fast"}, "--maths: 'fast' is neither libc nor portable");
    }

    void argumentErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, mensagem);
        const Resultado r = rodar(args);
        QCOMPARE(r.status, 2);
        QVERIFY(r.saida.isEmpty());
        // The whole error stream is compared, so the message must be one line with nothing printed
        // around it.
        QCOMPARE(r.erros, "zentoka-batch: " + mensagem + " (see --help)\n");
    }

    // Each option reaches its own destination, whatever the table holds beside it.
    void optionTable_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("erro");
        // esperado is the text optionTable builds from its variables: the two flags as 0 or 1, n
        // as a dash while unset, k, and the file name directly after the f. Rows with an error
        // leave it empty, as the comparison is not reached then.
        const auto linha = [](const char *nome, QStringList args, const char *esperado,
                              const char *erro = "") {
            QTest::newRow(nome) << args << QString::fromLatin1(esperado)
                                << QString::fromLatin1(erro);
        };
        linha("nothing", {}, "a0 b0 n- k7 f");
        linha("second flag", {"--bravo"}, "a0 b1 n- k7 f");
        linha("short name", {"-a"}, "a1 b0 n- k7 f");
        linha("values", {"--n", "0", "--k=9", "--file", "x y"}, "a0 b0 n0 k9 fx y");
        // The short name is the same option as the long one, so giving both counts as giving it
        // twice.
        linha("short and long", {"-a", "--alfa"}, "", "option --alfa given more than once");
        linha("flag with value", {"--bravo=1"}, "", "option --bravo takes no value");
        linha("out of range", {"--k", "2"}, "", "--k: '2' is not a whole number from 3 to 9");
        linha("no value", {"--n"}, "", "option --n needs a value");
        linha("empty file", {"--file="}, "", "option --file needs a file name");
        linha("unknown", {"--charlie"}, "", "unknown option '--charlie'");
        // After a bare -- even a word with leading dashes is a plain argument, and this table
        // accepts none.
        linha("after the end", {"--", "--bravo"}, "", "unexpected argument '--bravo'");
    }

    void optionTable()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, esperado);
        QFETCH(QString, erro);
        bool a = false, b = false;
        // An optional tells an absent number from a given 0: the row named values passes 0 and
        // expects n0, while the row without arguments expects n-.
        std::optional<std::uint32_t> n;
        // The start value lies inside the range of 3 to 9 and must still be 7 when --k is absent,
        // so declaring an option must leave its variable alone.
        std::uint32_t k = 7;
        std::string arquivo;
        // The table holds on to the variables named in these calls and fills them later, during
        // analisar, so they must live at least until then. The word after the option's name, as N
        // in --n N, serves the help text.
        TabelaOpcoes t;
        t.sinal("--alfa", a, "first");
        t.apelido("-a", "--alfa");
        t.sinal("--bravo", b, "second");
        t.natural("--n N", 0, 5, n, "a number");
        t.natural("--k K", 3, 9, k, "another");
        t.arquivo("--file FILE", arquivo, "a name");
        std::vector<std::string> v;
        for (const QString &s : args)
            v.push_back(s.toStdString());
        const bool ok = t.analisar(v);
        QCOMPARE(QString::fromStdString(t.erro()), erro);
        QCOMPARE(ok, erro.isEmpty());
        if (!ok)
            return;
        const QString visto = QStringLiteral("a%1 b%2 n%3 k%4 f%5")
                                  .arg(int(a))
                                  .arg(int(b))
                                  .arg(n ? QString::number(*n) : QStringLiteral("-"))
                                  .arg(k)
                                  .arg(QString::fromStdString(arquivo));
        QCOMPARE(visto, esperado);
        // The question is put by the long name and must be answered with true when the short one
        // was used as well.
        QCOMPARE(t.dada("--alfa"), args.contains("-a") || args.contains("--alfa"));
        // The help follows the order of the declarations. A short name shares the line of its long
        // one, and the descriptions start in the same column.
        QCOMPARE(QString::fromStdString(t.ajuda()),
                 QStringLiteral("  -a, --alfa                   first\n") +
                     "  --bravo                      second\n"
                     "  --n N                        a number\n"
                     "  --k K                        another\n"
                     "  --file FILE                  a name\n");
    }

    // Reading a configuration file must not disturb the generator a seed has just set.
    void configurationLeavesRandAlone()
    {
        FILE *f = std::tmpfile();
        QVERIFY(f);
        std::fputs("1600\n1200\n", f);
        std::rewind(f);
        std::srand(77);
        const int esperado = std::rand();
        // The first number after seed 77 was noted above. The seed is set again and the file is
        // read in between: if the reader drew even one number, the next call of rand would give
        // the second of the sequence instead.
        std::srand(77);
        int lidos = 0;
        const Parametros p = Partida::lerConfiguracao(f, &lidos);
        std::fclose(f);
        QCOMPARE(std::rand(), esperado);
        // The file has two lines, so two values are counted as read, and the parameters that have
        // no line must equal the built-in ones.
        QCOMPARE(lidos, 2);
        Parametros q = Parametros::embutidos();
        q.width = 1600;
        q.height = 1200;
        QVERIFY(p == q);
    }

    void helpNamesEveryOption()
    {
        const Resultado r = rodar({QStringLiteral("--help")});
        QCOMPARE(r.status, 0);
        QVERIFY(r.erros.isEmpty());
        for (const char *o : {"--load FILE", "--config FILE", "--size WxH", "--grain-energy N",
                              "--energy-ceil N", "--mutation-probability N",
                              "--mutation-intensity N", "--ticks N", "--seed N", "--save FILE",
                              "--save-every K", "--stats FILE", "--every K", "--max-biots N", "--quiet", "--help"})
            QVERIFY2(r.saida.contains(QLatin1String(o)), o);
    }

    // Nothing is written, not even a temporary file, when an input or output is unusable; a
    // run that started would take hours.
    void failsBeforeTheRun_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("mensagem");
        // The CSV named here can be created, so in the rows built on this list the failure comes
        // from the arguments added to it.
        const QStringList longo = {"--seed", "1", "--ticks", "4000000000", "--stats", "ok.csv"};
        QTest::newRow("stats in a missing folder")
            << QStringList{"--seed", "1", "--ticks", "4000000000", "--stats", "no/a.csv"}
            << "cannot write no/a.csv: ";
        QTest::newRow("save in a missing folder")
            << longo + QStringList{"--save", "no/a.xml"} << "cannot write no/a.xml: ";
        QTest::newRow("save onto a folder")
            << longo + QStringList{"--save", "folder"} << "cannot write folder: it is a folder";
        // The save file exists already and could be written; it is the CSV that fails. The old
        // content must survive, which failsBeforeTheRun checks last.
        QTest::newRow("stats unwritable, old save kept")
            << QStringList{"--ticks", "4000000000", "--save", "old.xml", "--stats", "no/a.csv"}
            << "cannot write no/a.csv: ";
        // The two names differ as text but mean one file, so comparing the strings would not be
        // enough. Neither exists when the program starts.
        QTest::newRow("save onto the csv")
            << longo + QStringList{"--save", "./ok.csv"} << "--stats and --save name the same file";
        QTest::newRow("missing config")
            << longo + QStringList{"--config", "none.cfg"}
            << "cannot read none.cfg: No such file or directory";
        // The configuration gives the width alone; the 600 in the message is the built-in height,
        // which stays when its line is missing.
        QTest::newRow("config of a huge world")
            << longo + QStringList{"--config", "huge.cfg"}
            << "huge.cfg: the world size 2000000x600 is out of range (each side from 1 to 1000000)";
        QTest::newRow("missing simulation")
            << longo + QStringList{"--load", "none.xml"} << "cannot read none.xml: ";
        QTest::newRow("broken simulation")
            << longo + QStringList{"--load", "broken.xml"}
            << "broken.xml: not a simulation file (it is not well-formed XML)";
        QTest::newRow("creature file")
            << longo + QStringList{"--load", "biot.xml"}
            << "biot.xml: not a simulation file (its root element is 'biot')";
    }

    void failsBeforeTheRun()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, mensagem);
        QTemporaryDir pasta;
        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("folder")));
        escrever(pasta.filePath(QStringLiteral("huge.cfg")), "2000000\n");
        escrever(pasta.filePath(QStringLiteral("broken.xml")), "<simulation cicles=\"1\">\n<gra");
        escrever(pasta.filePath(QStringLiteral("biot.xml")), "<?xml version=\"1.0\"?>\n<biot/>\n");
        escrever(pasta.filePath(QStringLiteral("old.xml")), "an older run\n");
        // Taken after the inputs are written, with hidden names included, so that a temporary file
        // beginning with a dot would also show up as a difference after the run.
        const QStringList antes = QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden);

        // The folder is the working directory of the program, so the relative names in the rows
        // lead to the files just made.
        const Resultado r = rodar(args, pasta.path());
        QCOMPARE(r.status, 1);
        // Some rows stop before the reason given by the system, whose wording is not fixed here,
        // so the beginning alone is compared. The count of line breaks below keeps the rest to a
        // single line.
        QVERIFY2(r.erros.startsWith("zentoka-batch: " + mensagem), qPrintable(r.erros));
        QCOMPARE(r.erros.count('\n'), 1);
        QCOMPARE(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden), antes);
        QCOMPARE(ler(pasta.filePath(QStringLiteral("old.xml"))), QByteArray("an older run\n"));
    }

    void sameSeedSameOutputs()
    {
        QTemporaryDir a, b, c;
        // The file names are relative, so the same arguments can be run in several folders without
        // one run overwriting another's files.
        const QStringList args = {"--seed", "7", "--ticks", "300", "--size", "1600x1200",
                                  "--stats", "s.csv", "--every", "7", "--save", "w.xml"};
        QCOMPARE(rodar(args, a.path()).status, 0);
        QCOMPARE(rodar(args, b.path()).status, 0);
        const QByteArray csv = ler(a.filePath(QStringLiteral("s.csv")));
        QVERIFY(!csv.isEmpty());
        QCOMPARE(ler(b.filePath(QStringLiteral("s.csv"))), csv);
        QCOMPARE(ler(b.filePath(QStringLiteral("w.xml"))), ler(a.filePath(QStringLiteral("w.xml"))));

        // Rows at the start, every 7 ticks and at the last tick.
        const QList<QByteArray> linhas = csv.trimmed().split('\n');
        // 300 / 7 is 42 in whole numbers, for the ticks 7 to 294. With the header, the row of tick
        // 0 and the row of tick 300, which is no multiple of 7, this makes 45. The final line
        // break was trimmed before, as it would add an empty element.
        QCOMPARE(linhas.size(), 1 + 1 + 300 / 7 + 1);
        QVERIFY(linhas[1].startsWith("0,"));
        QVERIFY(linhas[2].startsWith("7,"));
        QVERIFY(linhas.last().startsWith("300,"));

        QStringList outra = args;
        // Index 1 is the value after --seed. A different seed must change the CSV; otherwise equal
        // files would prove nothing about the seed.
        outra[1] = QStringLiteral("8");
        QCOMPARE(rodar(outra, c.path()).status, 0);
        QVERIFY(ler(c.filePath(QStringLiteral("s.csv"))) != csv);
    }

    void printedSeedRepeatsTheRun()
    {
        QTemporaryDir a, b;
        const QStringList args = {"--ticks", "50", "--size", "1600x1200", "--stats", "s.csv"};
        const Resultado r = rodar(args, a.path());
        QCOMPARE(r.status, 0);
        // Without --seed the program chooses a number and prints it on its first line. That
        // number, given back in the second run, must lead to the same CSV byte for byte.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^zentoka-batch: seed (\\d+)\n")).match(r.saida);
        QVERIFY2(m.hasMatch(), qPrintable(r.saida));
        QCOMPARE(rodar(args + QStringList{"--seed", m.captured(1)}, b.path()).status, 0);
        QCOMPARE(ler(b.filePath(QStringLiteral("s.csv"))), ler(a.filePath(QStringLiteral("s.csv"))));
    }

    void summaryAndQuiet()
    {
        const QStringList args = {"--seed", "3", "--ticks", "20", "--size", "900x700"};
        const Resultado r = rodar(args);
        QCOMPARE(r.status, 0);
        QVERIFY(r.erros.isEmpty());
        // Time and speed vary from run to run, so the pattern fixes their form: three decimals for
        // the seconds, one for the rate. As the seed was given, no line announcing it comes before
        // the summary, which the anchors at both ends make sure of.
        QVERIFY2(QRegularExpression(QStringLiteral(
                     "^zentoka-batch: 20 ticks in \\d+\\.\\d{3} s, \\d+\\.\\d ticks/s, seed 3\n$"))
                     .match(r.saida)
                     .hasMatch(),
                 qPrintable(r.saida));
        const Resultado q = rodar(args + QStringList{"--quiet"});
        QCOMPARE(q.status, 0);
        QVERIFY(q.saida.isEmpty());
        QVERIFY(q.erros.isEmpty());
    }

    void csvHeaderUsesPointsInAnyLocale()
    {
        QTemporaryDir pasta;
        // German writes decimals with a comma. Numbers formatted by the locale would add commas to
        // a row, so the count of 23 below would fail as well as the search for a point.
        const Resultado r =
            rodar({"--seed", "5", "--ticks", "30", "--size", "1600x1200", "--stats", "s.csv",
                   "--every", "30"},
                  pasta.path(), {QStringLiteral("LC_ALL=de_DE.UTF-8")});
        QCOMPARE(r.status, 0);
        const QList<QByteArray> linhas = ler(pasta.filePath(QStringLiteral("s.csv"))).split('\n');
        QCOMPARE(linhas.size(), 4);  // header, tick 0, tick 30 and the empty rest after the last
        QCOMPARE(linhas[0], cabecalho);
        for (int i : {1, 2}) {
            QCOMPARE(linhas[i].count(','), 23);
            QVERIFY2(linhas[i].contains('.'), linhas[i].constData());  // an average, at least
        }
        QVERIFY(linhas[3].isEmpty());
    }

    // Lineage numbers are not stored in a simulation file: each loaded biot starts its own.
    void csvRowOfAFixedWorld()
    {
        QTemporaryDir pasta;
        escrever(pasta.filePath(QStringLiteral("fixed.xml")),
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<simulation cicles=\"42\" borns=\"4\" deaths=\"1\" size=\"800;600\">\n"
                 "<biot headmass=\"6\" reproductionthreshold=\"100\" energydistribution=\"0.25\""
                 " energy=\"90\" age=\"0\" generation=\"1\"><segment/></biot>\n"
                 "<biot headmass=\"9\" reproductionthreshold=\"200\" energydistribution=\"0.5\""
                 " energy=\"60\" age=\"30\" generation=\"2\"><segment/><segment/></biot>\n"
                 "<biot headmass=\"12\" reproductionthreshold=\"300\" energydistribution=\"0.75\""
                 " energy=\"30\" age=\"60\" generation=\"3\" offsprings=\"3\">"
                 "<segment/><segment/><segment/></biot>\n"
                 "<grain position=\"100;50\"/><grain position=\"200;50\"/>"
                 "<grain position=\"300;50\"/>\n"
                 "</simulation>\n");
        // With 0 ticks the start and the last tick are the same, and a single row is expected,
        // showing the world as it was loaded.
        const Resultado r = rodar({"--load", "fixed.xml", "--ticks", "0", "--stats", "s.csv"},
                                  pasta.path());
        QCOMPARE(r.status, 0);
        // The energies 90, 60 and 30 give the average 60 and the maximum 90. The first two biots
        // have no offsprings attribute and count as 0, so (0 + 0 + 3) / 3 is 1. Three lineages of
        // one biot each make the largest share 1/3, and three grains for three biots give 1.
        QCOMPARE(ler(pasta.filePath(QStringLiteral("s.csv"))),
                 cabecalho +
                     "\n42,3,3,4,1,60,2,9,200,0.5,2,30,1,90,3,12,300,0.75,3,60,3,3,"
                     "0.3333333333333333,1\n");
    }

    void csvRow_data()
    {
        QTest::addColumn<bool>("comBiotas");
        QTest::addColumn<QString>("linha");
        QTest::newRow("three biots in two lineages")
            << true
            << "42,3,3,4,1,60,2,9,200,0.5,2,30,1,90,3,12,300,0.75,3,60,3,2,0.6666666666666666,1";
        // Without biots the averages and maxima are 0, but the last two columns are fractions of
        // the number of biots and stay empty instead of dividing by zero.
        QTest::newRow("no biots") << false << "42,0,3,4,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,,";
    }

    void csvRow()
    {
        QFETCH(bool, comBiotas);
        QFETCH(QString, linha);
        Mundo w;
        if (comBiotas) {
            // The last arguments are 5, 7 and 5: two lineages, the larger with two of the three
            // biots, hence 2 and 0.6666666666666666 in the expected row. The other values match
            // those of the file in csvRowOfAFixedWorld.
            w.insertBiota(biotaMedida(1, 6, 100, 0.25f, 0, 90.0f, 1, 0, 5));
            w.insertBiota(biotaMedida(2, 9, 200, 0.5f, 30, 60.0f, 2, 0, 7));
            w.insertBiota(biotaMedida(3, 12, 300, 0.75f, 60, 30.0f, 3, 3, 5));
        }
        for (int i = 0; i < 3; ++i)
            w.addGrain(Vetor(100.0f * i, 50.0f));
        w.cicles = 42;
        w.borns = 4;
        w.deaths = 1;
        // The sample is taken from the same world that is passed beside it, once all its counters
        // are set. The row comes back without a line break.
        QCOMPARE(QString::fromStdString(EscritorCsv::formatar(w, Amostra(w))), linha);
    }

    void progressLine()
    {
        // The bar has 30 cells; a quarter of them is 7.5, of which 7 are filled. 2500 ticks in 5
        // seconds are 500 per second, so the remaining 7500 need 15 seconds.
        QCOMPARE(QString::fromStdString(BarraProgresso::texto(2500, 10000, 5.0)),
                 "[#######.......................]  25%  2500/10000 ticks  500 ticks/s  "
                 "0:00:15 left");
        // With no time elapsed there is nothing to divide by: the rate is shown as 0 and the time
        // left as dashes.
        QCOMPARE(QString::fromStdString(BarraProgresso::texto(0, 10, 0.0)),
                 "[..............................]   0%  0/10 ticks  0 ticks/s  --:--:-- left");
        // The first second's rate holds the start's costs: no estimate from it.
        QCOMPARE(QString::fromStdString(BarraProgresso::texto(1, 2000, 0.6)),
                 "[..............................]   0%  1/2000 ticks  2 ticks/s  --:--:-- left");
        // One second exactly is enough for an estimate: 1000 ticks per second with 1000 ticks to
        // go leave one second, and half of the 30 cells are filled.
        QCOMPARE(QString::fromStdString(BarraProgresso::texto(1000, 2000, 1.0)),
                 "[###############...............]  50%  1000/2000 ticks  1000 ticks/s  "
                 "0:00:01 left");
    }

    // Ctrl-C ends the run at a tick boundary with complete outputs: the CSV's last row is the
    // cycle of the saved world.
    void interruptedRunKeepsCompleteOutputs()
    {
        QTemporaryDir pasta;
        QProcess p;
        p.setWorkingDirectory(pasta.path());
        p.start(QStringLiteral(ZENTOKA_BATCH),
                {"--seed", "2", "--ticks", "4000000000", "--size", "1600x1200", "--stats",
                 "s.csv", "--every", "1", "--save", "w.xml", "--save-every", "100"});
        QVERIFY(p.waitForStarted());
        const QString salvo = pasta.filePath(QStringLiteral("w.xml"));
        // The program first saves the world at tick 100. By then the CSV should have its header
        // and the rows of ticks 0 to 100, 102 lines, so the check for more than 100 below holds
        // however soon the signal arrives.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(salvo), 60000);
        ::kill(static_cast<pid_t>(p.processId()), SIGINT);
        QVERIFY(p.waitForFinished(60000));
        // The program has to catch the signal and end by itself; a process killed by it would be
        // reported as a crash. The code follows the habit of shells, 128 plus the signal's number,
        // which is 130 for SIGINT.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 128 + SIGINT);
        // The summary of an interrupted run goes where the summary of a finished one goes.
        const QString resumo = QString::fromLocal8Bit(p.readAllStandardOutput());
        QVERIFY2(resumo.startsWith(QLatin1String("zentoka-batch: interrupted after ")),
                 qPrintable(resumo));

        const QByteArray csv = ler(pasta.filePath(QStringLiteral("s.csv")));
        QVERIFY(csv.endsWith('\n'));
        const QList<QByteArray> linhas = csv.trimmed().split('\n');
        QVERIFY(linhas.size() > 100);
        // Stopping between a row and the save, or between a tick and its row, would leave the two
        // files at different cycles. The cycle in the last row is therefore looked for in the
        // opening tag of the saved world.
        const QByteArray ciclo = linhas.last().split(',').first();
        QCOMPARE(linhas.last().count(','), 23);
        const QByteArray xml = ler(salvo);
        QVERIFY2(xml.contains("<simulation cicles=\"" + ciclo + "\""), ciclo.constData());
        QVERIFY(xml.endsWith("</simulation>\n"));
        // The CSV and the saved world are the two files expected; a temporary file left behind by
        // the interruption would make a third.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files).size(), 2);
    }
};

QTEST_MAIN(TesteBatch)
#include "tst_batch.moc"
