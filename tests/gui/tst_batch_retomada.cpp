/*
 * Stops a simulated world after some ticks, writes it as a checkpoint, scrambles the state of the
 * process and checks that a fresh world read from those bytes goes on like one that never stopped.
 * montar builds the worlds, gravado and linha turn a world into text that can be compared, and ler
 * reads a checkpoint from a stream or from memory. The lineage counter, the generators behind
 * Gerador and rand() belong to the process and not to a world, so a test has to set or record them
 * before it reads. The refusal tests damage bytes or world fields and expect one exact message
 * through recusado.
 */
#include "stats/amostra.h"
#include "core/biota.h"
#include "core/gerador.h"
#include "checkpoint_memoria.h"
#include "run/escritorcsv.h"
#include "core/mundo.h"
#include "core/parametros.h"
#include "io/retomada.h"

#include <QtTest>

#include <cstdio>
#include <iterator>
#include <limits>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The checkpoint file: a world stopped after K ticks and continued from its checkpoint in a
// fresh world (as a new process would) goes on exactly as the unbroken run.
class TesteRetomada : public QObject {
    Q_OBJECT

    enum Cenario { Padrao, Cheio, Murado, Nascimentos };

    // Builds a scenario from a fixed seed, so two calls with the same scenario and maths start the
    // same run. w.maths has to be chosen before the call, since it picks which generator is
    // seeded.
    static void montar(Mundo &w, Cenario c)
    {
        Gerador::semear(20261220, w.maths);
        Parametros::primeiroInicio().aplicar(w);
        w.clear();
        if (c == Cheio) {
            // Crowded, but small enough for the sanitizers: food at one grain per tick.
            w.width = 2048;
            w.height = 1536;
            w.grainenergy = 1000;
            w.energyceil = 10000000;
            w.criarPopulacao(400);
            return;
        }
        // The walls stand on a grid of 10 columns 150 apart and 5 rows 1000 apart. For i = 13, x
        // is 850 and y is 1400, and as 13 is odd the wall runs level to x = 940; an even i gives
        // an upright one 300 long. A level wall of 90 ends before the next column, so no two
        // touch.
        if (c == Murado) {
            for (int i = 0; i < 50; ++i) {
                const float x = 400.0f + 150.0f * static_cast<float>(i % 10);
                const float y = 400.0f + 1000.0f * static_cast<float>(i / 10);
                w.walls.push_front(i % 2 ? Parede(Vetor(x, y), Vetor(x + 90.0f, y))
                                         : Parede(Vetor(x, y), Vetor(x, y + 300.0f)));
            }
        }
        if (c == Nascimentos) {
            // Plenty of food and cheap thresholds: births and deaths in most ticks.
            w.width = 1600;
            w.height = 1200;
            w.grainenergy = 60;
            w.energyceil = 60000;
        }
        // The population comes last, when size, food and walls are already those of the scenario.
        w.criarPopulacao();
    }

    // Returns what w.save writes. open_memstream guarantees texto and n only after a flush or the
    // close, so the stream is closed before they are read; the buffer is then the caller's and is
    // freed once copied.
    static std::string gravado(Mundo &w)
    {
        char *texto = nullptr;
        std::size_t n = 0;
        FILE *f = open_memstream(&texto, &n);
        w.save(f);
        std::fclose(f);
        std::string s(texto, n);
        std::free(texto);
        return s;
    }

    static std::string linha(const Mundo &w)
    {
        return EscritorCsv::formatar(w, Amostra(w));
    }

    // From a file, or from the bytes in memory.
    static bool ler(const std::string &dados, Mundo &w, Retomada::Plano &e, std::string *erro,
                    bool memoria = false)
    {
        Retomada r;
        bool ok = false;
        if (memoria) {
            ok = r.ler(std::string_view(dados), w, e);
        } else {
            // The stream is opened for reading, so the const bytes are not written through the
            // cast pointer.
            FILE *f = fmemopen(const_cast<char *>(dados.data()), dados.size(), "rb");
            if (!f)  // fmemopen refuses an empty buffer
                f = std::tmpfile();
            ok = r.ler(f, w, e);
            std::fclose(f);
        }
        // The message is copied out because the reader that holds it ends with this call.
        if (erro)
            *erro = r.erro();
        return ok;
    }

