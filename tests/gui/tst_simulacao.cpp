/*
 * Builds small worlds in memory, turns them into text with salvo and feeds text back through
 * carregar, then compares the resulting fields, list orders and messages. Hand-written XML covers
 * what a save would not produce: missing, malformed or extreme values, and documents the parser
 * must refuse part way. The later tests also step worlds with tick, and one sends a world through
 * the checkpoint as well as the text. Tests build their own Mundo, so what they share is the
 * process locale, which cleanup puts back.
 */
#include "arquivo_texto.h"
#include "checkpoint_memoria.h"
#include "teto_energia.h"
#include "core/mundo.h"

#include <QtTest>

#include <clocale>
#include <cstdlib>
#include <iterator>
#include <cstdio>

// The simulation file: its exact lines, its lenient reading and the round trips.
class TesteSimulacao : public QObject {
    Q_OBJECT

    static Biota criatura(int headmass, float x)
    {
        // The values differ by headmass so that a mixed-up creature shows: criatura(9, 12.5f) has
        // threshold 109 and energy 19.5. Position has a fraction to be cut on saving, while
        // velocity and forces have fractions that must survive. angleposition holds one entry per
        // segment, so the two lists must keep equal lengths.
        Biota b;
        b.headmass = headmass;
        b.reproductionthreshold = 100 + headmass;
        b.energy = 10.5f + float(headmass);
        b.position = Vetor(x, 7.9f);
        b.velocity = Vetor(0.25f, -1.5f);
        b.age = 3;
        Segmento s;
        s.mass = 2;
        s.length = 11;
        s.forces[0] = 5.5f;
        b.segmentos = {s, s};
        b.angleposition = {0.0f, 0.0f};
        return b;
    }

    // Head masses from the front of the list to its back. The tests give each creature its own
    // mass, so this shows the order as well as the content.
    static std::vector<int> massas(const Mundo &w)
    {
        std::vector<int> m;
        for (const Biota &b : w.biots)
            m.push_back(b.headmass);
        return m;
    }

    // Flattens the walls into four numbers each, in list order, so that one vector comparison
    // checks both coordinates and order.
    static std::vector<float> paredes(const Mundo &w)
    {
        std::vector<float> p;
        for (const Parede &pa : w.walls)
            p.insert(p.end(), {pa.p1.x, pa.p1.y, pa.p2.x, pa.p2.y});
        return p;
    }

    // The two lines that open a save, kept apart so that exactLines spells out only the simulation
    // element.
    static const char *cabecalho()
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE simulation SYSTEM \"http://zentoka.sourceforge.net/dtd/zentoka.simulation.dtd\">\n";
    }

