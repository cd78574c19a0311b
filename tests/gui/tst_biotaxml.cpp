/*
 * Checks how a Biota is written to XML and read back. A fixed sample creature goes through a
 * temporary file to get its text, and XML literals are either parsed and handed to abrir or put in
 * a file for the constructor that takes a world, a position and a FILE. These two ways in differ:
 * abrir keeps state found in the element, while the constructor first makes a random creature and
 * then sets starting state itself. Several tests run once per locale, and cleanup puts the locale
 * back after each run.
 */
#include "arquivo_texto.h"
#include "core/biota.h"
#include "core/mundo.h"

#include <QDomDocument>
#include <QtTest>

#include <clocale>
#include <cstdio>
#include <limits>

// The biot element: its exact text, its reading with every default, and the creature file.
class TesteBiotaXml : public QObject {
    Q_OBJECT

    static Biota exemplo()
    {
        // The values are picked to show formatting: position -3.7;12.9 is saved as -3;12, cut
        // toward zero, and velocity 1.234 as 1.23, while the other reals here fit in four decimals
        // and survive exactly. angleposition holds one entry per limb, so it must change size
        // together with segmentos.
        Biota b;
        b.headcolor[0] = 10;
        b.headcolor[1] = 20;
        b.headcolor[2] = 30;
        b.headmass = 7;
        b.reproductionthreshold = 500;
        b.reproductionangle = -1.5f;
        b.energydistribution = 0.25f;
        b.colisionturnangle = -0.0345f;
        Segmento s;
        s.color[0] = 1;
        s.color[1] = 2;
        s.color[2] = 255;
        s.mass = 4;
        s.angle = 0.5f;
        s.length = 20;
        s.arcangle = 0.125f;
        s.forces[0] = 5.0f;
        s.forces[1] = 99.0f;
        b.segmentos = {s};
        b.angleposition = {3.25f};
        b.position = Vetor(-3.7f, 12.9f);
        b.velocity = Vetor(1.234f, -0.5f);
        b.angularvelocity = 0.0625f;
        b.anglecicle = 6.25f;
        b.energy = 123.5f;
        b.age = 17;
        b.generation = 3;
        b.offsprings = 2;
        return b;
    }

    // The text is read before fclose because closing a tmpfile also deletes it.
    static QByteArray escrito(const Biota &b, bool estado, int nivel)
    {
        FILE *f = std::tmpfile();
        b.salvar(f, estado, nivel);
        const QByteArray texto = conteudo(f);
        std::fclose(f);
        return texto;
    }

    // Starts from a default Biota, so whatever the XML leaves out shows the value that abrir gives
    // it. Malformed XML aborts the run at once, so that a typo in a literal is not mistaken for a
    // reading result.
    static Biota lido(const QByteArray &xml)
    {
        QDomDocument doc;
        if (!doc.setContent(xml))
            qFatal("bad test input");
        Biota b;
        b.abrir(doc.documentElement());
        return b;
    }

    // Two rows, one with a decimal point and one with a decimal comma. The tests that use them
    // expect the same bytes or values from both.
    static void locais()
    {
        QTest::addColumn<QByteArray>("local");
        QTest::newRow("C") << QByteArray("C.UTF-8");
        QTest::newRow("comma") << QByteArray("de_DE.UTF-8");
    }

    // setlocale returns null when the system lacks the locale, so the check fails with the
    // locale's name as its message.
    void usarLocal()
    {
        QFETCH(QByteArray, local);
        QVERIFY2(std::setlocale(LC_ALL, local.constData()), local.constData());
    }

private slots:
    // Qt Test calls this after each test function and each data row, also after a failed one, so a
    // comma locale does not leak into the next.
    void cleanup() { std::setlocale(LC_ALL, "C.UTF-8"); }