    // Lineages and rand() as a refused checkpoint must leave them, read either way.
    static void recusado(const std::string &dados, const QString &mensagem)
    {
        // Each form of reading gets its own target. One inserted creature lifts the counter from
        // 4242 to 4243, and proximo is the first number after srand(31), so the last two checks
        // hold only if the refused read left both alone. A failed check returns from this helper
        // and not from the test that called it, so a caller should do nothing afterwards that
        // relies on it.
        for (bool memoria : {false, true}) {
            Biota::definirLinhagensCriadas(4242);
            std::srand(31);
            const int proximo = std::rand();
            std::srand(31);
            Mundo alvo;
            std::srand(31);
            alvo.insertBiota(Biota());
            Retomada::Plano e;
            std::string erro;
            QVERIFY(!ler(dados, alvo, e, &erro, memoria));
            QCOMPARE(QString::fromStdString(erro), mensagem);
            QCOMPARE(Biota::linhagensCriadas(), 4243u);
            QCOMPARE(std::rand(), proximo);
        }
    }

private slots:
    void resumeIsExact_data()
    {
        // corte is the tick before which the checkpoint is taken, total the length of the unbroken
        // run. The Nascimentos rows use corte to choose the pair of ticks to cut between, 0 for
        // the first pair found and 1 for the sixth, and the test then works out both numbers
        // itself.
        QTest::addColumn<int>("cenario");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("corte");
        QTest::addColumn<bool>("portatil");
        QTest::newRow("default, at the start") << int(Padrao) << 60 << 0 << false;
        QTest::newRow("default, midway") << int(Padrao) << 200 << 117 << false;
        QTest::newRow("default, last tick") << int(Padrao) << 80 << 79 << false;
        QTest::newRow("crowded") << int(Cheio) << 40 << 23 << false;
        QTest::newRow("walled") << int(Murado) << 160 << 90 << false;
        QTest::newRow("births and deaths, early") << int(Nascimentos) << 0 << 0 << false;
        QTest::newRow("births and deaths, late") << int(Nascimentos) << 0 << 1 << false;
        // The checkpoint brings the program's own maths to the fresh world.
        QTest::newRow("default, portable maths") << int(Padrao) << 200 << 117 << true;
        QTest::newRow("walled, portable maths") << int(Murado) << 160 << 90 << true;
    }

    void resumeIsExact()
    {
        QFETCH(int, cenario);
        QFETCH(int, total);
        QFETCH(int, corte);
        QFETCH(bool, portatil);

        auto inteiro = std::make_unique<Mundo>();
        inteiro->maths = portatil ? Matematica::Portatil : Matematica::Sistema;
        montar(*inteiro, Cenario(cenario));
        if (cenario == Nascimentos) {
            // The split falls between two ticks that each have a birth and a death.
            Mundo &w = *inteiro;
            // A pair counts when this tick and the one before it both had a birth and a death, and
            // achados rises only on such pairs. If ticks 11 and 12 are the wanted pair, corte
            // becomes 12, and the replay takes its checkpoint after tick 11 and before tick 12.
            // Three such ticks in a row count as two pairs.
            const int procurado = corte * 5;
            int achados = 0;
            bool anterior = false;
            corte = -1;
            for (int t = 0; t < 3000 && corte < 0; ++t) {
                const std::uint32_t b = w.borns, d = w.deaths;
                w.tick();
                const bool ambos = w.borns > b && w.deaths > d;
                if (ambos && anterior && achados++ == procurado)
                    corte = t;
                anterior = ambos;
            }
            QVERIFY2(corte > 0, "no two ticks in a row with births and deaths");
            total = corte + 40;
            // The search has run this world past the cut, so it is built again from the same seed,
            // which keeps the tick number just found valid for the replay.
            inteiro = std::make_unique<Mundo>();
            montar(*inteiro, Nascimentos);
        }

        std::vector<std::string> linhasInteiras;
        std::string noCorte;
        for (int t = 0; t < total; ++t) {
            // The checkpoint is taken before tick corte runs and rows are kept from that tick on,
            // so the first row kept is the first one the resumed world has to produce.
            if (t == corte)
                noCorte = checkpointDe(*inteiro, {7, 0, 10, 0, 0});
            inteiro->tick();
            if (t >= corte)
                linhasInteiras.push_back(linha(*inteiro));
        }
        // A cut after the last tick lies outside the loop's range and is taken here; both lists of
        // rows are then empty.
        if (corte == total)
            noCorte = checkpointDe(*inteiro, {7, 0, 10, 0, 0});
        // The lineage count and the next random number at the end of the unbroken run, where the
        // resumed run has to arrive too. They must be taken before the state is scrambled below.
        const std::uint32_t linhagens = Biota::linhagensCriadas();
        const unsigned proximo = Gerador::sortear();

        // A new process: other seeds, another lineage counter, a world built afresh, the C
        // library's generator in use.
        Gerador::semear(999, Matematica::Portatil);
        // This second call leaves the C library's generator in use, so for a portable checkpoint
        // the read itself has to switch generators.
        Gerador::semear(999, Matematica::Sistema);
        Biota::definirLinhagensCriadas(123456);
        auto retomado = std::make_unique<Mundo>();
        Retomada::Plano e;
        std::string erro;
        QVERIFY2(ler(noCorte, *retomado, e, &erro), erro.c_str());
        QVERIFY(retomado->maths == inteiro->maths);
        QCOMPARE(e.semente, 7u);
        QCOMPARE(e.cada, 10u);
        // linhagens was taken after the last tick while the checkpoint dates from the cut, so this
        // also requires that the ticks in between founded no lineage.
        QCOMPARE(Biota::linhagensCriadas(), linhagens);
        // Checkpoint of the resumed world, before any tick: the same bytes.
        QVERIFY(checkpointDe(*retomado, e) == noCorte);
        std::vector<std::string> linhasRetomadas;
        // Counting from corte keeps the two lists of rows aligned entry by entry.
        for (int t = corte; t < total; ++t) {
            retomado->tick();
            linhasRetomadas.push_back(linha(*retomado));
        }
        QVERIFY(linhasRetomadas == linhasInteiras);
        // A row is a summary, so the saved text of both worlds is compared as well. The generator
        // checks after it show that the resumed run ended at the same point of the same random
        // sequence.
        QVERIFY(gravado(*retomado) == gravado(*inteiro));
        QCOMPARE(Gerador::emUso(), retomado->maths);
        QCOMPARE(Gerador::sortear(), proximo);
        if (cenario == Nascimentos)
            QVERIFY(inteiro->borns > 0 && inteiro->deaths > 0);
    }