private slots:
    // QtTest runs this after each test function and each data row, failed ones included. Without
    // it the comma locale of roundTrip would leak into later tests, which format and parse reals
    // through the C library.
    void cleanup() { std::setlocale(LC_ALL, "C.UTF-8"); }

    void exactLines()
    {
        Mundo w;
        w.cicles = 3000000000u;  // beyond the signed range: written as the number that reads back
        w.borns = 5;
        w.deaths = 6;
        w.width = 1000;
        w.height = 700;
        // Coordinates are cut toward zero, not rounded or floored: 10.7 is written as 10 and -3.5
        // as -3.
        w.addGrain(Vetor(10.7f, 20.2f));
        w.addGrain(Vetor(-3.5f, 4.0f));
        w.walls.push_front(Parede(Vetor(0.0f, 0.0f), Vetor(100.0f, 50.9f)));
        // The cycle count appears as its signed 32-bit equal: 3000000000 - 4294967296 =
        // -1294967296. The energy and mutation settings were not set above, so this text also pins
        // the defaults of a new Mundo.
        QCOMPARE(salvo(w), QByteArray(cabecalho()) +
                               "<simulation cicles=\"-1294967296\" borns=\"5\" deaths=\"6\"\n"
                               " energyceil=\"30000\" grainenergy=\"200\" mutationprobability=\"10\"\n"
                               " mutationintensity=\"1\" size=\"1000;700\">\n"
                               "\t<grain position=\"10;20\"/>\n"
                               "\t<grain position=\"-3;4\"/>\n"
                               "\t<wall geometry=\"0;0;100;50\"/>\n"
                               "</simulation>\n");
        Mundo lido;
        // An empty result from carregar means the parser reported no error.
        QCOMPARE(carregar(lido, salvo(w)), QByteArray());
        QCOMPARE(lido.cicles, 3000000000u);
    }

    void creaturesCarryTheirState()
    {
        Mundo w;
        w.insertBiota(criatura(9, 12.5f));
        const QByteArray texto = salvo(w);
        // Position is written as whole numbers (12.5 gives 12, 7.9 gives 7), velocity with two
        // decimals and angleposition with four. The last count is 2 because each of the two
        // segments ends with its own angleposition.
        QVERIFY(texto.contains("\n\t<biot headcolor=\"0;0;0\" headmass=\"9\" reproductionthreshold=\"109\"\n"));
        QVERIFY(texto.contains("position=\"12;7\" velocity=\"0.25;-1.50\""));
        QCOMPARE(texto.count("angleposition=\"0.0000\"/>\n"), 2);
    }

    // Under a locale with a decimal comma the file still holds points and reads back the reals.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("local");
        QTest::newRow("C") << QByteArray("C.UTF-8");
        QTest::newRow("comma") << QByteArray("de_DE.UTF-8");
    }
    void roundTrip()
    {
        QFETCH(QByteArray, local);
        // setlocale returns null when the system lacks the locale, so the row fails instead of
        // passing under the wrong one.
        QVERIFY(std::setlocale(LC_ALL, local.constData()));
        Mundo w;
        w.width = 1200;
        w.height = 900;
        w.energyceil = 4321;
        w.grainenergy = 77;
        w.mutationprobability = 55;
        w.mutationintensity = 3;
        w.cicles = 12;
        w.borns = 4;
        w.deaths = 2;
        for (int m : {6, 7, 8})
            w.insertBiota(criatura(m, float(m) * 10.6f));
        w.addGrain(Vetor(100.9f, 200.2f));
        w.addGrain(Vetor(300.5f, -0.5f));
        w.addGrain(Vetor(5.0f, 5.0f));
        w.walls.push_front(Parede(Vetor(500.2f, 500.0f), Vetor(600.0f, 650.7f)));
        w.walls.push_front(Parede(Vetor(-10.0f, 800.0f), Vetor(-10.0f, 880.0f)));
        // Pairs and lists in the file are separated by semicolons, so a comma could only come from
        // a real printed in the locale's style.
        QVERIFY(!salvo(w).contains(','));

        Mundo uma;
        QCOMPARE(carregar(uma, salvo(w)), QByteArray());
        // Creatures come back in reverse: the list in w runs 8, 7, 6, the file follows it, and
        // each creature read goes to the front. Walls reverse the same way, while grains keep
        // their order.
        QCOMPARE(massas(uma), (std::vector<int>{6, 7, 8}));
        QCOMPARE(uma.biotcount, 3u);
        QCOMPARE(uma.graincount, 3u);
        std::vector<float> graos;
        for (const Vetor &g : uma.grains)
            graos.insert(graos.end(), {g.x, g.y});
        QCOMPARE(graos, (std::vector<float>{100, 200, 300, 0, 5, 5}));
        QCOMPARE(paredes(uma), (std::vector<float>{500, 500, 600, 650, -10, 800, -10, 880}));
        QCOMPARE(uma.width, 1200u);
        QCOMPARE(uma.height, 900u);
        QCOMPARE(uma.energyceil, 4321u);
        QCOMPARE(uma.grainenergy, 77u);
        QCOMPARE(uma.mutationprobability, 55u);
        QCOMPARE(uma.mutationintensity, 3u);
        QCOMPARE(uma.cicles, 12u);
        QCOMPARE(uma.borns, 4u);
        QCOMPARE(uma.deaths, 2u);
        // The front creature is the one of head mass 6: energy 10.5 + 6 = 16.5, and x = 6 * 10.6 =
        // 63.6 cut to 63. Its mundo must point to the world that read it.
        const Biota &b = uma.biots.front();
        QCOMPARE(b.mundo, &uma);
        QCOMPARE(b.energy, 16.5f);
        QCOMPARE(b.velocity.y, -1.5f);
        QCOMPARE(b.position.x, 63.0f);
        QCOMPARE(b.age, 3u);
        QCOMPARE(b.segmentos[1].forces[0], 5.5f);

        // A second reading reverses the lists again, back to the order in w. The fractions were
        // already lost in the first save and cutting whole numbers changes nothing, so the text
        // equals the first save exactly.
        Mundo duas;
        carregar(duas, salvo(uma));
        QCOMPARE(massas(duas), (std::vector<int>{8, 7, 6}));
        QCOMPARE(paredes(duas), (std::vector<float>{-10, 800, -10, 880, 500, 500, 600, 650}));
        QCOMPARE(salvo(duas), salvo(w));
    }

    void wallBounds_data()
    {
        QTest::addColumn<QByteArray>("geometria");
        QTest::addColumn<bool>("aceita");
        // With a size of 800;600 a wall is accepted when x lies strictly between -800 and 1600 and
        // y strictly between -600 and 1200. The rows sit on both sides of these limits.
        QTest::newRow("left of -W") << QByteArray("-900;0;100;0") << false;
        QTest::newRow("just inside") << QByteArray("-799;-599;1599;1199") << true;
        QTest::newRow("at -W") << QByteArray("-800;0;0;0") << false;
        QTest::newRow("at 2H") << QByteArray("0;0;0;1200") << false;
        // Fewer than four parts refuse the wall, while parts after the fourth are ignored.
        QTest::newRow("three parts") << QByteArray("1;2;3") << false;
        QTest::newRow("five parts") << QByteArray("1;2;3;4;5") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("reals cut") << QByteArray("1.5;2;3;4") << true;  // 1.5 reads as 0
        QTest::newRow("huge") << QByteArray("99999999999;0;0;0") << true;  // not a number: 0
    }
    void wallBounds()
    {
        QFETCH(QByteArray, geometria);
        QFETCH(bool, aceita);
        Mundo w;
        // A width unlike the file's proves that the size is applied before the walls are judged:
        // against 5000, the wall starting at -900 would be accepted.
        w.width = 5000;
        carregar(w, "<simulation size=\"800;600\"><wall geometry=\"" + geometria + "\"/></simulation>");
        QCOMPARE(!w.walls.empty(), aceita);
        QCOMPARE(w.width, 800u);
    }

    void absentAndMalformedAttributes()
    {
        Mundo w;
        w.energyceil = 1234;
        w.mutationintensity = 9;
        w.cicles = 50;
        // Absent settings keep the world's value, but a present one that is no whole number
        // becomes 0. A minus sign wraps, so -1 reads as 0xffffffff, and spaces around a number are
        // ignored. The size is absent here, so 800 by 600 are the defaults of a new Mundo.
        carregar(w, "<simulation cicles=\"12.5\" deaths=\"abc\" borns=\"-1\" grainenergy=\" 44 \"/>");
        QCOMPARE(w.energyceil, 1234u);
        QCOMPARE(w.mutationintensity, 9u);
        QCOMPARE(w.cicles, 0u);
        QCOMPARE(w.deaths, 0u);
        QCOMPARE(w.borns, 0xffffffffu);
        QCOMPARE(w.grainenergy, 44u);
        QCOMPARE(w.width, 800u);
        QCOMPARE(w.height, 600u);
    }

    // A side the tick cannot run with, or one beyond what single-precision positions can hold,
    // keeps the world's current side, as an absent size does.
    void sizes_data()
    {
        QTest::addColumn<QByteArray>("tamanho");
        QTest::addColumn<uint>("largura");
        QTest::addColumn<uint>("altura");
        QTest::newRow("usual") << QByteArray("1000;2000") << 1000u << 2000u;
        // The accepted sides run from 29 to 16777216, which is 2 to the 24th, the end of the range
        // where a float holds every whole number. Each side is judged alone, so "-800;600" keeps
        // the old width and takes the new height.
        QTest::newRow("smallest") << QByteArray("29;29") << 29u << 29u;
        QTest::newRow("zero") << QByteArray("0;0") << 3000u << 4000u;
        QTest::newRow("tiny") << QByteArray("28;10") << 3000u << 4000u;
        QTest::newRow("negative") << QByteArray("-800;600") << 3000u << 600u;
        QTest::newRow("largest") << QByteArray("16777216;16777217") << 16777216u << 4000u;
        QTest::newRow("one part") << QByteArray("1500") << 1500u << 4000u;
        QTest::newRow("text") << QByteArray("big;600") << 3000u << 600u;
    }
    void sizes()
    {
        QFETCH(QByteArray, tamanho);
        QFETCH(uint, largura);
        QFETCH(uint, altura);
        Mundo w;
        w.width = 3000;
        w.height = 4000;
        // The wall at x = 2900 shows which width the bounds used: 1500 allows it, since 2900 <
        // 3000, and 1000 does not, since 2900 > 2000. The cast to int keeps the comparison signed,
        // and even twice the largest side fits.
        carregar(w, "<simulation size=\"" + tamanho + "\"><wall geometry=\"2900;0;0;0\"/></simulation>");
        QCOMPARE(w.width, largura);
        QCOMPARE(w.height, altura);
        QCOMPARE(!w.walls.empty(), 2900 < 2 * int(largura));
    }

    void grainsFollowWallsReadBefore()
    {
        Mundo w;
        // The first grain comes before the wall and stays at y = 5. The same position after the
        // wall is moved out to y = 14, and "7" reads as (7, 0) and slides 14 along to x = 21. A
        // grain without a position still counts, hence 4.
        carregar(w, "<simulation><grain position=\"100;5\"/><wall geometry=\"0;0;200;0\"/>"
                    "<grain position=\"100;5\"/><grain position=\"7\"/><grain/></simulation>");
        QCOMPARE(w.graincount, 4u);
        auto g = w.grains.begin();
        QCOMPARE(g->y, 5.0f);
        ++g;
        QCOMPARE(g->x, 100.0f);
        QCOMPARE(g->y, 14.0f);
        ++g;
        QCOMPARE(g->x, 21.0f);  // (7, 0) lies on the wall and moves along it
        QCOMPARE(g->y, 0.0f);
    }

    void brokenFiles_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<int>("graos");  // -1: some of those in the file, not all
        QTest::addColumn<bool>("erro");
        QTest::newRow("empty") << QByteArray() << 0 << true;
        // What was read before the break stays in the world, so both whole grains count although
        // the load reports an error.
        QTest::newRow("truncated") << QByteArray("<simulation size=\"900;900\"><grain position=\"1;2\"/>"
                                                 "<grain position=\"3;4\"/><gra")
                                   << 2 << true;
        // The root name is matched with its case. Another root is well-formed XML, so it gives no
        // error and adds nothing.
        QTest::newRow("other root") << QByteArray("<Simulation><grain position=\"1;2\"/></Simulation>") << 0
                                    << false;
        QTest::newRow("undeclared entity") << QByteArray("<simulation><grain position=\"&x;\"/></simulation>")
                                           << 0 << true;
        QTest::newRow("declared entity")
            << QByteArray("<!DOCTYPE simulation [<!ENTITY p \"5;6\">]>"
                          "<simulation><grain position=\"&p;\"/></simulation>")
            << 1 << false;
        // Each level repeats the one below ten times: a0 has 10 letters, a1 has 100 and a9 would
        // have ten thousand million. The grain before the one that uses a9 must survive.
        QByteArray bomba = "<!DOCTYPE simulation [<!ENTITY a0 \"aaaaaaaaaa\">";
        for (int i = 1; i < 10; ++i) {
            bomba += "<!ENTITY a" + QByteArray::number(i) + " \"";
            for (int j = 0; j < 10; ++j)
                bomba += "&a" + QByteArray::number(i - 1) + ";";
            bomba += "\">";
        }
        QTest::newRow("entity bomb") << bomba + "]><simulation><grain/><grain cicles=\"&a9;\"/></simulation>"
                                     << 1 << true;
        // No single attribute is large here, 8,000 letters each, but 2,000 of them add up to 16
        // million. The limit therefore counts over the whole document and stops somewhere among
        // the grains.
        QByteArray largo = "<!DOCTYPE simulation [<!ENTITY a \"" + QByteArray(4000, 'a') + "\">]><simulation>";
        for (int i = 0; i < 2000; ++i)
            largo += "<grain x=\"&a;&a;\"/>";
        QTest::newRow("many expansions") << largo + "</simulation>" << -1 << true;
        // Entities and declarations whose expansion the parser would make in full before
        // anything could look at it: refused before it is made, keeping what came before.
        const QByteArray entidade = "<!DOCTYPE simulation [<!ENTITY a \"" + QByteArray(4000, 'a') + "\">]>";
        const QByteArray doisGraos = "<simulation><grain position=\"1;2\"/><grain/>";
        // 200,000 references of 4,000 letters would make 800 million characters in one value. The
        // grain holding them is not added, so 2 remain; in the next row the start tag is complete
        // before its text, so that grain counts and gives 3.
        QTest::newRow("entity in one attribute")
            << entidade + doisGraos + "<grain position=\"" + QByteArray("&a;").repeated(200000) + "\"/></simulation>"
            << 2 << true;
        QTest::newRow("entity in one text")
            << entidade + doisGraos + "<grain>" + QByteArray("&a;").repeated(200000) + "</grain></simulation>" << 3
            << true;
        // These expand inside the DOCTYPE, ahead of the root element, so no grain has been read
        // when the file is refused.
        QTest::newRow("parameter entities")
            << "<!DOCTYPE simulation [<!ENTITY % p \"<!-- " + QByteArray(4000, 'a') + " -->\">" +
                   QByteArray("%p;").repeated(20000) + "]>" + doisGraos + "</simulation>"
            << 0 << true;
        // Each of these references stands for a single character, so 140,000 of them must not trip
        // the limit on expansions.
        QTest::newRow("predefined entities and character references")
            << doisGraos + "<grain x=\"" + QByteArray("&amp;&lt;&gt;&quot;&apos;&#65;&#x42;").repeated(20000) + "\"/></simulation>"
            << 3 << false;
        // The parser compares every attribute of an element with every other.
        QByteArray atributos = doisGraos + "<grain";
        // Comparing each pair among 200,000 attributes would take about 20 thousand million
        // comparisons, so the element has to be refused before the parser completes it.
        for (int i = 0; i < 200000; ++i)
            atributos += " a" + QByteArray::number(i) + "=\"1\"";
        QTest::newRow("200,000 attributes") << atributos + "/></simulation>" << 2 << true;
        QByteArray padroes = "<!DOCTYPE simulation [<!ATTLIST grain";
        for (int i = 0; i < 20000; ++i)
            padroes += " a" + QByteArray::number(i) + " CDATA \"1\"";
        QTest::newRow("20,000 declared defaults") << padroes + ">]>" + doisGraos + "</simulation>" << 0 << true;
        // Guards against counting attributes by their equals signs alone: those inside a value or
        // in text must not make a plain file fail.
        QTest::newRow("an equals sign in values and text")
            << doisGraos + "<grain x=\"" + QByteArray(1000, '=') + "\"/>" + QByteArray(1000, '=') + "</simulation>" << 3
            << false;
        // The 200,000 elements are never closed, so the load must end with an error and without
        // exhausting the stack, keeping the grain ahead of them.
        QByteArray fundo = "<simulation><grain position=\"1;1\"/>";
        for (int i = 0; i < 200000; ++i)
            fundo += "<a>";
        QTest::newRow("deep") << fundo << 1 << true;
        QTest::newRow("two roots") << QByteArray("<simulation><grain/></simulation><simulation/>") << 1 << true;
    }
    void brokenFiles()
    {
        QFETCH(QByteArray, texto);
        QFETCH(int, graos);
        QFETCH(bool, erro);
        Mundo w;
        w.width = 3000;
        // The creature and the cycle count are there to be cleared: a load starts from an empty
        // world even when the text turns out broken, so nothing old mixes with what was read.
        w.insertBiota(criatura(5, 1.0f));
        w.cicles = 9;
        const QByteArray mensagem = carregar(w, texto);
        // The message is the same for every cause of refusal.
        QCOMPARE(mensagem, erro ? QByteArray("XML Parser error.\n") : QByteArray());
        if (graos < 0)
            QVERIFY(w.graincount > 0 && w.graincount < 2000);
        else
            QCOMPARE(w.graincount, uint(graos));
        QCOMPARE(w.biotcount, 0u);
        QVERIFY(w.biots.empty());
        QCOMPARE(w.cicles, 0u);
    }

    void oddCreatures()
    {
        Mundo w;
        carregar(w, "<simulation><biot/><biot headmass=\"-3\" energy=\"inf\"><segment mass=\"0\" length=\"-1\"/>"
                    "</biot><biot position=\"3e38;-3e38\" velocity=\"1e39;nan\"/></simulation>");
        QCOMPARE(w.biotcount, 3u);
        // The list is the reverse of the file, so the first entry is the last biot written. Its
        // velocity shows that a real too large for a float, such as 1e39, and nan both read as 0,
        // while 3e38 still fits and is kept.
        auto b = w.biots.begin();
        QCOMPARE(b->position.x, 3e38f);
        QCOMPARE(b->velocity.x, 0.0f);
        QCOMPARE(b->velocity.y, 0.0f);
        ++b;
        // Head mass, segment mass and segment length are raised to at least 1.
        QCOMPARE(b->headmass, 1);
        // Infinity is the bound: a threshold of 0 and a head mass of 1, a pass of mutation added
        // to each, and the lowest share, which keeps 99% of what a tick gives 99 ticks over.
        QCOMPARE(b->energy, tetoEnergia(0 + 1, 1 + 1, 99.0));
        QCOMPARE(b->segmentos[0].mass, 1);
        QCOMPARE(b->segmentos[0].length, 1);
        // Positions beyond the int range are written as its nearest limit instead of going through
        // an undefined conversion.
        QVERIFY(salvo(w).contains("position=\"2147483647;-2147483648\""));
    }

    // A world as a run leaves it is saved as it is. A creature on the point where 5,000 walls
    // meet is turned by each of them at every step: it spins at tens of thousands of radians a
    // step, and steering at that spin gives it hundreds of thousands of wens in one tick. The
    // save, what reading it gives and the checkpoint all keep that.
    void spinAmongWallsIsSavedAsItIs()
    {
        Mundo w;
        // Fixes the sequence of rand(), so that whatever is drawn from it repeats from run to run.
        std::srand(1);
        w.width = w.height = 400;
        Biota b;
        b.headmass = 100;
        b.reproductionthreshold = 100;
        b.energydistribution = 0.01f;
        b.colisionturnangle = -6.28f;
        b.position = Vetor(200.0f, 200.0f);
        b.energy = 50.0f;
        w.insertBiota(b);
        w.addGrain(Vetor(200.0f, 350.0f));  // in sight, out of reach
        // Both ends coincide, so each wall is a single point exactly under the creature.
        for (int i = 0; i < 5000; ++i)
            w.walls.push_front(Parede(Vetor(200.0f, 200.0f), Vetor(200.0f, 200.0f)));
        w.tick();
        // The creature starts with energy 50, below its threshold of 100, so a second one appears
        // only because the tick itself gave it enough to reproduce.
        QCOMPARE(w.biotcount, 2u);
        const Biota &girando = *std::next(w.biots.begin());  // the parent; its offspring is first
        QVERIFY2(girando.angularvelocity < -30000.0f, qPrintable(QString::number(girando.angularvelocity)));
        QVERIFY2(girando.energy > 200000.0f, qPrintable(QString::number(girando.energy)));

        const QByteArray texto = salvo(w);
        char estado[160];
        // The expected digits are formatted here with the file's four decimals, so a save that
        // capped or altered the value would not contain them.
        std::snprintf(estado, sizeof estado, "angularvelocity=\"%.4f\"", double(girando.angularvelocity));
        QVERIFY2(texto.contains(estado), estado);
        std::snprintf(estado, sizeof estado, "energy=\"%.4f\"", double(girando.energy));
        QVERIFY2(texto.contains(estado), estado);
        Mundo lido, relido;
        carregar(lido, texto);
        // The parent is second in the list and so last in the file, which is why the last match is
        // its own; 17 is the length of the searched text, quote included. Being read last also
        // puts it at the front of lido. strtod stops at the closing quote.
        const QByteArray escrito = texto.mid(texto.lastIndexOf("angularvelocity=\"") + 17);
        QCOMPARE(lido.biots.front().angularvelocity, float(std::strtod(escrito.constData(), nullptr)));
        carregar(relido, salvo(lido));  // a second reading puts the list back in its order
        QCOMPARE(salvo(relido), texto);

        const std::string c = checkpointDe(w, {});
        // fmemopen takes a pointer to non-const, but mode "rb" only reads. The stream uses the
        // string's own buffer, so c must outlive f.
        FILE *f = fmemopen(const_cast<char *>(c.data()), c.size(), "rb");
        Mundo retomado;
        Retomada::Plano plano;
        Retomada r;
        const bool aceito = r.ler(f, retomado, plano);
        // Closed before the check, because a failing QVERIFY2 returns from the function at once
        // and would leave the stream open.
        std::fclose(f);
        QVERIFY2(aceito, r.erro().c_str());
        // Unlike the text file, the checkpoint keeps the list order, so the parent is second here
        // too after a single reading.
        const Biota &continua = *std::next(retomado.biots.begin());
        QCOMPARE(continua.angularvelocity, girando.angularvelocity);
        QCOMPARE(continua.energy, girando.energy);
    }

    // Whatever a file holds, the world it gives can be stepped and saved again.
    void oddWorldsGoOnTicking_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::newRow("smallest world") << QByteArray("<simulation size=\"29;29\"><biot reproductionthreshold=\"200\" energydistribution=\"0.5\"/>"
                                                      "<biot headmass=\"40\" reproductionthreshold=\"200\" energydistribution=\"0.5\"/>"
                                                      "<grain position=\"14;14\"/></simulation>");
        QTest::newRow("zero size kept out") << QByteArray("<simulation size=\"0;0\" energyceil=\"0\" grainenergy=\"0\">"
                                                          "<biot/></simulation>");
        QTest::newRow("zero masses and lengths")
            << QByteArray("<simulation><biot headmass=\"0\" reproductionthreshold=\"-5\">"
                          "<segment mass=\"0\" length=\"0\" forces=\"1;1\"/><segment mass=\"-1\" length=\"-7\"/></biot>"
                          "<biot headmass=\"0\" position=\"1;1\"/></simulation>");
        // The wall ends one unit inside the limits of this width: above -16777216 and below
        // 33554432. The settings given as -1 wrap to the largest unsigned value.
        QTest::newRow("largest world, far and fast")
            << QByteArray("<simulation size=\"16777216;16777216\" energyceil=\"-1\" grainenergy=\"-1\" mutationprobability=\"-1\" "
                          "mutationintensity=\"-1\"><biot headmass=\"65535\" position=\"1e7;-1e7\" velocity=\"1e4;-1e4\" "
                          "energy=\"1e9\" reproductionthreshold=\"2147483647\" energydistribution=\"1\" "
                          "angularvelocity=\"100\" anglecicle=\"-100\"><segment mass=\"65535\" length=\"65535\" "
                          "forces=\"1e4;-1e4\" arcangle=\"100\" angle=\"-100\" angleposition=\"1e6\"/></biot>"
                          "<biot headmass=\"65535\" reproductionthreshold=\"-2147483648\"/><biot/>"
                          "<grain position=\"-1e6;2e7\"/><wall geometry=\"-16777215;0;33554431;0\"/></simulation>");
    }
    void oddWorldsGoOnTicking()
    {
        QFETCH(QByteArray, texto);
        Mundo w;
        carregar(w, texto);
        for (int i = 0; i < 200; ++i)
            w.tick();
        // Loading left the count at 0 and each tick adds one, so 200 shows that every step ran.
        // The closing tag then shows that the save reached its end.
        QCOMPARE(w.cicles, 200u);
        QVERIFY(salvo(w).endsWith("</simulation>\n"));
    }
};

// The class with Q_OBJECT lives in this source file, so its moc output has to be included here,
// after the class, for the program to link.
QTEST_MAIN(TesteSimulacao)
#include "tst_simulacao.moc"
