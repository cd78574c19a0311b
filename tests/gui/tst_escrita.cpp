/*
 * Builds worlds of several kinds, writes each with the reference writers and with the present
 * ones, and compares the two texts byte for byte. Each comparison goes through a temporary file
 * filled by a callback, and a mismatch is reported as the first line that differs. Two further
 * tests feed single floats and integers to escrita::Saida and take snprintf's output as the
 * expected text. The random generators have fixed seeds, and the locale, which the whole process
 * shares, is put back after every test.
 */
#include "arquivo_texto.h"
#include "escrita_referencia.h"

#include "core/biota.h"
#include "core/faixa.h"
#include "core/mundo.h"
#include "core/parametros.h"
#include "core/parede.h"
#include "io/escritarapida.h"

#include <QtTest>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

// The buffered writers of the simulation and creature files against the writers they replaced,
// byte for byte: on worlds as runs leave them and on the values a file or a mouse may put in.
class TesteEscrita : public QObject {
    Q_OBJECT

    enum Qual { Vazio, Padrao, Cheio, Murado, Extremos };

    // Seeds std::rand before anything else, so that whatever draws from it afterwards, such as the
    // walls in montar, gets the same sequence on each run.
    static void padrao(Mundo &w)
    {
        std::srand(20261231);
        Parametros::primeiroInicio().aplicar(w);
        w.clear();
    }

    static void correr(Mundo &w, int ciclos)
    {
        for (int i = 0; i < ciclos; ++i)
            w.tick();
    }

    // Every value where printf's rounding could go either way or its layout changes: the
    // non-finite, the ends of the range, the subnormals, ties at the second and fourth
    // decimal place, carries into the integer part, and both sides of 2^23, 2^39 and 2^63.
    static std::vector<float> valoresExtremos()
    {
        // The sign of a NaN and of a zero shows in printed text, so both signs are listed. 0.125
        // is an exact tie at the second decimal, between 0.12 and 0.13, and 0.03125 one at the
        // fourth, between 0.0312 and 0.0313.
        const float inf = std::numeric_limits<float>::infinity();
        const float nan = std::numeric_limits<float>::quiet_NaN();
        std::vector<float> v = {nan, -nan, inf, -inf, FLT_MAX, -FLT_MAX, 1e30f, -1e30f,
                                0.0f, -0.0f, FLT_MIN, -FLT_MIN, std::numeric_limits<float>::denorm_min(),
                                -std::numeric_limits<float>::denorm_min(), 0.03125f, -0.03125f, 0.09375f,
                                0.125f, -0.125f, 0.375f, 0.625f, 2.5f, 0.00005f, -0.00005f, 0.99995f,
                                9.99995f, -9.99995f, 0.995f, 0.005f, 99999.99f, 8388607.5f, 4194303.75f,
                                1234.56789f, -2147483648.0f, 2147483648.0f, -2147483904.0f};
        // Floats lose their fraction at 2^23: the one just below is 8388607.5 and the one just
        // above 8388609. Even at 2^127 the upper neighbour is still finite. This adds 7 * 3 * 2 =
        // 42 values.
        for (int e : {23, 39, 40, 62, 63, 64, 127}) {
            const float p = std::ldexp(1.0f, e);
            for (float x : {std::nextafter(p, 0.0f), p, std::nextafter(p, inf)}) {
                v.push_back(x);
                v.push_back(-x);
            }
        }
        return v;
    }