    // A checkpoint kept in memory is the file's bytes, and reads back as the file does.
    void memoryFormIsTheFileForm_data()
    {
        QTest::addColumn<int>("cenario");
        QTest::addColumn<bool>("portatil");
        QTest::addColumn<bool>("arvore");
        QTest::newRow("default") << int(Padrao) << false << false;
        QTest::newRow("walled, portable maths") << int(Murado) << true << false;
        QTest::newRow("births and deaths, with its tree and files") << int(Nascimentos) << false << true;
    }

    void memoryFormIsTheFileForm()
    {
        QFETCH(int, cenario);
        QFETCH(bool, portatil);
        QFETCH(bool, arvore);
        auto w = std::make_unique<Mundo>();
        w->maths = portatil ? Matematica::Portatil : Matematica::Sistema;
        if (arvore)
            w->filogenia.ativar(true);
        // The tree is switched on before this call, so it is already active when the first
        // creatures are made.
        montar(*w, Cenario(cenario));
        for (int t = 0; t < 60; ++t)
            w->tick();
        // Five different numbers, so that two fields swapped on the way would show.
        const Retomada::Plano plano{7, 3, 10, 20, 30};
        Retomada::Marcas marcas;
        if (arvore) {
            marcas.filogenia = {"tree.csv", 1234, 0xDEADBEEFu};
            marcas.genomas = {"genomes.csv", 99, 7};
            marcas.instantaneo = true;
        }

        char *texto = nullptr;
        std::size_t n = 0;
        FILE *f = open_memstream(&texto, &n);
        Retomada::gravar(f, *w, plano, marcas);
        std::fclose(f);
        const std::string arquivo(texto, n);
        std::free(texto);
        const std::string memoria = Retomada::gravar(*w, plano, marcas);
        QVERIFY(memoria == arquivo);

        const std::uint32_t linhagens = Biota::linhagensCriadas();
        // Drawn after both writes, this is the number that follows the generator state they
        // stored. The new seed and the counter of 5 then make sure that a match below comes from
        // the read.
        const int proximo = std::rand();
        std::srand(999);
        Biota::definirLinhagensCriadas(5);
        auto lido = std::make_unique<Mundo>();
        if (arvore)
            lido->filogenia.ativar(true);
        Retomada r;
        Retomada::Plano e;
        QVERIFY2(r.ler(std::string_view(memoria), *lido, e), r.erro().c_str());
        QCOMPARE(Biota::linhagensCriadas(), linhagens);
        QCOMPARE(e.retomadaCada, 30u);
        QCOMPARE(r.marcas().filogenia.nome, marcas.filogenia.nome);
        QCOMPARE(r.marcas().genomas.bytes, marcas.genomas.bytes);
        QCOMPARE(r.marcas().instantaneo, marcas.instantaneo);
        // Writing the world again covers the fields not compared one by one, such as the second
        // and fourth numbers of the plan.
        QVERIFY(Retomada::gravar(*lido, e, r.marcas()) == arquivo);
        QCOMPARE(std::rand(), proximo);
    }

