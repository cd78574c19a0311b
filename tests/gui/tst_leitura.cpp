/*
 * Feeds the same bytes to Mundo::load and Biota::abrir and to their counterparts in leituraDom,
 * and requires equal verdicts, root names and resulting objects. Inputs come from the corpus, from
 * edits of a saved file, from hand-made fragments and from a generated world; they all go through
 * comparar, which rewinds one FILE before each further reading and passes the results to the
 * diferenca overloads. Those return an empty string for equality, or words naming the first
 * mismatch found. A separate test holds formato::real and formato::inteiro against QString's own
 * conversions.
 */
#include "arquivo_texto.h"
#include "io/formato.h"
#include "leitura_dom.h"
#include "core/mundo.h"

#include <QDir>
#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <string>

// The one-pass readers against the document-tree readers they replace: the same world, the
// same creature and the same verdict for every file, also for files that break off or hold
// what no writer writes.
class TesteLeitura : public QObject {
    Q_OBJECT

    template <class T>
    static bool igual(const T &a, const T &b)
    {
        // Compares bits, not values: a NaN equals the same NaN, which == would deny, and 0 differs
        // from -0. T must have no padding or pointers, since their bytes would be compared too.
        return std::memcmp(&a, &b, sizeof a) == 0;
    }

    static QString diferenca(const Biota &a, const Biota &b)
    {
        // Equal sizes come first because the loop below indexes both creatures with one i. It also
        // takes angleposition by segment number, so each creature needs at least as many angles as
        // segments.
        if (a.segmentos.size() != b.segmentos.size() || a.angleposition.size() != b.angleposition.size())
            return "limbs";
        for (std::size_t i = 0; i < a.segmentos.size(); ++i) {
            const Segmento &s = a.segmentos[i];
            const Segmento &t = b.segmentos[i];
            if (!(igual(s.arcangle, t.arcangle) && s.length == t.length && s.mass == t.mass && igual(s.angle, t.angle) &&
                  igual(s.color, t.color) && igual(s.forces, t.forces) && igual(a.angleposition[i], b.angleposition[i])))
                return "limb " + QString::number(i);
        }
        if (!(igual(a.headcolor, b.headcolor) && a.headmass == b.headmass &&
              a.reproductionthreshold == b.reproductionthreshold && igual(a.energydistribution, b.energydistribution) &&
              igual(a.reproductionangle, b.reproductionangle) && igual(a.colisionturnangle, b.colisionturnangle) &&
              igual(a.position, b.position) && igual(a.velocity, b.velocity) &&
              igual(a.angularvelocity, b.angularvelocity) && igual(a.anglecicle, b.anglecicle) &&
              igual(a.energy, b.energy) && a.age == b.age && a.generation == b.generation &&
              a.offsprings == b.offsprings))
            return "genes or state";
        return {};
    }

    static QString diferenca(const Mundo &a, const Mundo &b)
    {
        if (!(a.biotcount == b.biotcount && a.graincount == b.graincount && a.cicles == b.cicles &&
              a.deaths == b.deaths && a.borns == b.borns && a.energyceil == b.energyceil &&
              a.grainenergy == b.grainenergy && a.mutationprobability == b.mutationprobability &&
              a.mutationintensity == b.mutationintensity && a.width == b.width && a.height == b.height &&
              a.nextid == b.nextid))
            return "counters or parameters";
        // The two lists are walked in step, so order counts: the same creatures in another order
        // are a difference. The test inside the loop catches b running out first, the one after it
        // catches b having more. Grains and walls below follow the same pattern.
        auto i = b.biots.begin();
        for (const Biota &x : a.biots) {
            if (i == b.biots.end())
                return "creatures";
            const QString d = diferenca(x, *i);
            // The id is checked here and not in the overload for creatures, so the lone creatures
            // of comparar are not held to equal ids. If only the id differs, the result is
            // "creature: " with nothing after it.
            if (!d.isEmpty() || x.id != i->id)
                return "creature: " + d;
            ++i;
        }
        if (i != b.biots.end())
            return "creatures";
        auto g = b.grains.begin();
        for (const Vetor &v : a.grains) {
            if (g == b.grains.end() || !igual(v, *g))
                return "grains";
            ++g;
        }
        auto p = b.walls.begin();
        for (const Parede &w : a.walls) {
            if (p == b.walls.end() || !igual(w.p1, p->p1) || !igual(w.p2, p->p2))
                return "walls";
            ++p;
        }
        return p == b.walls.end() ? QString() : QString("walls");
    }