    // Makes one creature, one grain and one wall for each value in the list, shifting the values
    // by one each time, so that every float field set here takes every value once. No cycle runs
    // afterwards, so the values reach the writers as set.
    static void extremos(Mundo &w)
    {
        padrao(w);
        // Counters from 2^31 up tell unsigned printing from signed: 0x80000000 is 2147483648 as
        // unsigned but -2147483648 as an int.
        w.cicles = UINT32_MAX;
        w.borns = 0x80000000u;
        w.deaths = 0x7fffffffu;
        w.energyceil = UINT32_MAX;
        w.grainenergy = 0x80000001u;
        w.mutationprobability = UINT32_MAX;
        w.mutationintensity = 0;
        const std::vector<float> v = valoresExtremos();
        const std::size_t n = v.size();
        const int inteiros[] = {INT_MIN, INT_MAX, -1, 0, 1, 65535, -65536, 1 << 30};
        const std::uint32_t contadores[] = {0, 1, 0x7fffffffu, 0x80000000u, UINT32_MAX};
        for (std::size_t i = 0; i < n; ++i) {
            w.insertBiota(Biota(&w));
            // The edits below reach the new creature only if insertBiota puts it at the front of
            // the list.
            Biota &b = w.biots.front();
            // The index wraps round the list: with 78 values, creature 77 asking for k = 4 gets
            // v[81 % 78], which is v[3], minus infinity. The two lambdas below do the same over
            // their shorter tables.
            const auto valor = [&](std::size_t k) { return v[(i + k) % n]; };
            const auto inteiro = [&](std::size_t k) { return inteiros[(i + k) % std::size(inteiros)]; };
            const auto contador = [&](std::size_t k) { return contadores[(i + k) % std::size(contadores)]; };
            b.headcolor[0] = inteiro(0);
            b.headcolor[1] = inteiro(1);
            b.headcolor[2] = inteiro(2);
            b.headmass = inteiro(3);
            b.reproductionthreshold = inteiro(4);
            b.reproductionangle = valor(0);
            b.energydistribution = valor(1);
            b.colisionturnangle = valor(2);
            b.position = Vetor(valor(3), valor(4));
            b.velocity = Vetor(valor(5), valor(6));
            b.angularvelocity = valor(7);
            b.anglecicle = valor(8);
            b.energy = valor(9);
            b.age = contador(0);
            b.generation = contador(1);
            b.offsprings = contador(2);
            // The arguments do not depend on the limb, so all limbs of one creature carry the same
            // values, while the phases below differ from one to the next.
            for (Segmento &s : b.segmentos) {
                s.color[0] = inteiro(5);
                s.color[1] = inteiro(6);
                s.color[2] = inteiro(7);
                s.mass = inteiro(1);
                s.length = inteiro(2);
                s.angle = valor(10);
                s.arcangle = valor(11);
                s.forces[0] = valor(12);
                s.forces[1] = valor(13);
            }
            for (std::size_t k = 0; k < b.angleposition.size(); ++k)
                b.angleposition[k] = valor(14 + k);
            // Fewer phases than limbs: the missing ones are written as 0.
            if (i % 3 == 0 && !b.angleposition.empty())
                b.angleposition.pop_back();
            // The grain goes straight into the list, so its count is raised by hand to match.
            w.grains.push_back(Vetor(valor(15), valor(16)));
            ++w.graincount;
            w.walls.push_front(Parede(Vetor(valor(17), valor(18)), Vetor(valor(19), valor(20))));
        }
    }

    static void montar(Mundo &w, Qual qual)
    {
        padrao(w);
        switch (qual) {
        case Vazio:
            break;
        case Padrao:
            w.criarPopulacao();
            correr(w, 300);
            break;
        case Cheio:
            w.grainenergy = 1000;
            w.energyceil = 10000000;
            for (int i = 0; i < 2000; ++i)
                w.insertBiota(Biota(&w));
            correr(w, 40);
            break;
        case Murado:
            for (int i = 0; i < 300; ++i) {
                // x is drawn before y because separate declarators are evaluated in order, which
                // keeps the walls the same from run to run. Each wall then runs 0 to 199 to the
                // right and 30 along y.
                const float x = float(std::rand() % int(w.width)), y = float(std::rand() % int(w.height));
                w.walls.push_front(Parede(Vetor(x, y), Vetor(x + float(std::rand() % 200), y + 30.0f)));
            }
            w.criarPopulacao();
            correr(w, 200);
            break;
        case Extremos:
            extremos(w);
            break;
        }
    }

    // The callback must have handed all its text to the stream by the time it returns. That is why
    // the number tests create their escrita::Saida inside the lambda: it is destroyed before the
    // file is read.
    static QByteArray escrito(const std::function<void(FILE *)> &escrever)
    {
        FILE *f = std::tmpfile();
        escrever(f);
        const QByteArray texto = conteudo(f);
        std::fclose(f);
        return texto;
    }