    void refusesDamagedCheckpoints_data()
    {
        QTest::addColumn<int>("dano");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("empty") << 0 << "the checkpoint is truncated";
        QTest::newRow("cut in its header") << 1 << "the checkpoint is truncated";
        QTest::newRow("cut in its body") << 2 << "the checkpoint is truncated";
        QTest::newRow("one bit flipped") << 3 << "the checkpoint is corrupted (its checksum does not match)";
        QTest::newRow("a byte added") << 4 << "the checkpoint is corrupted (bytes after its end)";
        QTest::newRow("a simulation file") << 5 << "not a checkpoint file";
        QTest::newRow("newer version") << 6 << "a checkpoint of version 4, newer than this program reads (3)";
        QTest::newRow("a bit of the version flipped") << 7 << "the checkpoint is corrupted (its checksum does not match)";
        QTest::newRow("a bit of the length flipped") << 8 << "the checkpoint is truncated";
        QTest::newRow("length beyond 4 GiB")
            << 9 << "the checkpoint is corrupted (it declares a body of 4294967297 bytes, more than 4 GiB)";
        QTest::newRow("version 1, summed as version 2") << 10 << "the checkpoint is corrupted (its checksum does not match)";
    }

    void refusesDamagedCheckpoints()
    {
        QFETCH(int, dano);
        QFETCH(QString, mensagem);
        Mundo w;
        montar(w, Padrao);
        for (int i = 0; i < 5; ++i)
            w.tick();
        std::string dados = checkpointDe(w, {1, 0, 10, 0, 0});
        // The header is 19 bytes of text, a version of 4 bytes at offset 19 and a body length of 8
        // bytes at offset 23, both lowest byte first: 31 bytes in all.
        const std::size_t cabecalho = 19 + 12;
        switch (dano) {
        case 0: dados.clear(); break;
        // 28 bytes remain, which cuts into the length field.
        case 1: dados.resize(cabecalho - 3); break;
        case 2: dados.resize(dados.size() / 2); break;
        case 3: dados[dados.size() / 2] ^= 0x10; break;
        // The header and the body it declares are intact here; the one byte left over is what gets
        // refused.
        case 4: dados += '\n'; break;
        case 5: dados = gravado(w); break;
        // After selar the version is what the reader objects to. Case 7 changes the version
        // without it and gets the checksum message, so the sum is judged before the version.
        case 6: dados[19] = 4; selar(dados); break;
        case 7: dados[22] ^= char(0x80); break;
        // The fourth byte of the length, whose lowest bit is worth 16777216. That bit is clear in
        // a smaller body, and setting it declares more bytes than the data holds.
        case 8: dados[26] ^= 0x01; break;
        // Lowest byte first, these eight bytes are 1 + 4294967296 = 4294967297, one more than 4
        // GiB. The string is given its size because the literal contains zeros.
        case 9: dados.replace(23, 8, std::string("\x01\0\0\0\x01\0\0\0", 8)); break;
        case 10: dados[19] = 1; break;
        }
        recusado(dados, mensagem);
    }

    // A checkpoint whose checksum holds but whose world breaks what the file readers allow.
    void refusesWorldsNoReaderAccepts_data()
    {
        QTest::addColumn<int>("valor");
        QTest::addColumn<QString>("mensagem");
        const QString regra = QStringLiteral("the checkpoint holds a value no file reader accepts (%1)");
        QTest::newRow("width") << 0 << regra.arg("world size 4294967295x6144, each side from 1 to 16777216");
        QTest::newRow("intensity") << 1 << regra.arg("mutation intensity 4294967295, at most 1000");
        QTest::newRow("creature counter")
            << 2 << "the checkpoint is corrupted (its creature counter says 4294967172, its list holds 202)";
        QTest::newRow("grain counter")
            << 3 << "the checkpoint is corrupted (its grain counter says 0, its list holds 3)";
        QTest::newRow("limb angle") << 4 << regra.arg("creature 2, limb 1 angle nan");
        QTest::newRow("limb force") << 5 << regra.arg("creature 2, limb 1 force 2 -inf");
        QTest::newRow("phase") << 6 << regra.arg("creature 2, limb 1 angleposition nan");
        QTest::newRow("head mass") << 7 << regra.arg("creature 2, headmass 0");
        QTest::newRow("energy") << 8 << regra.arg("creature 2, energy inf");
        QTest::newRow("limb mass") << 9 << regra.arg("creature 2, limb 1 mass -7");
        QTest::newRow("grain") << 10 << regra.arg("grain 2 at nan;3");
        QTest::newRow("swing below the floor") << 11 << regra.arg("creature 2, limb 1 arcangle -1000");
        QTest::newRow("spin") << 12 << regra.arg("creature 2, angularvelocity -2.14748e+09");
        QTest::newRow("wall") << 13 << regra.arg("wall 1 from 10;20 to 30;12288, beyond the world's borders");
        QTest::newRow("wall at infinity") << 14 << regra.arg("wall 1 from 10;20 to inf;40, beyond the world's borders");
    }

