#include "arquivo_texto.h"
#include "view/mundoqt.h"
#include "core/parametros.h"
#include "pintura_referencia.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <limits>

namespace {

enum Extra {
    Nada = 0,
    Selecao = 1,      // a selected biot and a selected grain
    Bizarros = 2,     // creatures and grains at absurd and non-finite places, huge heads
    Estados = 4,      // exhausted creatures, ages 4 to 6, odd thresholds and colours, odd limbs
    Paredes = 8,      // a few walls
    ForaDoMundo = 16, // grains beyond the world's right and bottom edges
    Seguir = 32,      // the view centred on the selected creature, as tracking leaves it
    Beiras = 64       // walls just outside and just inside the edges of a 640 x 480 view at zoom 1
};

// Gives 0 to n - 1. n must be positive, since it is the divisor.
int sorteio(int n)
{
    return std::rand() % n;
}

float coordenada(int n)
{
    return static_cast<float>(sorteio(n * 10)) / 10.0f;
}

// A world of the default size with n random grown creatures, built the same way from the same
// seed each time, so that two widgets hold the same world.
void montar(MundoQT &w, int n, int extras)
{
    std::srand(4242);
    Parametros::primeiroInicio().aplicar(w);
    w.clear();
    if (extras & Paredes) {
        for (int i = 0; i < 12; ++i)
            w.walls.push_front(Parede(Vetor(coordenada(8192), coordenada(6144)),
                                      Vetor(coordenada(8192), coordenada(6144))));
        w.walls.push_front(Parede(Vetor(4000.0f, 3000.0f), Vetor(4000.0f, 3000.0f)));
    }
    if (extras & Beiras) {
        // The view of 640 x 480 at zoom 1 around the middle spans 3776 to 4416 and 2832 to 3312;
        // a wall's ends and pen reach some 25 units past its line.
        for (const float d : {18.0f, 22.0f, 23.5f, 24.0f, 24.5f, 25.0f, 26.0f, 28.0f, 33.0f}) {
            w.walls.push_front(Parede(Vetor(3900.0f, 2832.0f - d), Vetor(4200.0f + d, 2832.0f - d)));
            w.walls.push_front(Parede(Vetor(3800.0f + d, 3312.0f + d), Vetor(4300.0f, 3312.0f + d)));
            w.walls.push_front(Parede(Vetor(3776.0f - d, 2900.0f), Vetor(3776.0f - d, 3000.0f + d)));
            w.walls.push_front(Parede(Vetor(4416.0f + d, 2950.0f - d), Vetor(4416.0f + d, 3100.0f)));
            w.walls.push_front(Parede(Vetor(3776.0f - d, 2832.0f - d), Vetor(3776.0f - d, 2832.0f - d)));
        }
    }
    for (int i = 0; i < 300; ++i)
        w.grains.push_back(Vetor(coordenada(8192), coordenada(6144)));
    if (extras & ForaDoMundo) {
        w.grains.push_back(Vetor(8192.5f, 100.0f));
        w.grains.push_back(Vetor(100.0f, 7000.0f));
        w.grains.push_back(Vetor(8192.0f, 6144.0f));
        w.grains.push_back(Vetor(-50.0f, -50.0f));
        w.grains.push_back(Vetor(std::numeric_limits<float>::infinity(), 10.0f));
    }
    for (int i = 0; i < n; ++i) {
        Biota b(&w);
        b.age = 10;
        b.energy = static_cast<float>(sorteio(300));
        if (extras & Estados) {
            b.age = static_cast<std::uint32_t>(sorteio(8));
            switch (sorteio(12)) {
            case 0:
                b.energy = 1.0f;
                break;
            case 1:
                b.energy = -5.0f;
                break;
            case 2:
                b.reproductionthreshold = 0;
                break;
            case 3:
                b.reproductionthreshold = -40;
                break;
            case 4:
                b.energy = static_cast<float>(b.reproductionthreshold);
                break;
            case 5:
                b.headcolor[0] = -20;
                b.headcolor[2] = 900;
                break;
            case 6:
                b.segmentos.clear();
                b.angleposition.clear();
                break;
            case 7:
                if (!b.segmentos.empty()) {
                    b.segmentos.front().mass = 0;
                    b.segmentos.back().mass = -7;
                    b.segmentos.back().color[1] = 300;
                }
                break;
            case 8:
                b.angleposition.resize(b.angleposition.size() / 2);
                break;
            case 9:
                b.headmass = 1;
                break;
            default:
                break;
            }
        }
        w.insertBiota(b);
    }
    for (Biota &b : w.biots)
        for (float &fase : b.angleposition)
            fase = static_cast<float>(sorteio(628)) / 100.0f;
    if (extras & Bizarros) {
        const float inf = std::numeric_limits<float>::infinity();
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const Vetor lugares[] = {Vetor(1e30f, 3000.0f), Vetor(-1e30f, -1e30f),
                                 Vetor(nan, 3000.0f), Vetor(4000.0f, inf),
                                 Vetor(-inf, 2000.0f), Vetor(4100.0f, 3100.0f)};
        for (const Vetor &p : lugares) {
            Biota b(&w);
            b.age = 9;
            b.position = p;
            w.insertBiota(b);
        }
        Biota enorme(&w);
        enorme.headmass = 5000;
        enorme.position = Vetor(4096.0f, 3072.0f);
        enorme.age = 6;
        w.insertBiota(enorme);
        Biota imensa(&w);
        imensa.headmass = 1000000;
        imensa.position = Vetor(100.0f, 200.0f);
        w.insertBiota(imensa);
        w.grains.push_back(Vetor(nan, nan));
        w.grains.push_back(Vetor(-1e30f, 1e30f));
    }
    if (extras & Selecao) {
        auto b = w.biots.begin();
        std::advance(b, static_cast<long>(n / 3));
        w.selectedbiot = &*b;
        auto g = w.grains.begin();
        std::advance(g, 17);
        w.selectedgrain = &*g;
    }
    w.graincount = static_cast<std::uint32_t>(w.grains.size());
}

// What one paint leaves behind. proximoRand is the first std::rand() value after it, which gives
// away a paint that draws more or fewer random numbers than the other.
struct Pintura {
    QImage imagem;
    int proximoRand;
    ListaGraos graos;
};

// The world view's own paint, or the plain one when `simples`, each drawn by a widget.
Pintura pintar(bool simples, QSize tamanho, int n, int extras, float zoom, QPointF centro,
               const QRegion &regiao)
{
    MundoQT w;
    w.resize(tamanho);
    montar(w, n, extras);
    w.zoom = zoom;
    w.center = Vetor(static_cast<float>(centro.x()), static_cast<float>(centro.y()));
    if (extras & Seguir)
        w.center = w.selectedbiot->position;
    VistaReferencia referencia(w);
    referencia.resize(tamanho);
    referencia.zoom = w.zoom;
    referencia.center = w.center;
    QWidget &vista = simples ? static_cast<QWidget &>(referencia) : w;
    QImage imagem(tamanho, QImage::Format_RGB32);
    imagem.fill(Qt::magenta);
    std::srand(99);
    if (regiao.isEmpty())
        vista.render(&imagem);
    else
        vista.render(&imagem, QPoint(), regiao);
    return {imagem, std::rand(), w.grains};
}

// Compares bytes and not values, because NaN never equals NaN and montar can put a grain at (NaN,
// NaN). Checking the sizes first keeps j from running past the end of b.
bool mesmosGraos(const ListaGraos &a, const ListaGraos &b)
{
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (std::memcmp(&*i, &*j, sizeof(Vetor)) != 0)
            return false;
    return true;
}

// Creatures heading at angles of a million radians (a world read from a file may hold them),
// where the float nearest a limb's angle lies up to 0.03 from it: painted with the given maths
// by the world view or by the plain paint.
QImage pintarGiros(Matematica maths, bool simples)
{
    MundoQT w;
    const QSize tamanho(800, 800);
    w.resize(tamanho);
    std::srand(5151);
    Parametros::primeiroInicio().aplicar(w);
    w.clear();
    for (int i = 0; i < 200; ++i) {
        Biota b(&w);
        b.age = 10;
        b.energy = static_cast<float>(sorteio(300));
        b.position = Vetor(coordenada(1600), coordenada(1600));
        b.anglecicle = 1.0e6f + static_cast<float>(sorteio(628)) / 10.0f;
        w.insertBiota(b);
    }
    for (Biota &b : w.biots)
        for (float &fase : b.angleposition)
            fase = static_cast<float>(sorteio(628)) / 100.0f;
    w.maths = maths;
    w.zoom = 0.5f;
    w.center = Vetor(800.0f, 800.0f);
    VistaReferencia referencia(w);
    referencia.resize(tamanho);
    referencia.zoom = w.zoom;
    referencia.center = w.center;
    QImage imagem(tamanho, QImage::Format_RGB32);
    if (simples)
        referencia.render(&imagem);
    else
        w.render(&imagem);
    return imagem;
}

int pixelsDiferentes(const QImage &a, const QImage &b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

}  // namespace

// The world view's fast paint draws exactly the pixels of the plain one.
class TestePintura : public QObject {
    Q_OBJECT

private slots:
    void fastPaintMatchesPlain_data()
    {
        QTest::addColumn<QSize>("tamanho");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("extras");
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QPointF>("centro");
        QTest::addColumn<QRegion>("regiao");
        const QSize janela(1280, 900);
        const QPointF meio(4096.0, 3072.0);
        const int tudo = Selecao | Bizarros | Estados | Paredes | ForaDoMundo;
        QTest::newRow("crowded, whole world") << janela << 4000 << tudo << 1280.0f / 8192.0f
                                              << meio << QRegion();
        QTest::newRow("crowded, starting zoom") << janela << 4000 << tudo << 0.5f << meio
                                                << QRegion();
        QTest::newRow("zoom 0.1") << janela << 3000 << tudo << 0.1f << meio << QRegion();
        QTest::newRow("zoom 0.0891") << janela << 3000 << tudo << 0.0891f << meio << QRegion();
        QTest::newRow("zoom 1, pen 2") << QSize(640, 480) << 3000 << tudo << 1.0f << meio
                                       << QRegion();
        QTest::newRow("zoom 2.2") << QSize(640, 480) << 3000 << tudo << 2.2f << meio << QRegion();
        QTest::newRow("zoom 3.99") << QSize(640, 480) << 3000 << tudo << 3.99f << meio
                                   << QRegion();
        QTest::newRow("zoom 4.4") << QSize(640, 480) << 3000 << tudo << 4.4f << meio << QRegion();
        QTest::newRow("plain states, no extras") << janela << 2000 << int(Nada) << 0.5f << meio
                                                 << QRegion();
        QTest::newRow("selection only, whole world")
            << janela << 2000 << int(Selecao) << 1280.0f / 8192.0f << meio << QRegion();
        QTest::newRow("world corner") << QSize(400, 300) << 3000 << tudo << 0.7f
                                      << QPointF(30.0, 20.0) << QRegion();
        QTest::newRow("part of the widget") << janela << 4000 << tudo << 0.5f << meio
                                            << QRegion(300, 200, 411, 257);
        QTest::newRow("part, whole world") << janela << 4000 << tudo << 1280.0f / 8192.0f
                                           << meio << QRegion(13, 700, 900, 150);
        QTest::newRow("two parts, starting zoom")
            << janela << 4000 << tudo << 0.5f << meio
            << (QRegion(100, 100, 500, 300) + QRegion(450, 350, 600, 400));
        const QSize pequena(640, 480);
        QTest::newRow("walls at the edges, zoom 1") << pequena << 500 << (Paredes | Beiras) << 1.0f
                                                    << meio << QRegion();
        QTest::newRow("walls at the edges, zoom 0.95") << pequena << 500 << (Paredes | Beiras)
                                                       << 0.95f << meio << QRegion();
        QTest::newRow("walls at the edges, zoom 1.1") << pequena << 500 << int(Beiras) << 1.1f
                                                      << meio << QRegion();
        QTest::newRow("walls at the edges, part of the widget")
            << pequena << 500 << (Paredes | Beiras) << 1.0f << meio << QRegion(25, 24, 590, 431);
        QTest::newRow("panned to the right edge") << janela << 3000 << tudo << 0.5f
                                                  << QPointF(8192.0, 3072.0) << QRegion();
        QTest::newRow("panned to the bottom left, zoom 2.2")
            << pequena << 3000 << tudo << 2.2f << QPointF(0.0, 6144.0) << QRegion();
        QTest::newRow("following a creature, zoom 3.99")
            << pequena << 3000 << (tudo | Seguir) << 3.99f << meio << QRegion();
        QTest::newRow("following a creature, whole world")
            << janela << 3000 << (tudo | Seguir) << 1280.0f / 8192.0f << meio << QRegion();
        QTest::newRow("two parts, whole world")
            << janela << 4000 << tudo << 1280.0f / 8192.0f << meio
            << (QRegion(0, 0, 640, 450) + QRegion(641, 451, 639, 449));
    }

