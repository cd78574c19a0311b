/*
 * Paints the world widget into images and compares single pixels with colours worked out
 * beforehand, next to direct checks of the coordinate mappings, the wheel and the scroll slots.
 * The usual path is a fresh widget, preparar for a known view, creatures or grains put into the
 * world, then grab, which paints before it returns. In that view a world point (x, y) lands on
 * pixel (x + 50, y + 30). Painting also changes the world, since it moves grains that lie beyond
 * the right or lower edge. The last two tests show the window and count paint events.
 */
#include "conta_pinturas.h"
#include "core/clades.h"
#include "view/legenda.h"
#include "view/mundoqt.h"
#include "roteiro_rand.h"
#include "vista_pequena.h"

#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// The colour around the world, and the one shared by grains and exhausted creatures. Pixels are
// compared exactly, so these must equal what the widget paints with.
const QColor fundo(200, 220, 255);
const QColor ciano(0, 255, 255);

void girar(MundoQT &w, int delta)
{
    // The vertical angle delta carries the step and the pixel delta stays empty. sendEvent
    // delivers the event before it returns, so the caller can read the new zoom straight away.
    QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&w, &e);
}

}  // namespace

// What the world view draws and how it maps the world onto the widget.
class TesteVista : public QObject {
    Q_OBJECT