    // The first line where two texts part, for a failure that shows what differs.
    static QByteArray diferenca(const QByteArray &a, const QByteArray &b)
    {
        // Callers pass the new writer's text first, so it is the upper of the two lines shown. If
        // one text merely continues the other, no common line differs and the lengths are given
        // instead.
        const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
        for (qsizetype i = 0; i < std::min(la.size(), lb.size()); ++i) {
            if (la[i] != lb[i])
                return "line " + QByteArray::number(i + 1) + ":\n  " + la[i] + "\n  " + lb[i];
        }
        return "lengths " + QByteArray::number(a.size()) + " and " + QByteArray::number(b.size());
    }

    // A copy, not the pointer setlocale returns, since later calls to setlocale may overwrite that
    // string.
    QByteArray localAnterior;

private slots:
    void initTestCase() { localAnterior = std::setlocale(LC_ALL, nullptr); }
    // Runs after each data row as well, also when a check has failed and left the test early, so a
    // comma locale never reaches the next row.
    void cleanup() { std::setlocale(LC_ALL, localAnterior.constData()); }

    void sameBytesAsBefore_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<QByteArray>("local");
        const std::pair<const char *, Qual> mundos[] = {
            {"empty", Vazio}, {"default", Padrao}, {"crowded", Cheio}, {"walls", Murado}, {"extreme", Extremos}};
        for (const auto &[nome, qual] : mundos) {
            // Each world is written under a locale with a decimal point and one with a decimal
            // comma, ten rows in all.
            QTest::addRow("%s/C", nome) << int(qual) << QByteArray("C.UTF-8");
            QTest::addRow("%s/comma", nome) << int(qual) << QByteArray("de_DE.UTF-8");
        }
    }

    // The world's file, and each creature's element and creature file, at several depths.
    void sameBytesAsBefore()
    {
        QFETCH(int, qual);
        QFETCH(QByteArray, local);
        Mundo w;
        montar(w, Qual(qual));
        // setlocale returns null for a locale the machine lacks; the row then fails with that name
        // instead of quietly running under the old one.
        QVERIFY2(std::setlocale(LC_ALL, local.constData()), local.constData());
        const QByteArray antes = escrito([&](FILE *f) { referencia::salvar(w, f); });
        const QByteArray agora = salvo(w);
        QVERIFY2(agora == antes, diferenca(agora, antes).constData());
        if (qual == Vazio)
            QCOMPARE(w.biotcount, 0u);
        const std::size_t paredes = faixa::paredes(&w);
        int biotas = 0;
        for (const Biota &b : w.biots) {
            // Bounds the work in crowded worlds: 200 creatures, 2 states, 4 depths and 4 texts
            // each already make 6400 temporary files.
            if (++biotas > 200)
                break;
            for (bool estado : {false, true}) {
                for (int nivel : {-1, 0, 1, 3}) {
                    const QByteArray a = escrito([&](FILE *f) { referencia::salvar(b, f, estado, nivel); });
                    const QByteArray d = escrito([&](FILE *f) { b.salvar(f, estado, nivel); });
                    QVERIFY2(d == a, diferenca(d, a).constData());
                    // The same again with the last argument given, set 7 away from what
                    // faixa::paredes returns for this world.
                    const QByteArray ap = escrito([&](FILE *f) { referencia::salvar(b, f, estado, nivel, paredes + 7); });
                    const QByteArray dp = escrito([&](FILE *f) { b.salvar(f, estado, nivel, paredes + 7); });
                    QVERIFY2(dp == ap, diferenca(dp, ap).constData());
                }
            }
        }
    }

    // The numbers alone, as printf writes them, over every tie of the two precisions, the
    // neighbours of each power of two and random bit patterns of every magnitude.
    void numbersAsPrintfWritesThem()
    {
        std::vector<float> v = valoresExtremos();
        // An odd multiple of 2^-5 always ends in a half at the fourth decimal: 3/32 is 0.09375.
        // Its two neighbours fall just off the tie and must round down and up. Every m is below
        // 2^24, so float(m) is exact.
        for (int m = 1; m < 60000; m += 2) {
            for (int e : {-5, -7, -9, -12, -14}) {
                const float x = std::ldexp(float(m), e);
                v.push_back(x);
                v.push_back(-x);
                v.push_back(std::nextafter(x, 0.0f));
                v.push_back(std::nextafter(x, 1e9f));
            }
        }
        // From the smallest subnormal, 2^-149, whose lower neighbour is zero, to the largest power
        // of two a float holds.
        for (int e = -149; e <= 127; ++e) {
            const float p = std::ldexp(1.0f, e);
            v.push_back(p);
            v.push_back(std::nextafter(p, 0.0f));
            v.push_back(-std::nextafter(p, FLT_MAX));
        }
        // The standard fixes this generator's output for a given seed, so a failure can be
        // repeated. The bit patterns include infinities and NaNs.
        std::mt19937 gerador(31);
        for (int i = 0; i < 400000; ++i) {
            const std::uint32_t bits = gerador();
            float x;
            std::memcpy(&x, &bits, sizeof x);
            v.push_back(x);
        }
        QByteArray esperado;
        esperado.reserve(qsizetype(v.size()) * 24);
        // The longest line is that of -FLT_MAX: 43 characters, a space, 45 characters and a
        // newline, 90 in all. As nothing is cut off, snprintf's result is the true length to
        // append.
        char texto[128];
        for (float x : v) {
            esperado.append(texto, std::snprintf(texto, sizeof texto, "%.2f %.4f\n", double(x), double(x)));
        }
        const QByteArray feito = escrito([&](FILE *f) {
            escrita::Saida s(f);
            for (float x : v) {
                s.real2(x);
                s.caractere(' ');
                s.real4(x);
                s.caractere('\n');
            }
        });
        QVERIFY2(feito == esperado, diferenca(feito, esperado).constData());
    }

    // The integers, every one of whose lengths and both ends.
    void integersAsPrintfWritesThem()
    {
        std::vector<int> v = {INT_MIN, INT_MIN + 1, INT_MAX, -1, 0, 1};
        // p is a long long because the step after 10^9 gives 10^10, which ends the loop but would
        // overflow an int. For p = 100 the values are 99, 100 and 101 with their negatives, on
        // both sides of a change of length.
        for (long long p = 1; p <= INT_MAX; p *= 10) {
            for (long long x : {p - 1, p, p + 1}) {
                v.push_back(int(x));
                v.push_back(int(-x));
            }
        }
        QByteArray esperado;
        char texto[32];
        for (int x : v)
            esperado.append(texto, std::snprintf(texto, sizeof texto, "%d;", x));
        const QByteArray feito = escrito([&](FILE *f) {
            escrita::Saida s(f);
            for (int x : v) {
                s.inteiro(x);
                s.caractere(';');
            }
        });
        QCOMPARE(feito, esperado);
    }

    // What was written before a save stays before it and what follows comes after, also when
    // the text is much longer than the writer's buffer, and a deep creature's indent as well.
    void keepsTheStreamInOrder()
    {
        Mundo w;
        montar(w, Cheio);
        const Biota &b = w.biots.front();
        // Both writers share the stream with fputs, so text held back after a save returns, or
        // sent round the stream's own buffer, would land on the wrong side of a marker.
        const auto escrever = [&](FILE *f, bool novo) {
            std::fputs("antes\n", f);
            novo ? w.save(f) : referencia::salvar(w, f);
            std::fputs("entre\n", f);
            novo ? b.salvar(f, true, 300000) : referencia::salvar(b, f, true, 300000);
            std::fputs("depois\n", f);
        };
        const QByteArray antes = escrito([&](FILE *f) { escrever(f, false); });
        const QByteArray agora = escrito([&](FILE *f) { escrever(f, true); });
        // Checks the test itself: with less than 1 MiB of text it would say little about output
        // longer than the buffer.
        QVERIFY(antes.size() > (1 << 20));
        QVERIFY2(agora == antes, diferenca(agora, antes).constData());
    }
};

QTEST_GUILESS_MAIN(TesteEscrita)
#include "tst_escrita.moc"
