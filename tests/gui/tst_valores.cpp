#include "batch/argumentos.h"
#include "arquivo_texto.h"
#include "io/configuracao.h"
#include "core/mundo.h"
#include "programa.h"
#include "checkpoint_memoria.h"
#include "teto_energia.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <limits>
#include <cstdio>

// Values no run produces, as files and command lines may hold them: each reader brings them
// into the ranges the simulation keeps, and a world saved from them reads back as itself.
class TesteValores : public QObject {
    Q_OBJECT

    // A creature ready to breed, with one attribute of it or of its limb replaced.
    static QByteArray biot(const QString &atributo, const QString &texto)
    {
        QMap<QString, QString> a{{"reproductionthreshold", "200"}, {"energydistribution", "0.5"},
                                 {"energy", "250"}, {"position", "100;100"}, {"headmass", "5"},
                                 {"colisionturnangle", "-0.03"}, {"angularvelocity", "0.1"}};
        QMap<QString, QString> s{{"mass", "3"}, {"length", "12"}, {"angle", "1"}, {"forces", "40;40"},
                                 {"arcangle", "0.5"}};
        if (a.contains(atributo))
            a[atributo] = texto;
        else if (s.contains(atributo))
            s[atributo] = texto;
        else if (atributo != "mutationintensity")
            return {};
        const auto lista = [](const QMap<QString, QString> &m) {
            QByteArray t;
            for (auto i = m.cbegin(); i != m.cend(); ++i)
                t += ' ' + i.key().toUtf8() + "=\"" + i.value().toUtf8() + '"';
            return t;
        };
        return "<biot" + lista(a) + "><segment" + lista(s) + "/></biot>";
    }

    static double campo(const Biota &b, const QString &atributo)
    {
        const Segmento &s = b.segmentos.front();
        const QMap<QString, double> c{{"energydistribution", b.energydistribution},
                                      {"energy", b.energy},
                                      {"reproductionthreshold", b.reproductionthreshold},
                                      {"colisionturnangle", b.colisionturnangle},
                                      {"angularvelocity", b.angularvelocity},
                                      {"headmass", b.headmass},
                                      {"mass", s.mass},
                                      {"length", s.length},
                                      {"arcangle", s.arcangle},
                                      {"forces", s.forces[0]}};
        return c.value(atributo);
    }

    // Every value of the file's elements is made of digits, signs, points and separators.
    static bool soNumeros(const QByteArray &texto)
    {
        const QString t = QString::fromUtf8(texto.mid(texto.indexOf("<simulation ")));
        return !t.contains(QRegularExpression(QStringLiteral("=\"[^\"]*[^-0-9.;\"][^\"]*\"")));
    }