    // The world's origin lies at pixel (50, 30).
    void preparar(MundoQT &w) { prepararVista(w, Vetor(50.0f, 20.0f)); }

private slots:
    void mappingsTruncateTowardZero_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<QPoint>("pixel");
        // 101 x 51 pixels: integer halves 50 and 25; zoom 0.5, center (0, 0).
        QTest::newRow("negative rounds up") << -105.0f << 0.0f << QPoint(-2, 25);
        // The sum is truncated, not the product: -47 * 0.5 + 25 = 1.5 gives 1, where cutting -23.5
        // to -23 first would give 2. In the row above, -52.5 + 50 = -2.5 gives -2, where rounding
        // down would give -3.
        QTest::newRow("positive rounds down") << 3.0f << -47.0f << QPoint(51, 1);
        QTest::newRow("centre") << 0.0f << 0.0f << QPoint(50, 25);
    }

    void mappingsTruncateTowardZero()
    {
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(QPoint, pixel);
        MundoQT w;
        w.resize(101, 51);
        w.zoom = 0.5f;
        w.center = Vetor();
        QCOMPARE(w.worldToScreen(Vetor(x, y)), pixel);
    }

    void lengthsAndScreenToWorld()
    {
        MundoQT w;
        w.resize(101, 51);
        w.zoom = 0.5f;
        w.center = Vetor(10.0f, 20.0f);
        // A length is scaled and cut toward zero, 3.5 to 3 and -3.5 to -3; the view's size and
        // centre play no part.
        QCOMPARE(w.worldToScreen(7.0f), 3);
        QCOMPARE(w.worldToScreen(-7.0f), -3);
        // Fractional halves: 50.5 and 25.5.
        const Vetor p = w.screenToWorld(Vetor(0.0f, 0.0f));
        // Half the width over the zoom is 50.5 / 0.5 = 101 world units, and half the height 25.5 /
        // 0.5 = 51. The other direction uses the whole halves 50 and 25, so for odd sizes the two
        // mappings are not exact inverses.
        QCOMPARE(p.x, 10.0f - 101.0f);
        QCOMPARE(p.y, 20.0f - 51.0f);
    }

    void absurdCoordinatesAreClamped()
    {
        MundoQT w;
        w.resize(100, 100);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // Converting a float beyond int's range is undefined in C++, so the values must be limited
        // before the cast. The test asks for more than a million in the right direction, not for
        // an exact limit.
        const QPoint p = w.worldToScreen(Vetor(1e30f, -std::numeric_limits<float>::infinity()));
        QVERIFY(p.x() > 1000000 && p.y() < -1000000);
        const QPoint q = w.worldToScreen(Vetor(nan, nan));
        // NaN has no side of its own; it must land at the negative end on both axes.
        QVERIFY(q.x() < -1000000 && q.y() < -1000000);
        QVERIFY(w.worldToScreen(std::numeric_limits<float>::max()) > 1000000);

        // A world read from a file may hold all of this; painting it must simply work.
        w.clear();
        // Qualified, because QWidget's width() and height() carry the same names. The value fits
        // an unsigned 32-bit integer but not a signed one.
        w.Mundo::width = 4000000000u;
        w.Mundo::height = 4000000000u;
        w.walls.push_front(Parede(Vetor(-1e30f, nan), Vetor(1e30f, 1e30f)));
        w.grains.push_back(Vetor(nan, -1e38f));
        // The list is filled directly, so the separate count has to be raised by hand.
        ++w.graincount;
        Biota b = criaturaSemMembros(Vetor(1e30f, nan), std::numeric_limits<int>::max());
        b.age = 10;
        w.insertBiota(b);
        w.insertBiota(criaturaSemMembros(Vetor(50.0f, 50.0f), std::numeric_limits<int>::max()));
        Biota enorme = criaturaSemMembros(Vetor(-3e9f, 3e9f), 10);
        // Energy over threshold is about 3.4e38 here, far past the ratio of 1 at which the outline
        // is already black.
        enorme.energy = std::numeric_limits<float>::max();
        enorme.reproductionthreshold = 1;
        enorme.age = 10;
        w.insertBiota(enorme);
        // New creatures go to the front of the list, so this selects the last one inserted,
        // enorme, whose rings lie around a point far outside the view.
        w.selectedbiot = &w.biots.front();
        QCOMPARE(w.grab().size(), QSize(100, 100));
    }

    void backgroundFrameAndGrain()
    {
        MundoQT w;
        preparar(w);
        w.grains.push_back(Vetor(100.0f, 40.0f));
        ++w.graincount;
        const QImage img = w.grab().toImage();
        QCOMPARE(img.pixelColor(20, 10), fundo);
        QCOMPARE(img.pixelColor(190, 10), fundo);
        // The frame pen is 17 pixels wide, centred on the world's edge at x = 50 and y = 30.
        QCOMPARE(img.pixelColor(50, 60), QColor(Qt::black));
        // Six pixels out from the edge is still frame, since half of 17 reaches about 8.
        QCOMPARE(img.pixelColor(44, 60), QColor(Qt::black));
        QCOMPARE(img.pixelColor(100, 30), QColor(Qt::black));
        QCOMPARE(img.pixelColor(100, 50), QColor(Qt::white));
        // The grain at world (100, 40): pixel (150, 70), radius 6, a black rim of width 2.
        QCOMPARE(img.pixelColor(150, 70), ciano);
        QCOMPARE(img.pixelColor(144, 70), QColor(Qt::black));
        QCOMPARE(img.pixelColor(140, 70), QColor(Qt::white));
    }

    void selectedGrainHasAThickerRim()
    {
        MundoQT w;
        preparar(w);
        w.grains.push_back(Vetor(100.0f, 40.0f));
        ++w.graincount;
        const QImage antes = w.grab().toImage();
        w.selectedgrain = &w.grains.back();
        const QImage depois = w.grab().toImage();
        // Counts the pure black pixels in the row through the grain's centre, where the rim is
        // crossed twice. Comparing totals avoids fixing an exact width for the selected rim.
        auto contarPreto = [](const QImage &img) {
            int n = 0;
            for (int x = 140; x < 160; ++x)
                n += img.pixelColor(x, 70) == QColor(Qt::black);
            return n;
        };
        QVERIFY(contarPreto(depois) > contarPreto(antes));
    }

    void creatureColours_data()
    {
        QTest::addColumn<float>("energy");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<int>("age");
        // contorno is the head's outline, preenchimento its fill and ponta the ball at the limb's
        // end.
        QTest::addColumn<QColor>("contorno");
        QTest::addColumn<QColor>("preenchimento");
        QTest::addColumn<QColor>("ponta");
        const QColor cabeca(200, 40, 90);
        const QColor membro(10, 120, 30);
        QTest::newRow("at threshold, grown: black") << 500.0f << 500 << 5 << QColor(Qt::black)
                                                    << cabeca << cabeca;
        // One less in age than the row above, and at the same energy the outline turns from black
        // to the head colour.
        QTest::newRow("age 4: head colour") << 500.0f << 500 << 4 << cabeca << cabeca << cabeca;
        // Half the threshold leaves half the cyan: 255 * (1 - 250 / 500) = 127.5, cut to 127.
        QTest::newRow("half way: shade 127") << 250.0f << 500 << 5 << QColor(0, 127, 127)
                                             << cabeca << cabeca;
        // Limb ends change later than the outline: at age 5 they still wear the head colour, at 6
        // their own.
        QTest::newRow("age 6: own limb colour") << 250.0f << 500 << 6 << QColor(0, 127, 127)
                                                << cabeca << membro;
        QTest::newRow("exhausted: cyan") << 1.0f << 500 << 9 << ciano << ciano << ciano;
        // No ratio can be formed with a threshold of 0. The outline must then be black, as for a
        // creature at its threshold, and likewise for a negative one.
        QTest::newRow("threshold 0: black") << 100.0f << 0 << 9 << QColor(Qt::black) << cabeca
                                            << membro;
        QTest::newRow("negative threshold: black") << 100.0f << -50 << 9 << QColor(Qt::black)
                                                   << cabeca << membro;
    }

    void creatureColours()
    {
        QFETCH(float, energy);
        QFETCH(int, threshold);
        QFETCH(int, age);
        QFETCH(QColor, contorno);
        QFETCH(QColor, preenchimento);
        QFETCH(QColor, ponta);
        MundoQT w;
        preparar(w);
        Biota b = criaturaSemMembros(Vetor(100.0f, 40.0f), 15);
        b.energy = energy;
        b.reproductionthreshold = threshold;
        b.age = static_cast<std::uint32_t>(age);
        // One limb straight up along the heading: its ball centred at world (100, 10).
        Segmento s;
        s.length = 10;
        s.mass = 5;
        s.color[0] = 10;
        s.color[1] = 120;
        s.color[2] = 30;
        b.segmentos.push_back(s);
        w.insertBiota(b);
        const QImage img = w.grab().toImage();
        // The head at pixel (150, 70), radius 15: scan the row from the white world inwards.
        int x = 120;
        // The bound at the head's centre ends the scan if nothing was drawn; x is then 150 and the
        // check below fails.
        while (x < 150 && img.pixelColor(x, 70) == QColor(Qt::white))
            ++x;
        // The left edge lies at 150 - 15 = 135, give or take one pixel for the outline.
        QVERIFY(x >= 134 && x <= 136);
        QCOMPARE(img.pixelColor(x, 70), contorno);
        QCOMPARE(img.pixelColor(142, 70), preenchimento);
        QCOMPARE(img.pixelColor(150, 40), ponta);
    }

    // Another mode fills the head and the limb ends alike; the outline, the young's outline in
    // its head colour and the exhausted's cyan stay as the genome's colours draw them.
    void creatureColoursByMode_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<float>("energy");
        QTest::addColumn<int>("age");
        QTest::addColumn<QColor>("contorno");
        QTest::addColumn<bool>("exausto");
        const QColor cabeca(200, 40, 90);
        // The mode with the genome's colours is left out: creatureColours, which sets no mode,
        // covers it.
        for (const ModoCor m : {ModoCor::Clade, ModoCor::Energia, ModoCor::Membros, ModoCor::Idade}) {
            const QByteArray nome = ModosCor::nome(m);
            QTest::newRow(nome + ", grown") << int(m) << 250.0f << 6 << QColor(0, 127, 127) << false;
            QTest::newRow(nome + ", age 4") << int(m) << 500.0f << 4 << cabeca << false;
            QTest::newRow(nome + ", exhausted") << int(m) << 1.0f << 9 << ciano << true;
        }
    }

    void creatureColoursByMode()
    {
        QFETCH(int, modo);
        QFETCH(float, energy);
        QFETCH(int, age);
        QFETCH(QColor, contorno);
        QFETCH(bool, exausto);
        MundoQT w;
        preparar(w);
        // The sole creature holds both the least and the greatest value, so (value - least) /
        // (greatest - least) would be 0 / 0. The expected place on the gradient is therefore 0.5.
        w.escolherModoCor(static_cast<ModoCor>(modo));
        Biota b = criaturaSemMembros(Vetor(100.0f, 40.0f), 15);
        // The threshold stays as criaturaSemMembros sets it; the expected shade of 127 at energy
        // 250 relies on that being 500.
        b.energy = energy;
        b.age = static_cast<std::uint32_t>(age);
        Segmento s;
        s.length = 10;
        s.mass = 5;
        // A limb colour unlike the head's, which would show at the limb's end if the mode did not
        // replace it.
        s.color[0] = 10;
        s.color[1] = 120;
        s.color[2] = 30;
        b.segmentos.push_back(s);
        w.insertBiota(b);
        // One creature alone: its clade's colour, or the middle of the gradient.
        const QColor cor =
            exausto ? ciano
            : static_cast<ModoCor>(modo) == ModoCor::Clade
                ? QColor(CoresClade::cor(Clades(w.filogenia, CoresClade::quantas).corDe(w.biots.front().id)))
                : QColor(corDoGradiente(0.5));
        const QImage img = w.grab().toImage();
        int x = 120;
        while (x < 150 && img.pixelColor(x, 70) == QColor(Qt::white))
            ++x;
        QCOMPARE(img.pixelColor(x, 70), contorno);
        QCOMPARE(img.pixelColor(142, 70), cor);
        QCOMPARE(img.pixelColor(150, 40), cor);
    }

    // A gradient runs from the least to the greatest value among the living, which the legend
    // gives.
    void gradientSpansTheLiving()
    {
        MundoQT w;
        preparar(w);
        w.escolherModoCor(ModoCor::Energia);
        // 200 lies (200 - 100) / (400 - 100) = 1/3 of the way along, hence the middle creature's
        // expected colour.
        const float energias[] = {100.0f, 200.0f, 400.0f};
        for (int i = 0; i < 3; ++i) {
            Biota b = criaturaSemMembros(Vetor(20.0f + 40.0f * i, 40.0f), 8);
            b.energy = energias[i];
            b.age = 9;
            w.insertBiota(b);
        }
        const QImage img = w.grab().toImage();
        // Heads at pixels (70 + 40 i, 70); a point of each fill below its centre.
        QCOMPARE(img.pixelColor(66, 73), QColor(corDoGradiente(0.0)));
        // The sample is 4 left of the centre and 3 below it, a distance of 5 and so within the
        // radius of 8.
        QCOMPARE(img.pixelColor(106, 73), QColor(corDoGradiente(1.0 / 3.0)));
        QCOMPARE(img.pixelColor(146, 73), QColor(corDoGradiente(1.0)));
        // Asked for after the grab, so the legend must agree with the gradient just painted.
        const Legenda l = Legenda::de(w.aparenciaPintada());
        QVERIFY(l.gradiente);
        QCOMPARE(l.menor, QStringLiteral("100"));
        QCOMPARE(l.maior, QStringLiteral("400"));
    }

    // Eleven lone roots: the nine oldest take the nine colours, the other two are the rest.
    void cladesBeyondThePaletteAreTheRest()
    {
        MundoQT w;
        preparar(w);
        // The creatures stand at 100, 300 and so on up to 2100, so world and widget are both
        // widened. With the centre at 1100 in a width of 2200, and at 50 in a height of 100, world
        // and pixel coordinates coincide.
        w.Mundo::width = 4000;
        w.resize(2200, 100);
        w.center = Vetor(1100.0f, 50.0f);
        w.escolherModoCor(ModoCor::Clade);
        for (int i = 0; i < 11; ++i) {
            Biota b = criaturaSemMembros(Vetor(100.0f + 200.0f * i, 50.0f), 8);
            // All eleven share age and birth cycle, so the order of insertion decides which nine
            // count as the oldest.
            b.age = 9;
            w.insertBiota(b);
        }
        const QImage img = w.grab().toImage();
        QSet<QRgb> cores;
        for (int i = 0; i < 11; ++i) {
            const QRgb c = img.pixel(100 + 200 * i - 4, 53);
            if (i < 9) {
                QVERIFY(c != CoresClade::resto());
                cores.insert(c);
            } else {
                QCOMPARE(c, CoresClade::resto());
            }
        }
        // A set drops duplicates, so nine entries mean that no two of these clades share a colour.
        QCOMPARE(cores.size(), 9);
        const Legenda l = Legenda::de(w.aparenciaPintada());
        // Nine clades and a closing row for the rest, which gathers creatures 9 and 10.
        QCOMPARE(int(l.linhas.size()), 10);
        QCOMPARE(l.linhas.back().cor, CoresClade::resto());
        QCOMPARE(l.linhas.back().texto, QStringLiteral("The rest: 2 living"));
        QCOMPARE(l.linhas.front().texto, QStringLiteral("0, born at cycle 0: 1 living"));
    }

    // Lit up, the living descendants of an ancestor wear a ring of radius 2 h + 10; the
    // ancestor itself and an unrelated creature do not.
    void litRelativesAreRinged()
    {
        MundoQT w;
        preparar(w);
        w.resize(400, 100);
        // World x now lands on pixel x - 150 + 200 = x + 50, and y stays as it is.
        w.center = Vetor(150.0f, 50.0f);
        w.insertBiota(criaturaSemMembros(Vetor(40.0f, 50.0f), 3));    // 0, the ancestor
        w.insertBiota(criaturaSemMembros(Vetor(280.0f, 50.0f), 3));   // 1, unrelated
        // Insertion puts the newest first, so the second entry is creature 0, the ancestor.
        Biota &pai = *std::next(w.biots.begin());
        w.nascer(criaturaSemMembros(Vetor(120.0f, 50.0f), 3), pai);   // 2
        // Creature 2 is now at the front, which makes 3 its child and so a grandchild of 0.
        w.nascer(criaturaSemMembros(Vetor(200.0f, 50.0f), 3), w.biots.front());  // 3, a grandchild
        const QColor magenta(255, 0, 255);
        // With h = 3 the ring's radius is 2 * 3 + 10 = 16. The probe is its leftmost point: for
        // the creature at x = 120, pixel 154.
        const auto anel = [&](const QImage &img, float x) {
            return img.pixelColor(static_cast<int>(x) + 50 - 16, 50) == magenta;
        };
        QImage img = w.grab().toImage();
        for (const float x : {40.0f, 120.0f, 200.0f, 280.0f})
            QVERIFY(!anel(img, x));
        w.acenderParentes(0);
        img = w.grab().toImage();
        QVERIFY(!anel(img, 40.0f));
        QVERIFY(anel(img, 120.0f));
        QVERIFY(anel(img, 200.0f));
        QVERIFY(!anel(img, 280.0f));
        // The ids come in ascending order and leave out the ancestor.
        QCOMPARE(w.acesos(), (std::vector<std::uint64_t>{2, 3}));
        w.apagarParentes();
        img = w.grab().toImage();
        QVERIFY(!anel(img, 120.0f));
    }

    void selectionRingsAreDrawn()
    {
        MundoQT w;
        preparar(w);
        // The small head keeps the outer ring inside the picture: with h = 10 its radius of 160
        // would reach past the left border, 150 pixels away.
        w.insertBiota(criaturaSemMembros(Vetor(100.0f, 40.0f), 2));
        w.selectedbiot = &w.biots.front();
        const QImage img = w.grab().toImage();
        // Green ring of radius h + 10 = 12, yellow of radius 16 h = 32, around pixel (150, 70).
        QCOMPARE(img.pixelColor(150 - 12, 70), QColor(0, 255, 0));
        QCOMPARE(img.pixelColor(150 - 32, 70), QColor(255, 255, 0));
    }

    void grainsOutsideTheWorldAreMoved_data()
    {
        QTest::addColumn<uint>("largura");
        QTest::addColumn<uint>("altura");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<float>("novoX");
        QTest::addColumn<float>("novoY");
        // Draws 1007 then 1009: y = 1007 mod height first, then x = 1009 mod width.
        QTest::newRow("on the right edge stays") << 400u << 300u << 400.0f << 10.0f << 400.0f
                                                 << 10.0f;
        // The edge itself still belongs to the world: 400 stays, 400.5 moves. The new place is
        // 1009 mod 400 = 209 and 1007 mod 300 = 107.
        QTest::newRow("just beyond it moves") << 400u << 300u << 400.5f << 10.0f << 209.0f
                                              << 107.0f;
        QTest::newRow("below moves") << 400u << 300u << 5.0f << 301.0f << 209.0f << 107.0f;
        // The right and lower edges alone count; a grain left of the world or above it keeps its
        // place.
        QTest::newRow("negative stays") << 400u << 300u << -30.0f << -40.0f << -30.0f
                                        << -40.0f;
        // A remainder by 0 is undefined in C++, so a side of 0 must give 0 without dividing.
        QTest::newRow("world of size 0") << 0u << 0u << 5.0f << 5.0f << 0.0f << 0.0f;
    }

    void grainsOutsideTheWorldAreMoved()
    {
        QFETCH(uint, largura);
        QFETCH(uint, altura);
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(float, novoX);
        QFETCH(float, novoY);
        MundoQT w;
        preparar(w);
        w.Mundo::width = largura;
        w.Mundo::height = altura;
        w.grains.push_back(Vetor(x, y));
        ++w.graincount;
        // The scripted draws are set last, so that nothing in the set-up uses them up before the
        // painting does.
        roteiro::tocar({1007, 1009});
        w.grab();
        QCOMPARE(w.grains.front().x, novoX);
        QCOMPARE(w.grains.front().y, novoY);
    }

    void wheelZoomLimits_data()
    {
        QTest::addColumn<float>("antes");
        QTest::addColumn<int>("delta");
        QTest::addColumn<float>("depois");
        QTest::newRow("out at 0.1 stops") << 0.1f << 120 << 0.1f;
        // The limit is tested before the step, not after it: 0.1001 * 0.9 - 0.001 = 0.0891 ends
        // below 0.1, and the next row shows that no further step follows. Upward, 3.999 passes 4
        // in the same way and ends near 4.4.
        QTest::newRow("out from 0.1001") << 0.1001f << 120 << 0.1001f * 0.9f - 0.001f;
        QTest::newRow("out below 0.1 stops") << 0.0891f << 120 << 0.0891f;
        QTest::newRow("in from 3.999") << 3.999f << -120 << 3.999f * 1.1f + 0.001f;
        QTest::newRow("in above 4 stops") << 4.4f << -120 << 4.4f;
        QTest::newRow("in at 4 stops") << 4.0f << -120 << 4.0f;
        QTest::newRow("no delta") << 0.5f << 0 << 0.5f;
    }

    void wheelZoomLimits()
    {
        QFETCH(float, antes);
        QFETCH(int, delta);
        QFETCH(float, depois);
        MundoQT w;
        w.zoom = antes;
        const Vetor centro = w.center;
        girar(w, delta);
        QCOMPARE(w.zoom, depois);
        // Zooming leaves the centre alone, although the pointer is at (10, 10).
        QCOMPARE(w.center.x, centro.x);
    }

    void repaintsAtOnceOnlyWhilePaused_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("pinturas");
        // One repaint for the wheel and one for each of the two scroll slots.
        QTest::newRow("paused") << false << 3;
        QTest::newRow("running") << true << 0;
    }

    void repaintsAtOnceOnlyWhilePaused()
    {
        QFETCH(bool, running);
        QFETCH(int, pinturas);
        MundoQT w;
        preparar(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Showing the window queues paints of its own. They are worked off here, before the filter
        // starts counting.
        QCoreApplication::processEvents();
        ContaPinturas contador;
        w.installEventFilter(&contador);
        w.running = running;
        girar(w, -120);
        w.offsetxChanged(12);
        w.offsetyChanged(34);
        // The event loop has not run since the filter was installed, so a paint merely scheduled
        // for later is not counted. The centre must change in both rows.
        QCOMPARE(contador.pinturas, pinturas);
        QCOMPARE(w.center.x, 12.0f);
        QCOMPARE(w.center.y, 34.0f);
    }

    // A finder whose creature is already in the centre moves no scroll bar, and the ring must
    // still appear at once while paused.
    void pausedFinderDrawsTheRingAtOnce_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("pinturas");
        QTest::newRow("paused") << false << 1;
        QTest::newRow("running") << true << 0;
    }

    void pausedFinderDrawsTheRingAtOnce()
    {
        QFETCH(bool, running);
        QFETCH(int, pinturas);
        MundoQT w;
        preparar(w);
        w.insertBiota(criaturaSemMembros(w.center, 10));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        // Taken before the filter goes in, because grab sends a paint event too. For the same
        // reason the filter comes off before the last grab.
        const QImage antes = w.grab().toImage();
        ContaPinturas contador;
        w.installEventFilter(&contador);
        w.running = running;
        w.maisVelho();
        QCOMPARE(w.selectedbiot, &w.biots.front());
        QCOMPARE(contador.pinturas, pinturas);
        w.removeEventFilter(&contador);
        // In both rows the next painting shows the ring, also when the finder itself did not
        // repaint.
        QVERIFY(w.grab().toImage() != antes);  // the ring
    }
};

QTEST_MAIN(TesteVista)
#include "tst_vista.moc"