    void refusesWorldsNoReaderAccepts()
    {
        QFETCH(int, valor);
        QFETCH(QString, mensagem);
        Mundo w;
        std::srand(7);
        Parametros::primeiroInicio().aplicar(w);
        w.criarPopulacao(202);
        // The grains share y = 3, so the message about the second one reads the same whichever end
        // of the list addGrain uses.
        for (int i = 0; i < 3; ++i)
            w.addGrain(Vetor(100.0f * float(i + 1), 3.0f));
        // The messages count from 1: this is creature 2, segmentos.at(0) is its limb 1 and
        // forces[1] is force 2.
        Biota &b = *std::next(w.biots.begin());
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        switch (valor) {
        case 0: w.width = 4294967295u; break;
        case 1: w.mutationintensity = 4294967295u; break;
        // The counter changes and the list does not, so the two disagree: 4294967172 against 202
        // creatures here, 0 against 3 grains in the next case.
        case 2: w.biotcount = 4294967172u; break;
        case 3: w.graincount = 0; break;
        case 4: b.segmentos.at(0).angle = nan; break;
        case 5: b.segmentos.at(0).forces[1] = -inf; break;
        case 6: b.angleposition.at(0) = nan; break;
        case 7: b.headmass = 0; break;
        case 8: b.energy = inf; break;
        case 9: b.segmentos.at(0).mass = -7; break;
        case 10: std::next(w.grains.begin())->x = nan; break;
        case 11: b.segmentos.at(0).arcangle = -1000.0f; break;
        case 12: b.angularvelocity = -2147483648.0f; break;
        // The world is 6144 high, as the message of the width row shows, so this wall is finite
        // but ends at twice the height.
        case 13: w.walls.push_front(Parede(Vetor(10, 20), Vetor(30, 12288))); break;
        case 14: w.walls.push_front(Parede(Vetor(10, 20), Vetor(inf, 40))); break;
        }
        recusado(checkpointDe(w, {1, 0, 10, 0, 0}), mensagem);
    }

    // Nothing past the header is read of what is no checkpoint or declares too much.
    void readsNoFurtherThanTheHeader_data()
    {
        QTest::addColumn<QByteArray>("inicio");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("zeros") << QByteArray() << "not a checkpoint file";
        // Exactly one header of 31 bytes. The 0x10 is the fifth byte of the length, so the body
        // declared is 16 times 4294967296 = 68719476736 bytes.
        QByteArray grande("zentoka checkpoint\n\x02\0\0\0\0\0\0\0\x10\0\0\0", 31);
        QTest::newRow("a body of 64 GiB")
            << grande << "the checkpoint is corrupted (it declares a body of 68719476736 bytes, more than 4 GiB)";
    }

    void readsNoFurtherThanTheHeader()
    {
        QFETCH(QByteArray, inicio);
        QFETCH(QString, mensagem);
        // 8 MiB of zeros, with the row's bytes laid over the start. There is plenty left to read
        // behind the header, so a reader that went on would show it in its position.
        std::string dados(8 << 20, '\0');
        dados.replace(0, std::size_t(inicio.size()), inicio.constData(), std::size_t(inicio.size()));
        FILE *f = fmemopen(dados.data(), dados.size(), "rb");
        QVERIFY(f);
        Mundo w;
        Retomada::Plano e;
        Retomada r;
        QVERIFY(!r.ler(f, w, e));
        QCOMPARE(QString::fromStdString(r.erro()), mensagem);
        // ftell gives the position up to which the reader has taken bytes, not how far stdio has
        // filled its buffer, so the bound of 31 holds even though the stream is buffered.
        QVERIFY2(std::ftell(f) <= 31, std::to_string(std::ftell(f)).c_str());
        std::fclose(f);
    }
};

QTEST_MAIN(TesteRetomada)
#include "tst_batch_retomada.moc"