    // Both readers over one text, as a simulation file and as a creature file.
    static void comparar(const QByteArray &texto)
    {
        Mundo fluxo, arvore;
        // Both worlds start from the same unusual values, so a field that one reader resets and
        // the other leaves alone shows up as a difference.
        fluxo.width = arvore.width = 3000;
        fluxo.mutationintensity = arvore.mutationintensity = 7;
        // The two names start out different on purpose: if neither reader wrote its root name, the
        // comparison below would fail.
        std::string raizFluxo = "x", raizArvore = "y";
        FILE *f = arquivoCom(texto);
        const bool lidoFluxo = fluxo.load(f, &raizFluxo);
        std::rewind(f);
        const bool lidoArvore = leituraDom::carregar(arvore, f, &raizArvore);
        QCOMPARE(lidoFluxo, lidoArvore);
        QCOMPARE(raizFluxo, raizArvore);
        // Compared even when both readers returned false, so what a broken file leaves behind in
        // the world must match as well.
        QCOMPARE(diferenca(fluxo, arvore), QString());

        // The same text is now read as a creature file, whatever its root is. Only the resulting
        // creatures are compared.
        Biota a, b;
        std::rewind(f);
        a.abrir(f);
        std::rewind(f);
        leituraDom::abrir(b, f);
        std::fclose(f);
        QCOMPARE(diferenca(a, b), QString());
    }