    void fastPaintMatchesPlain()
    {
        QFETCH(QSize, tamanho);
        QFETCH(int, n);
        QFETCH(int, extras);
        QFETCH(float, zoom);
        QFETCH(QPointF, centro);
        QFETCH(QRegion, regiao);
        const Pintura simples = pintar(true, tamanho, n, extras, zoom, centro, regiao);
        const Pintura rapida = pintar(false, tamanho, n, extras, zoom, centro, regiao);
        QCOMPARE(rapida.imagem.size(), simples.imagem.size());
        for (int y = 0; y < simples.imagem.height(); ++y) {
            // Whole rows are compared first, and only a differing row is searched for the pixel to
            // report. A difference in the unused fourth byte of RGB32 alone is no failure, since
            // pixel() does not return it.
            if (std::memcmp(simples.imagem.constScanLine(y), rapida.imagem.constScanLine(y),
                            static_cast<size_t>(simples.imagem.bytesPerLine())) == 0)
                continue;
            for (int x = 0; x < simples.imagem.width(); ++x) {
                if (simples.imagem.pixel(x, y) != rapida.imagem.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2): plain %3, fast %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(simples.imagem.pixel(x, y), 8, 16)
                                         .arg(rapida.imagem.pixel(x, y), 8, 16)));
            }
        }
        // Both paints must use std::rand() alike and leave the grains in the same places, or a
        // simulation would go on differently depending on which one drew it.
        QCOMPARE(rapida.proximoRand, simples.proximoRand);
        QVERIFY(mesmosGraos(rapida.graos, simples.graos));
        // The case must draw something beyond the background and the world frame.
        QVERIFY(simples.imagem != pintar(true, tamanho, 0, 0, zoom, centro, regiao).imagem);
    }

    // A colour mode, or relatives lit up, changes what the paint draws and nothing else: the
    // same random numbers are drawn, the same grains put back, the world left as the genome's
    // colours leave it; and back to the genome's colours the picture is the plain one again.
    void modesChangeNoDrawNorWorld_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("acender");
        for (const ModoCor m : ModosCor::todos())
            QTest::newRow(ModosCor::nome(m)) << int(m) << false;
        QTest::newRow("genome, lit up") << int(ModoCor::Genoma) << true;
        QTest::newRow("clade, lit up") << int(ModoCor::Clade) << true;
    }

    void modesChangeNoDrawNorWorld()
    {
        QFETCH(int, modo);
        QFETCH(bool, acender);
        const QSize tamanho(1280, 900);
        // A head of a million covers the newborns, which are at the front of the list.
        const int tudo = Selecao | Estados | Paredes | ForaDoMundo | (acender ? 0 : Bizarros);
        const Pintura genoma = pintar(false, tamanho, 3000, tudo, 0.15f, QPointF(4096.0, 3072.0), {});

        MundoQT w;
        w.resize(tamanho);
        montar(w, 3000, tudo);
        w.zoom = 0.15f;
        w.center = Vetor(4096.0f, 3072.0f);
        // Some births, so that the clades are more than the roots.
        for (auto b = w.biots.begin(); b != w.biots.end(); std::advance(b, 7)) {
            w.nascer(Biota(*b), *b);
            if (std::distance(b, w.biots.end()) < 8)
                break;
        }
        const QByteArray antes = salvo(w);
        w.escolherModoCor(static_cast<ModoCor>(modo));
        if (acender)
            w.acenderParentes(w.filogenia.no(w.biots.front().id)->ancestral);
        QImage imagem(tamanho, QImage::Format_RGB32);
        std::srand(99);
        w.render(&imagem);
        const int proximo = std::rand();

        MundoQT g;
        g.resize(tamanho);
        montar(g, 3000, tudo);
        for (auto b = g.biots.begin(); b != g.biots.end(); std::advance(b, 7)) {
            g.nascer(Biota(*b), *b);
            if (std::distance(b, g.biots.end()) < 8)
                break;
        }
        QCOMPARE(salvo(g), antes);
        g.zoom = 0.15f;
        g.center = Vetor(4096.0f, 3072.0f);
        std::srand(99);
        QImage semModo(tamanho, QImage::Format_RGB32);
        g.render(&semModo);
        QCOMPARE(proximo, std::rand());
        QVERIFY(mesmosGraos(w.grains, g.grains));
        QCOMPARE(salvo(w), salvo(g));
        if (modo != int(ModoCor::Genoma) || acender)
            QVERIFY(imagem != semModo);

        w.escolherModoCor(ModoCor::Genoma);
        w.apagarParentes();
        QCOMPARE(pintar(false, tamanho, 3000, tudo, 0.15f, QPointF(4096.0, 3072.0), {}).imagem,
                 genoma.imagem);
        const Pintura simples = pintar(true, tamanho, 3000, tudo, 0.15f, QPointF(4096.0, 3072.0), {});
        QCOMPARE(genoma.imagem, simples.imagem);
        // The grains were put back at once; the world's picture now is the plain one's.
        QImage depois(tamanho, QImage::Format_RGB32), plano(tamanho, QImage::Format_RGB32);
        w.render(&depois);
        g.render(&plano);
        QCOMPARE(depois, plano);
    }

    // The paint takes its sines and cosines from the world's maths, the C library's of a double
    // or the program's own of a float, and the fast paint still draws the plain one's pixels.
    void paintTakesTheWorldsMaths()
    {
        const QImage sistema = pintarGiros(Matematica::Sistema, false);
        const QImage portatil = pintarGiros(Matematica::Portatil, false);
        QCOMPARE(pintarGiros(Matematica::Sistema, true), sistema);
        QCOMPARE(pintarGiros(Matematica::Portatil, true), portatil);
        // Nearly every limb moves a little: thousands of pixels.
        QVERIFY(pixelsDiferentes(sistema, portatil) > 1000);
    }

    // Small creatures as dots change the picture of a big world zoomed out and nothing else;
    // turned off, the picture is the plain one again.
    void dotsChangeThePictureOnly()
    {
        const QSize tamanho(1280, 900);
        // No stray grains: the first paint of either kind puts them back.
        const int tudo = Selecao | Estados | Paredes;
        const float zoom = 1280.0f / 8192.0f;
        const Pintura simples = pintar(true, tamanho, 3000, tudo, zoom, QPointF(4096.0, 3072.0), {});
        MundoQT w;
        w.resize(tamanho);
        montar(w, 3000, tudo);
        w.zoom = zoom;
        w.center = Vetor(4096.0f, 3072.0f);
        const QByteArray antes = salvo(w);
        w.pequenasComoPontos(true);
        QVERIFY(w.aparenciaPintada().pequenasComoPontos);
        QImage pontos(tamanho, QImage::Format_RGB32);
        std::srand(99);
        w.render(&pontos);
        QCOMPARE(std::rand(), simples.proximoRand);
        QVERIFY(mesmosGraos(w.grains, simples.graos));
        QVERIFY(pontos != simples.imagem);
        QCOMPARE(salvo(w), antes);
        w.pequenasComoPontos(false);
        QImage plena(tamanho, QImage::Format_RGB32);
        w.render(&plena);
        QCOMPARE(plena, simples.imagem);
    }

    void grainsStayWhenNotToBeMoved()
    {
        MundoQT w;
        w.resize(200, 100);
        montar(w, 0, ForaDoMundo);
        const ListaGraos antes = w.grains;
        // Looks ahead at the first number of seed 7 and rewinds. A single draw inside retrato
        // would make the next value the second of the sequence.
        std::srand(7);
        const int esperado = std::rand();
        std::srand(7);
        w.retrato();
        QCOMPARE(std::rand(), esperado);
        QVERIFY(mesmosGraos(w.grains, antes));
        // An ordinary paint of the same world does change the list, which proves that there were
        // grains to move and that the check above meant something.
        w.grab();
        QVERIFY(!mesmosGraos(w.grains, antes));
    }
};

// Sets up the QApplication that the widgets need. The moc output follows because the Q_OBJECT
// class stands in a .cpp.
QTEST_MAIN(TestePintura)
#include "tst_pintura.moc"