    static QString semFases(const QByteArray &texto)
    {
        return QString::fromUtf8(texto).remove(QRegularExpression(QStringLiteral(" angleposition=\"[^\"]*\"")));
    }

private slots:
    void hostileValues_data()
    {
        QTest::addColumn<QString>("atributo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("esperado");

        const char *d = "energydistribution";
        QTest::newRow("distribution 5") << d << "5" << 1.0;
        QTest::newRow("distribution -3") << d << "-3" << double(0.01f);
        QTest::newRow("distribution 0") << d << "0" << double(0.01f);
        QTest::newRow("distribution inf") << d << "inf" << 1.0;
        QTest::newRow("distribution -inf") << d << "-inf" << double(0.01f);
        QTest::newRow("distribution nan") << d << "nan" << double(0.01f);
        QTest::newRow("distribution 1e39") << d << "1e39" << 1.0;
        QTest::newRow("distribution words") << d << "half" << double(0.01f);
        QTest::newRow("distribution as written, lowest") << d << "0.0100" << double(0.01f);
        QTest::newRow("distribution as written, highest") << d << "1.0000" << 1.0;
        QTest::newRow("distribution as written") << d << "0.4300" << double(0.43f);

        const char *e = "energy";
        // The threshold and head mass with the three passes of a mutation, and what a tick
        // gives at most, once over for a share of one half.
        const double topo = tetoEnergia(200 + 3, 5 + 3, 1.0);
        QTest::newRow("energy inf") << e << "inf" << topo;
        QTest::newRow("energy -inf") << e << "-inf" << -topo;
        QTest::newRow("energy 1e39") << e << "1e39" << topo;
        QTest::newRow("energy 3e38") << e << "3e38" << topo;
        QTest::newRow("energy just above") << e << "1284" << topo;
        QTest::newRow("energy nan") << e << "nan" << 0.0;
        QTest::newRow("energy as written") << e << "1234.5678" << double(1234.5678f);
        QTest::newRow("energy a run may reach") << e << "1283.0000" << 1283.0;
        QTest::newRow("energy below zero") << e << "-1.0000" << -1.0;

        const char *t = "reproductionthreshold";
        QTest::newRow("threshold beyond 32 bits") << t << "99999999999" << double(INT_MAX);
        QTest::newRow("threshold below 32 bits") << t << "-99999999999" << double(INT_MIN);
        QTest::newRow("threshold far beyond 64 bits") << t << "999999999999999999999999" << double(INT_MAX);
        QTest::newRow("threshold inf") << t << "inf" << 0.0;
        QTest::newRow("threshold real") << t << "1e9" << 0.0;
        QTest::newRow("threshold highest") << t << "2147483647" << double(INT_MAX);
        QTest::newRow("threshold of a grain energy above 31 bits") << t << "-1" << -1.0;

        // Values through which a step would make energy out of nothing, or reach an undefined
        // energy that breeds at every tick: the floors mutation keeps for genes, and bounds no
        // real run comes near.
        const char *arco = "arcangle";
        QTest::newRow("swing amplitude -1000") << arco << "-1000" << 0.0;
        QTest::newRow("swing amplitude huge") << arco << "1e30" << 1048576.0;
        QTest::newRow("swing amplitude as written") << arco << "0.7854" << double(0.7854f);
        const char *f = "forces";
        QTest::newRow("forces below zero") << f << "-50;-50" << 0.0;
        QTest::newRow("forces huge") << f << "3e38;3e38" << 1048576.0;
        QTest::newRow("forces as written") << f << "119.0000;5.0000" << 119.0;
        QTest::newRow("head mass below one") << "headmass" << "-7" << 1.0;
        QTest::newRow("limb mass above the ceiling") << "mass" << "99999" << 65535.0;
        QTest::newRow("limb length zero") << "length" << "0" << 1.0;
        const char *g = "colisionturnangle";
        QTest::newRow("collision turn huge") << g << "-3e38" << double(-6.3f);
        QTest::newRow("collision turn a turn, as written") << g << "6.2832" << double(6.2832f);
        const char *w = "angularvelocity";
        QTest::newRow("spin -2^31") << w << "-2147483648" << -128.0;
        QTest::newRow("spin huge") << w << "1e30" << 128.0;
        QTest::newRow("spin of a world without walls, highest") << w << "-128.0000" << -128.0;
        QTest::newRow("spin as written") << w << "-0.4779" << double(-0.4779f);

        const char *m = "mutationintensity";
        QTest::newRow("intensity -1") << m << "-1" << 1000.0;
        QTest::newRow("intensity largest") << m << "4294967295" << 1000.0;
        QTest::newRow("intensity just above") << m << "1001" << 1000.0;
        QTest::newRow("intensity bound") << m << "1000" << 1000.0;
        QTest::newRow("intensity plausible") << m << "100" << 100.0;
        QTest::newRow("intensity none") << m << "0" << 0.0;
    }

    void hostileValues()
    {
        QFETCH(QString, atributo);
        QFETCH(QString, texto);
        QFETCH(double, esperado);
        const bool intensidade = atributo == "mutationintensity";

        // The simulation file; its biot breeds in the first tick, and every offspring mutates.
        const QByteArray intensidadeLida = intensidade ? texto.toUtf8() : QByteArray("3");
        const QByteArray simulacao = "<simulation size=\"400;400\" mutationprobability=\"100\" mutationintensity=\"" +
                                     intensidadeLida + "\">" + biot(atributo, texto) + "</simulation>";
        Mundo w;
        carregar(w, simulacao);
        QCOMPARE(w.biotcount, 1u);
        if (intensidade)
            QCOMPARE(double(w.mutationintensity), esperado);
        else
            QCOMPARE(campo(w.biots.front(), atributo), esperado);

        // Saved, loaded and saved twice more: the first file again, and never a word for a number.
        const QByteArray primeiro = salvo(w);
        QVERIFY2(soNumeros(primeiro), primeiro.constData());
        Mundo w2, w3;
        carregar(w2, primeiro);
        carregar(w3, salvo(w2));
        QCOMPARE(semFases(salvo(w3)), semFases(primeiro));

        // The world runs on, within bounds, and its saves stay numbers. A creature whose
        // threshold is not above zero splits at every tick while it has energy, as one of a
        // world with a grain energy of 0 or above 31 bits does.
        const bool divideSempre = atributo == "reproductionthreshold" && esperado <= 0;
        for (int i = 0; i < (divideSempre ? 10 : 50); ++i)
            w.tick();
        QVERIFY2(w.biotcount < 2000, qPrintable(QString::number(w.biotcount)));
        const QByteArray depois = salvo(w);
        QVERIFY2(soNumeros(depois), depois.constData());

        // The creature file, which places the creature with an energy one below its threshold.
        if (intensidade)
            return;
        FILE *f = arquivoCom("<?xml version=\"1.0\"?>\n" + biot(atributo, texto));
        Mundo m;
        const Biota b(&m, Vetor(10.0f, 10.0f), f);
        std::fclose(f);
        if (atributo == "energy")
            QCOMPARE(b.energy, 199.0f);
        else
            QCOMPARE(campo(b, atributo), esperado);
        QCOMPARE(b.energy, float(qint64(b.reproductionthreshold) - 1));
    }

    // A threshold below zero adds nothing to the energy bound: such a creature splits at every
    // tick while it has energy, and two billion wens would make it a billion creatures. Its
    // share, absent, is the lowest: it keeps 99% of its energy, 99 ticks over.
    void energyOfAThresholdBelowZero()
    {
        Mundo w;
        carregar(w, "<simulation><biot headmass=\"5\" reproductionthreshold=\"-2147483648\" energy=\"2e9\"/></simulation>");
        QCOMPARE(w.biots.front().energy, tetoEnergia(0 + 1, 5 + 1, 99.0));
    }

    // A world changed in code may hold what no file gives: it is written as numbers that read
    // back as the same world.
    void unreadableValuesAreWrittenAsNumbers()
    {
        Mundo w;
        Biota b;
        b.headmass = 4;
        b.reproductionthreshold = 150;
        b.energy = std::numeric_limits<float>::infinity();
        b.energydistribution = std::numeric_limits<float>::quiet_NaN();
        b.velocity = Vetor(-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN());
        b.anglecicle = std::numeric_limits<float>::infinity();
        b.segmentos.resize(1);
        b.segmentos[0].mass = 3;
        b.segmentos[0].length = 12;
        b.segmentos[0].forces[0] = std::numeric_limits<float>::infinity();
        b.angleposition.assign(1, std::numeric_limits<float>::quiet_NaN());
        w.insertBiota(b);
        const QByteArray primeiro = salvo(w);
        QVERIFY2(soNumeros(primeiro), primeiro.constData());
        QVERIFY(primeiro.contains("energydistribution=\"0.0100\""));
        char energia[64];
        std::snprintf(energia, sizeof energia, "energy=\"%.4f\"", double(tetoEnergia(150 + 1, 4 + 1, 99.0)));
        QVERIFY2(primeiro.contains(energia), energia);
        Mundo w2, w3;
        carregar(w2, primeiro);
        carregar(w3, salvo(w2));
        QCOMPARE(semFases(salvo(w3)), semFases(primeiro));
    }

    // Inputs whose reading is fixed can make births run away: a threshold read as 0 or below
    // splits a creature at every tick, a grain energy kept as the bit pattern of -1 gives a meal
    // four billion wens. The run ends after the tick that leaves more creatures than
    // --max-biots, with a status of its own and a message naming the bound, and its outputs are
    // those of that tick, the same as a run told to stop there.
    void populationBoundEndsTheRun_data()
    {
        QTest::addColumn<QByteArray>("mundo");  // a simulation file, or empty for the checkpoint
        const auto limiar = [](const char *texto) {
            return "<simulation size=\"400;400\"><biot headmass=\"5\" position=\"200;200\" energydistribution=\"0.5\" "
                   "energy=\"1000\" reproductionthreshold=\"" + QByteArray(texto) + "\"/></simulation>";
        };
        for (const char *texto : {"nan", "inf", "-0", "1e39", "1e-45", "-2147483649"})
            QTest::newRow(qPrintable(QStringLiteral("threshold ") + QLatin1String(texto))) << limiar(texto);
        const auto grao = [](const char *texto) {
            return "<simulation size=\"400;400\" grainenergy=\"" + QByteArray(texto) + "\"><biot headmass=\"5\" "
                   "position=\"200;200\" energydistribution=\"0.5\" reproductionthreshold=\"200\"/>"
                   "<grain position=\"200;200\"/></simulation>";
        };
        QTest::newRow("grain energy 2147483647") << grao("2147483647");
        QTest::newRow("grain energy -1") << grao("-1");
        QTest::newRow("grain energy 4294967295 in a checkpoint") << QByteArray();
    }

    void populationBoundEndsTheRun()
    {
        QFETCH(QByteArray, mundo);
        QTemporaryDir pasta;
        QStringList entrada;
        if (mundo.isEmpty()) {
            Mundo w;
            w.width = w.height = 400;
            w.grainenergy = 4294967295u;
            Biota b;
            b.headmass = 5;
            b.reproductionthreshold = 200;
            b.energydistribution = 0.5f;
            b.position = Vetor(200.0f, 200.0f);
            w.insertBiota(b);
            w.addGrain(b.position);
            const std::string c = checkpointDe(w, {7, 0, 1, 0, 0});
            escrever(pasta.filePath("c.ckpt"), QByteArray(c.data(), qsizetype(c.size())));
            entrada = QStringList{"--resume", pasta.filePath("c.ckpt")};
        } else {
            escrever(pasta.filePath("m.xml"), mundo);
            entrada = QStringList{"--load", pasta.filePath("m.xml"), "--seed", "7"};
        }
        const auto rodada = [&](const QString &nome, const QStringList &mais) {
            ComoRodar como;
            como.prazo = 60000;
            return rodar(QStringLiteral(ZENTOKA_BATCH),
                         entrada + QStringList{"--stats", pasta.filePath(nome + ".csv"), "--every", "1", "--save",
                                               pasta.filePath(nome + ".xml"), "--quiet"} + mais, como);
        };
        const Rodada r = rodada("limitada", {"--ticks", "1000", "--max-biots", "50"});
        QCOMPARE(r.status, 4);
        const QList<QByteArray> linhas = ler(pasta.filePath("limitada.csv")).trimmed().split('\n');
        const QList<QByteArray> ultima = linhas.last().split(',');
        QVERIFY(ultima.at(1).toUInt() > 50);
        QVERIFY(linhas.at(linhas.size() - 2).split(',').at(1).toUInt() <= 50);
        QVERIFY2(r.erros.contains("zentoka-batch: the population passed --max-biots 50 at cycle " + ultima.at(0) +
                                  ", with " + ultima.at(1) + " biots; the run ends there\n"),
                 r.erros.constData());
        QVERIFY(ler(pasta.filePath("limitada.xml")).contains("<simulation cicles=\"" + ultima.at(0) + "\""));

        // Below the bound the run is the one without it.
        const QString ticks = QString::number(linhas.size() - 2);
        const Rodada livre = rodada("livre", {"--ticks", ticks});
        QCOMPARE(livre.status, 0);
        QCOMPARE(ler(pasta.filePath("livre.csv")), ler(pasta.filePath("limitada.csv")));
        QCOMPARE(ler(pasta.filePath("livre.xml")), ler(pasta.filePath("limitada.xml")));
    }

    // An energy far above its threshold, which no run gives a creature, is brought to what the
    // creature's genes let a run reach: a world whose every energy reads as infinite grows about
    // thirty-fold, where each creature's hundred thousand wens made hundreds of creatures.
    void energyFarAboveThresholdsBreedsNoCrowd()
    {
        QTemporaryDir pasta;
        const QString nome = pasta.filePath("w.xml");
        ComoRodar como;
        como.prazo = 60000;
        QCOMPARE(rodar(QStringLiteral(ZENTOKA_BATCH), {"--seed", "5", "--size", "4000x3000", "--ticks", "0", "--save", nome,
                                                      "--quiet"}, como).status, 0);
        const QRegularExpression energia(QStringLiteral(" energy=\"[^\"]*\""));
        const QByteArray texto = QString::fromUtf8(ler(nome)).replace(energia, QStringLiteral(" energy=\"inf\"")).toUtf8();
        QVERIFY(texto.count(" energy=\"inf\"") > 40);
        Mundo w;
        carregar(w, texto);
        const std::uint32_t antes = w.biotcount;
        for (int i = 0; i < 15; ++i)
            w.tick();
        QVERIFY2(w.biotcount < 100 * antes, qPrintable(QString::number(w.biotcount)));
    }

    // Entities referenced many times: the runner refuses the file within ten times its size
    // and 64 MB of address space, where expanding it would take gigabytes.
    void entitiesStayWithinMemory_data()
    {
        QTest::addColumn<QByteArray>("texto");
        const QByteArray entidade = "<!DOCTYPE simulation [<!ENTITY a \"" + QByteArray(4000, 'a') + "\">]><simulation>";
        const QByteArray referencias = QByteArray("&a;").repeated(200000);
        QTest::newRow("one attribute") << entidade + "<grain position=\"" + referencias + "\"/></simulation>";
        QTest::newRow("one text") << entidade + "<grain>" + referencias + "</grain></simulation>";
        QTest::newRow("many elements") << entidade + QByteArray("<grain x=\"&a;\"/>").repeated(40000) + "</simulation>";
    }

    void entitiesStayWithinMemory()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer reserves more address space than the bound");
#endif
        QFETCH(QByteArray, texto);
        QTemporaryDir pasta;
        QFile arquivo(pasta.filePath("entidades.xml"));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(texto);
        arquivo.close();
        const qint64 limite = (10 * texto.size() + (qint64(64) << 20)) / 1024;
        ComoRodar como;
        como.prazo = 60000;
        const Rodada r = rodar("/bin/sh", {"-c", "ulimit -v " + QString::number(limite) + "; exec \"$0\" --load \"$1\" --ticks 1 --quiet",
                                           QStringLiteral(ZENTOKA_BATCH), arquivo.fileName()}, como);
        QVERIFY2(r.erros.contains("not a simulation file (it is not well-formed XML)"), r.erros.constData());
        QCOMPARE(r.status, 1);
    }