    // A saved world that holds every kind of element, creatures with and without limbs, and
    // grains and walls in the order a hand-made file may give them.
    static QByteArray mundoGrande(int criaturas)
    {
        Mundo w;
        std::srand(7);
        w.width = 2000;
        w.height = 1500;
        w.criarPopulacao(std::uint32_t(criaturas));
        int k = 0;
        for (Biota &b : w.biots) {
            b.velocity = Vetor(float(k % 7) - 3.25f, 0.5f);
            b.angularvelocity = 0.01f * float(k % 13);
            b.angleposition.assign(b.segmentos.size(), 0.125f * float(k % 50));
            // Creatures 0, 17, 34 and so on lose their limbs but keep the angles assigned above.
            // The counter moves on here, after its other uses in this pass.
            if (k++ % 17 == 0)
                b.segmentos.clear();
        }
        for (int i = 0; i < 3 * criaturas; ++i)
            w.addGrain(Vetor(float(std::rand() % 2000), float(std::rand() % 1500)));
        QByteArray texto = salvo(w);
        QByteArray paredes;
        for (int i = 0; i < criaturas / 10; ++i)
            paredes += "\t<wall geometry=\"" + QByteArray::number(std::rand() % 2000) + ";" +
                       QByteArray::number(std::rand() % 1500) + ";" + QByteArray::number(std::rand() % 2000) + ";" +
                       QByteArray::number(std::rand() % 1500) + "\"/>\n\t<grain position=\"" +
                       QByteArray::number(std::rand() % 2000) + ";" + QByteArray::number(std::rand() % 1500) + "\"/>\n";
        // The walls and extra grains alternate ahead of the first saved grain; 120 creatures give
        // 12 such pairs. Finding the place needs at least one grain in the saved text, which is
        // why grains are added before saving.
        texto.insert(texto.indexOf("\t<grain"), paredes);
        return texto;
    }

private slots:
    void sameAsTheDocumentTree_data()
    {
        QTest::addColumn<QByteArray>("texto");
        const QDir corpus(QStringLiteral(ZENTOKA_SOURCE "/tests/fuzz/corpus"));
        const QStringList nomes = corpus.entryList(QDir::Files);
        // A wrong path gives an empty list, and without this check the corpus would be skipped
        // unnoticed.
        QVERIFY(!nomes.isEmpty());
        for (const QString &n : nomes)
            QTest::newRow(qPrintable("corpus " + n)) << ler(corpus.filePath(n));

        const QByteArray escrito = ler(QStringLiteral(ZENTOKA_SOURCE "/tests/fuzz/corpus/simulacao-1.xml"));
        // replace() changes the array it is called on, so each row edits its own copy of escrito.
        QTest::newRow("written, with Windows line ends") << QByteArray(escrito).replace("\n", "\r\n");
        QTest::newRow("written, one line") << QByteArray(escrito).replace("\n", " ");
        // The creature's tag closes itself, so its limbs become its siblings and its later end tag
        // no longer matches anything open.
        QTest::newRow("written, a creature closed at once")
            << QByteArray(escrito).replace("\">\n\t\t<segment", "\"/>\n\t\t<segment");
        QTest::newRow("written, a value with a word") << QByteArray(escrito).replace("age=\"", "age=\"x");
        QTest::newRow("written, an attribute twice") << QByteArray(escrito).replace(" age=\"", " age=\"1\" age=\"");
        QTest::newRow("written, then more") << escrito + "<simulation/>";
        // Both fragments leave their element open; each row decides whether, and with what, it is
        // closed.
        const QByteArray simulacao = "<simulation size=\"900;700\"><grain position=\"1;2\"/>";
        const QByteArray biot = "<biot headmass=\"7\" energy=\"5\"><segment mass=\"2\" angleposition=\"1.5\"/>";
        QTest::newRow("creature breaking off in a limb") << simulacao + biot + "<segment mass=\"3\" len";
        QTest::newRow("creature breaking off after a limb") << simulacao + biot + "<segment mass=\"3\"/>";
        QTest::newRow("creature file breaking off") << biot + "<segment/><seg";
        QTest::newRow("creature file, more after it") << biot + "</biot><biot headmass=\"9\"/>";
        QTest::newRow("nested elements")
            << simulacao + "<grain><grain position=\"5;5\"/></grain>" + biot +
                   "<segment><segment mass=\"9\"/></segment><x><segment mass=\"8\"/></x><grain position=\"3;3\"/></biot>"
                   "<wall geometry=\"1;1;5;5\"><biot/></wall></simulation>";
        QTest::newRow("text, comments and instructions")
            << QByteArray("<?xml version=\"1.0\"?><!-- a --><simulation cicles=\"3\">text<?pi x?><!--b-->"
                          "<![CDATA[c]]><grain position=\" 4 ; 5 \"/>&amp;</simulation><!-- after -->");
        QTest::newRow("other root") << QByteArray("<Simulation><grain position=\"1;2\"/></Simulation>");
        QTest::newRow("creature as root") << biot + "</biot>";
        QTest::newRow("two roots") << simulacao + "</simulation><simulation/>";
        QTest::newRow("declared entity")
            << QByteArray("<!DOCTYPE simulation [<!ENTITY p \"5;6\">]><simulation><grain position=\"&p;\"/>"
                          "<biot headmass=\"&p;\"/></simulation>");
        // Each of the 3000 grains expands to 4000 characters, so a file of some 50 kB stands for
        // 12 million.
        QTest::newRow("entities far beyond the file")
            << "<!DOCTYPE simulation [<!ENTITY a \"" + QByteArray(4000, 'a') + "\">]>" + simulacao +
                   QByteArray("<grain x=\"&a;\"/>").repeated(3000) + "</simulation>";
        // The names a0 to a999 are all distinct, so the row tests the number of attributes and not
        // a repeated one.
        QByteArray atributos = simulacao + biot + "<segment";
        for (int i = 0; i < 1000; ++i)
            atributos += " a" + QByteArray::number(i) + "=\"1\"";
        QTest::newRow("too many attributes") << atributos + "/></biot></simulation>";
        QTest::newRow("too deep") << simulacao + biot + QByteArray("<x>").repeated(100);
        const QString dezesseis = QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + simulacao + biot +
                                                    "</biot></simulation>");
        // The two bytes in front are the little-endian byte order mark. utf16() gives units in the
        // machine's own order, so the row is proper UTF-16 only on a little-endian machine. Each
        // unit takes two bytes, hence size() * 2.
        QTest::newRow("UTF-16") << QByteArray("\xff\xfe", 2) +
                                       QByteArray(reinterpret_cast<const char *>(dezesseis.utf16()), dezesseis.size() * 2);
        // Mixes lists with too few, too many or empty parts with numbers at the edges: 3e38 still
        // fits a float, -1e39 does not, and -99999999999 is beyond a 32-bit integer.
        QTest::newRow("odd values")
            << QByteArray("<simulation size=\"29;x\" mutationintensity=\"-1\" cicles=\"12.5\"><biot headcolor=\"1;;3;4\" "
                          "position=\"3e38\" velocity=\";nan\" energy=\"inf\" reproductionthreshold=\"-99999999999\">"
                          "<segment forces=\"-1e39\" arcangle=\"-1000\" length=\"-5\" color=\"300\"/></biot>"
                          "<wall geometry=\"1;2;3\"/><wall geometry=\"-30;0;0;0;9\"/><grain/></simulation>");
    }

    void sameAsTheDocumentTree()
    {
        QFETCH(QByteArray, texto);
        comparar(texto);
    }

    // The numbers the writers make are read without the toolkit's conversions; they must read
    // exactly as the toolkit reads them, bit for bit.
    void numbersAsTheToolkitReadsThem()
    {
        // Signs, stray characters and limits: 16777217 is the first whole number a float cannot
        // hold, and 2147483647 and -2147483648 are the ends of a 32-bit int.
        QStringList textos = {"0", "-0", "-0.0000", "007", "1.5", "-.5", "5.", "1.2.3", "--1", "-", "", "+1",
                              "123456789", "-123456789", "1234567890", "2147483647", "-2147483648",
                              "0.1", "0.2", "0.3", "3.4028", "16777217", "16777217.0000", "999999999999999999",
                              "99999999999999999.9", "0.00000001", "0.000000001", "1e5", " 1", "1 ", "1;2"};
        std::srand(5);
        for (int i = 0; i < 20000; ++i) {
            QString t = std::rand() % 3 == 0 ? QStringLiteral("-") : QString();
            t += QString::number(std::rand() % 100000000);
            // Three in four get a fraction. The padding puts zeros in front and never cuts: 42 at
            // width 4 gives ".0042", while 1234 at width 1 stays ".1234".
            if (std::rand() % 4 != 0)
                t += '.' + QString::number(std::rand() % 10000).rightJustified(std::rand() % 6 + 1, '0');
            textos << t;
        }
        for (const QString &t : textos) {
            bool ok = false;
            const float qt = t.toFloat(&ok);
            // Text the toolkit refuses, or reads as infinite or NaN, must come out of
            // formato::real as 0.
            const float esperado = ok && std::isfinite(qt) ? qt : 0.0f;
            const float lido = formato::real(t);
            QVERIFY2(std::memcmp(&lido, &esperado, sizeof lido) == 0, qPrintable(t));
            const int qtInteiro = t.toInt(&ok, 10);
            // A refused text counts as 0 here too: toInt rejects "1.5", so formato::inteiro must
            // return 0 for it and not 1.
            QCOMPARE(formato::inteiro(t), ok ? qtInteiro : 0);
        }
    }

    // A big world whole, cut short at many places and with a byte spoilt at many places.
    void partsOfABigWorld()
    {
        const QByteArray texto = mundoGrande(120);
        comparar(texto);
        for (int i = 1; i < 60; ++i) {
            // The added i % 7 moves the cuts off the even sixtieths: with 60000 bytes, i = 10 cuts
            // at 10003. The text must be long enough for the last place, i = 59, to stay inside
            // it, because the byte there is overwritten below.
            const qsizetype corte = texto.size() * i / 60 + i % 7;
            comparar(texto.left(corte));
            QByteArray estragado = texto;
            // The literal has eight characters, so i % 8 never reaches its terminator; i = 10
            // writes a double quote.
            estragado[corte] = "<>\"&;=/x"[i % 8];
            comparar(estragado);
            // A failed QCOMPARE only returns from comparar, so the loop has to ask for the failure
            // itself to stop and report the place.
            if (QTest::currentTestFailed())
                QFAIL(qPrintable("at byte " + QString::number(corte)));
        }
    }
};

QTEST_MAIN(TesteLeitura)
#include "tst_leitura.moc"