    void withoutState_data() { locais(); }
    void withoutState()
    {
        usarLocal();
        // At level 0 without state the text opens with the XML declaration and DOCTYPE, and the
        // segment carries no angleposition.
        QCOMPARE(escrito(exemplo(), false, 0),
                 QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<!DOCTYPE biot SYSTEM \"http://zentoka.sourceforge.net/dtd/zentoka.biot.dtd\">\n"
                            "<biot headcolor=\"10;20;30\" headmass=\"7\" reproductionthreshold=\"500\"\n"
                            "      reproductionangle=\"-1.5000\" energydistribution=\"0.2500\" "
                            "colisionturnangle=\"-0.0345\">\n"
                            "\t<segment color=\"1;2;255\" mass=\"4\" angle=\"0.5000\" length=\"20\" "
                            "arcangle=\"0.1250\" forces=\"5.0000;99.0000\"/>\n"
                            "</biot>\n"));
    }

    void withState_data() { locais(); }
    void withState()
    {
        usarLocal();
        // Level 1 puts one more tab before each line, and here no declaration precedes the
        // element. State adds two lines to the biot tag and angleposition to each segment.
        QCOMPARE(escrito(exemplo(), true, 1),
                 QByteArray("\t<biot headcolor=\"10;20;30\" headmass=\"7\" reproductionthreshold=\"500\"\n"
                            "\t      reproductionangle=\"-1.5000\" energydistribution=\"0.2500\" "
                            "colisionturnangle=\"-0.0345\"\n"
                            "\t      position=\"-3;12\" velocity=\"1.23;-0.50\" angularvelocity=\"0.0625\" "
                            "anglecicle=\"6.2500\"\n"
                            "\t      energy=\"123.5000\" age=\"17\" generation=\"3\" offsprings=\"2\">\n"
                            "\t\t<segment color=\"1;2;255\" mass=\"4\" angle=\"0.5000\" length=\"20\" "
                            "arcangle=\"0.1250\" forces=\"5.0000;99.0000\" angleposition=\"3.2500\"/>\n"
                            "\t</biot>\n"));
    }

    void withoutLimbsAndHugeValues()
    {
        Biota b = exemplo();
        b.segmentos.clear();
        b.angleposition.clear();
        // Converting NaN or an out-of-range float to int is undefined in C++, so the writer needs
        // defined results: NaN becomes 0 and -1e30 stops at the lowest 32-bit int.
        b.position = Vetor(std::numeric_limits<float>::quiet_NaN(), -1e30f);
        b.age = 4000000000u;
        const QByteArray texto = escrito(b, true, 0);
        QVERIFY(texto.contains("position=\"0;-2147483648\""));
        // age is unsigned but is written as a signed 32-bit number: 4000000000 - 4294967296 =
        // -294967296.
        QVERIFY(texto.contains("age=\"-294967296\""));
        QVERIFY(texto.endsWith("offsprings=\"2\">\n</biot>\n"));
        FILE *f = arquivoCom(texto);
        Mundo w;
        Biota lida(&w, Vetor(), f);
        std::fclose(f);
        // The constructor's random creature has at least one limb, so zero here shows that reading
        // replaces the limbs instead of adding to them.
        QCOMPARE(lida.numsegmentos(), 0u);
        QCOMPARE(lida.headmass, 7);
    }

    // Saving a creature file and reading it back gives the genome with the state's defaults,
    // also where the user's locale writes reals with a comma.
    void roundTrip_data() { locais(); }
    void roundTrip()
    {
        usarLocal();
        const Biota b = exemplo();
        FILE *f = arquivoCom(escrito(b, false, 0));
        Mundo w;
        // Taken right before the constructor, so the differences below count just the lineage
        // numbers it uses. If it is 10, the random creature takes 10, the one read gets 11, and
        // the count ends at 12.
        const std::uint32_t antes = Biota::linhagensCriadas();
        Biota lida(&w, Vetor(40.0f, 50.0f), f);
        std::fclose(f);

        QCOMPARE(lida.lineage, antes + 1);  // the random creature took one number first
        QCOMPARE(Biota::linhagensCriadas(), antes + 2);
        QCOMPARE(lida.mundo, &w);
        QCOMPARE(lida.headcolor[2], 30);
        QCOMPARE(lida.headmass, 7);
        QCOMPARE(lida.reproductionthreshold, 500);
        QCOMPARE(lida.reproductionangle, -1.5f);
        QCOMPARE(lida.energydistribution, 0.25f);
        QCOMPARE(lida.colisionturnangle, -0.0345f);
        QCOMPARE(lida.numsegmentos(), 1u);
        const Segmento &s = lida.segmentos[0];
        QCOMPARE(s.color[2], 255);
        QCOMPARE(s.mass, 4);
        QCOMPARE(s.angle, 0.5f);
        QCOMPARE(s.length, 20);
        QCOMPARE(s.arcangle, 0.125f);
        QCOMPARE(s.forces[0], 5.0f);
        QCOMPARE(s.forces[1], 99.0f);
        QCOMPARE(lida.angleposition.size(), std::size_t(1));
        // The sample had 3.25, but a save without state drops it; the entry still exists, at zero,
        // to match the limb.
        QCOMPARE(lida.angleposition[0], 0.0f);
        QCOMPARE(lida.position.x, 40.0f);
        QCOMPARE(lida.position.y, 50.0f);
        QCOMPARE(lida.velocity.x, 0.0f);
        QCOMPARE(lida.angularvelocity, 0.0f);
        QCOMPARE(lida.anglecicle, 0.0f);
        // Starting energy is one below the reproduction threshold: 500 - 1 = 499.
        QCOMPARE(lida.energy, 499.0f);
        QCOMPARE(lida.age, 0u);
        QCOMPARE(lida.generation, 1u);
        QCOMPARE(lida.offsprings, 0u);
    }

    void stateReadsBackUnderAComma()
    {
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        const QByteArray texto = escrito(exemplo(), true, 0);
        // List parts are separated by semicolons, so a comma in the text could come only from a
        // real written in the locale's style.
        QVERIFY(!texto.contains(','));
        const Biota b = lido(texto);
        // Compared with the two decimals saved, not with the sample's 1.234.
        QCOMPARE(b.velocity.x, 1.23f);
        QCOMPARE(b.velocity.y, -0.5f);
        QCOMPARE(b.energy, 123.5f);
        QCOMPARE(b.angleposition[0], 3.25f);
        QCOMPARE(b.position.x, -3.0f);
    }

    void onlyHeadmass()
    {
        const Biota b = lido("<biot headmass=\"9\"/>");
        QCOMPARE(b.headmass, 9);
        QCOMPARE(b.headcolor[0], 0);
        QCOMPARE(b.headcolor[1], 0);
        QCOMPARE(b.headcolor[2], 0);
        QCOMPARE(b.reproductionthreshold, 0);
        // The same rule with an absent threshold: 0 - 1 = -1.
        QCOMPARE(b.energy, -1.0f);
        QCOMPARE(b.generation, 1u);
        QCOMPARE(b.numsegmentos(), 0u);
        QCOMPARE(b.angleposition.size(), std::size_t(0));
    }

    // abrir takes the energy attribute, 42.5, but the file constructor ignores it and starts the
    // creature at 300 - 1 = 299.
    void energyAttributeOverridesOnlyInTheElement()
    {
        const QByteArray xml = "<biot reproductionthreshold=\"300\" energy=\"42.5\"/>";
        QCOMPARE(lido(xml).energy, 42.5f);
        FILE *f = arquivoCom(xml);
        Mundo w;
        Biota b(&w, Vetor(1.0f, 2.0f), f);
        std::fclose(f);
        QCOMPARE(b.energy, 299.0f);
    }

    void lists_data()
    {
        QTest::addColumn<QByteArray>("atributos");
        QTest::addColumn<QVector<float>>("esperado");  // red, green, blue, x, y
        // An empty or missing part reads as 0 and leaves the parts after it in place; surplus
        // parts are dropped.
        QTest::newRow("empty middle") << QByteArray("headcolor=\"1;;3\"") << QVector<float>{1, 0, 3, 0, 0};
        QTest::newRow("one part") << QByteArray("headcolor=\"5\" position=\"7\"") << QVector<float>{5, 0, 0, 7, 0};
        QTest::newRow("extra parts") << QByteArray("headcolor=\"1;2;3;4\" position=\"1.5;2.5;9\"")
                                     << QVector<float>{1, 2, 3, 1.5f, 2.5f};
        // For an integer, 2.5 is not a number and gives 0, while the space before 7 is accepted.
        // For a real, nan and 1e39, which is beyond the float range, both give 0.
        QTest::newRow("not numbers") << QByteArray("headcolor=\"a;2.5; 7\" position=\"nan;1e39\"")
                                     << QVector<float>{0, 0, 7, 0, 0};
    }
    void lists()
    {
        QFETCH(QByteArray, atributos);
        QFETCH(QVector<float>, esperado);
        const Biota b = lido("<biot " + atributos + "/>");
        QCOMPARE(float(b.headcolor[0]), esperado[0]);
        QCOMPARE(float(b.headcolor[1]), esperado[1]);
        QCOMPARE(float(b.headcolor[2]), esperado[2]);
        QCOMPARE(b.position.x, esperado[3]);
        QCOMPARE(b.position.y, esperado[4]);
    }

    // Comments, text and elements of other names are skipped without leaving a gap, so the second
    // segment element becomes limb 1.
    void onlySegmentElementsBecomeLimbs()
    {
        const Biota b = lido("<biot><!-- a note --><segment mass=\"3\"/>text<limb mass=\"5\"/>"
                             "<segment length=\"12\" forces=\"4\" color=\"9\"/></biot>");
        QCOMPARE(b.numsegmentos(), 2u);
        QCOMPARE(b.angleposition.size(), std::size_t(2));
        QCOMPARE(b.segmentos[0].mass, 3);
        QCOMPARE(b.segmentos[1].length, 12);
        QCOMPARE(b.segmentos[1].forces[0], 4.0f);
        QCOMPARE(b.segmentos[1].forces[1], 0.0f);
        QCOMPARE(b.segmentos[1].color[0], 9);
    }

    // Masses and lengths are divided by and summed in the step: the program never makes them
    // below 1, and a file cannot either.
    void sizesStayUsable_data()
    {
        QTest::addColumn<QByteArray>("valor");
        QTest::addColumn<int>("esperado");
        // A null QByteArray, unlike an empty one, marks the row whose XML omits the attributes
        // altogether.
        QTest::newRow("absent") << QByteArray() << 1;
        QTest::newRow("zero") << QByteArray("0") << 1;
        QTest::newRow("negative") << QByteArray("-5") << 1;
        // The upper limit is 65535, which keeps sums of several sizes within an int.
        QTest::newRow("large") << QByteArray("2147483647") << 65535;
        QTest::newRow("usual") << QByteArray("13") << 13;
    }
    void sizesStayUsable()
    {
        QFETCH(QByteArray, valor);
        QFETCH(int, esperado);
        // For "0" this builds a biot with headmass="0" holding a segment with mass="0" and
        // length="0", so one row tests three attributes.
        const QByteArray a = valor.isNull() ? QByteArray() : "=\"" + valor + "\"";
        const QByteArray xml = valor.isNull()
                                   ? QByteArray("<biot><segment/></biot>")
                                   : "<biot headmass" + a + "><segment mass" + a + " length" + a + "/></biot>";
        const Biota b = lido(xml);
        QCOMPARE(b.headmass, esperado);
        QCOMPARE(b.segmentos[0].mass, esperado);
        QCOMPARE(b.segmentos[0].length, esperado);
    }

    // Element names are case-sensitive, so Biot is not biot. A wrong element and a null node both
    // leave the creature's earlier values untouched.
    void notABiotChangesNothing()
    {
        Biota b = exemplo();
        QDomDocument doc;
        QVERIFY(doc.setContent(QByteArray("<Biot headmass=\"99\"/>")));
        b.abrir(doc.documentElement());
        b.abrir(QDomNode());
        QCOMPARE(b.headmass, 7);
        QCOMPARE(b.numsegmentos(), 1u);
    }

    void fileWithoutBiot_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::newRow("empty") << QByteArray();
        // The biot has to be the root element; one nested in another root is not looked for.
        QTest::newRow("other root") << QByteArray("<simulation><biot headmass=\"3\"/></simulation>");
        QTest::newRow("truncated") << QByteArray("<?xml version=\"1.0\"?>\n<bio");
        // The length is given because the first byte is zero and would otherwise end the string: 3
        // bytes plus the 5 of "<biot" make 8.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe<biot", 8);
    }
    void fileWithoutBiot()
    {
        QFETCH(QByteArray, texto);
        Mundo w;
        FILE *f = arquivoCom(texto);
        Biota b(&w, Vetor(5.0f, 6.0f), f);
        std::fclose(f);
        // With nothing usable in the file the random creature stays, so its limb count can only be
        // bounded, while threshold, energy and position are fixed.
        QVERIFY(b.numsegmentos() >= 1);  // as made at random
        QCOMPARE(b.reproductionthreshold, 200);
        QCOMPARE(b.energy, 199.0f);
        QCOMPARE(b.position.x, 5.0f);
        QCOMPARE(b.position.y, 6.0f);
    }

    // A comment ahead of the root must not hide it. Zero limbs shows that the file's creature, not
    // the random one, was kept.
    void firstTopLevelBiotOnly()
    {
        Mundo w;
        FILE *f = arquivoCom("<!-- first --><biot headmass=\"3\"/>");
        Biota b(&w, Vetor(), f);
        std::fclose(f);
        QCOMPARE(b.headmass, 3);
        QCOMPARE(b.numsegmentos(), 0u);
    }
};

// Supplies main with a QApplication. The moc file is included below because the Q_OBJECT class is
// defined in this source file, not in a header.
QTEST_MAIN(TesteBiotaXml)
#include "tst_biotaxml.moc"