    // The options window's configuration and the batch runner's option: a value above the
    // bound is the bound.
    void intensityOfTheOtherReaders_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<uint>("esperado");
        QTest::newRow("-1") << QByteArray("-1") << 1000u;
        QTest::newRow("largest") << QByteArray("4294967295") << 1000u;
        QTest::newRow("just above") << QByteArray("1001") << 1000u;
        QTest::newRow("bound") << QByteArray("1000") << 1000u;
        QTest::newRow("plausible") << QByteArray("7") << 7u;
    }

    void intensityOfTheOtherReaders()
    {
        QFETCH(QByteArray, texto);
        QFETCH(uint, esperado);
        FILE *f = arquivoCom("800\n600\n200\n55924\n60\n" + texto + "\n");
        Mundo w;
        Configuracao::ler(f, w);
        std::fclose(f);
        if (texto != "4294967295")  // not a 32-bit signed number, so it ends the reading
            QCOMPARE(w.mutationintensity, esperado);

        Argumentos a;
        const bool ok = a.analisar(std::vector<std::string>{"--ticks", "1", "--mutation-intensity", texto.toStdString()});
        if (texto == "-1") {
            QVERIFY(!ok);  // the command line takes no sign
        } else {
            QVERIFY2(ok, a.erro().c_str());
            QCOMPARE(*a.mutationintensity, esperado);
        }
    }
};

QTEST_MAIN(TesteValores)
#include "tst_valores.moc"
