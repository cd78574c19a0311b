#include "amostra.h"
#include "biota.h"
#include "escritorcsv.h"
#include "mundo.h"
#include "parametros.h"
#include "retomada.h"

#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// The checkpoint file: a world stopped after K ticks and continued from its checkpoint in a
// fresh world (as a new process would) goes on exactly as the unbroken run.
class TesteRetomada : public QObject {
    Q_OBJECT

    enum Cenario { Padrao, Cheio, Murado, Nascimentos };

    static void montar(Mundo &w, Cenario c)
    {
        std::srand(20261220);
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
        w.criarPopulacao();
    }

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

    static std::string checkpoint(const Mundo &w, const Retomada::Plano &e)
    {
        char *texto = nullptr;
        std::size_t n = 0;
        FILE *f = open_memstream(&texto, &n);
        Retomada::gravar(f, w, e);
        std::fclose(f);
        std::string s(texto, n);
        std::free(texto);
        return s;
    }

    static bool ler(const std::string &dados, Mundo &w, Retomada::Plano &e, std::string *erro)
    {
        FILE *f = fmemopen(const_cast<char *>(dados.data()), dados.size(), "rb");
        if (!f)  // fmemopen refuses an empty buffer
            f = std::tmpfile();
        Retomada r;
        const bool ok = r.ler(f, w, e);
        std::fclose(f);
        if (erro)
            *erro = r.erro();
        return ok;
    }

private slots:
    void resumeIsExact_data()
    {
        QTest::addColumn<int>("cenario");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("corte");
        QTest::newRow("default, at the start") << int(Padrao) << 60 << 0;
        QTest::newRow("default, midway") << int(Padrao) << 200 << 117;
        QTest::newRow("default, last tick") << int(Padrao) << 80 << 79;
        QTest::newRow("crowded") << int(Cheio) << 40 << 23;
        QTest::newRow("walled") << int(Murado) << 160 << 90;
        QTest::newRow("births and deaths, early") << int(Nascimentos) << 0 << 0;
        QTest::newRow("births and deaths, late") << int(Nascimentos) << 0 << 1;
    }

    void resumeIsExact()
    {
        QFETCH(int, cenario);
        QFETCH(int, total);
        QFETCH(int, corte);

        auto inteiro = std::make_unique<Mundo>();
        montar(*inteiro, Cenario(cenario));
        if (cenario == Nascimentos) {
            // The split falls between two ticks that each have a birth and a death.
            Mundo &w = *inteiro;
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
            inteiro = std::make_unique<Mundo>();
            montar(*inteiro, Nascimentos);
        }

        std::vector<std::string> linhasInteiras;
        std::string noCorte;
        for (int t = 0; t < total; ++t) {
            if (t == corte)
                noCorte = checkpoint(*inteiro, {7, 0, 10, 0, 0});
            inteiro->tick();
            if (t >= corte)
                linhasInteiras.push_back(linha(*inteiro));
        }
        if (corte == total)
            noCorte = checkpoint(*inteiro, {7, 0, 10, 0, 0});
        const std::uint32_t linhagens = Biota::linhagensCriadas();
        const int proximo = std::rand();

        // A new process: another seed, another lineage counter, a world built afresh.
        std::srand(999);
        Biota::definirLinhagensCriadas(123456);
        auto retomado = std::make_unique<Mundo>();
        Retomada::Plano e;
        std::string erro;
        QVERIFY2(ler(noCorte, *retomado, e, &erro), erro.c_str());
        QCOMPARE(e.semente, 7u);
        QCOMPARE(e.cada, 10u);
        QCOMPARE(Biota::linhagensCriadas(), linhagens);
        // Checkpoint of the resumed world, before any tick: the same bytes.
        QVERIFY(checkpoint(*retomado, e) == noCorte);
        std::vector<std::string> linhasRetomadas;
        for (int t = corte; t < total; ++t) {
            retomado->tick();
            linhasRetomadas.push_back(linha(*retomado));
        }
        QVERIFY(linhasRetomadas == linhasInteiras);
        QVERIFY(gravado(*retomado) == gravado(*inteiro));
        QCOMPARE(std::rand(), proximo);
        if (cenario == Nascimentos)
            QVERIFY(inteiro->borns > 0 && inteiro->deaths > 0);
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
        QTest::newRow("newer version") << 6 << "a checkpoint of version 3, newer than this program reads (2)";
    }

    void refusesDamagedCheckpoints()
    {
        QFETCH(int, dano);
        QFETCH(QString, mensagem);
        Mundo w;
        montar(w, Padrao);
        for (int i = 0; i < 5; ++i)
            w.tick();
        std::string dados = checkpoint(w, {1, 0, 10, 0, 0});
        const std::size_t cabecalho = 19 + 12;
        switch (dano) {
        case 0: dados.clear(); break;
        case 1: dados.resize(cabecalho - 3); break;
        case 2: dados.resize(dados.size() / 2); break;
        case 3: dados[dados.size() / 2] ^= 0x10; break;
        case 4: dados += '\n'; break;
        case 5: dados = gravado(w); break;
        case 6: dados[19] = 3; break;
        }

        Biota::definirLinhagensCriadas(4242);
        std::srand(31);
        const int proximo = std::rand();
        std::srand(31);
        Mundo alvo;
        std::srand(31);
        alvo.insertBiota(Biota());
        Retomada::Plano e;
        std::string erro;
        QVERIFY(!ler(dados, alvo, e, &erro));
        QCOMPARE(QString::fromStdString(erro), mensagem);
        QCOMPARE(Biota::linhagensCriadas(), 4243u);
        QCOMPARE(std::rand(), proximo);
    }
};

QTEST_MAIN(TesteRetomada)
#include "tst_batch_retomada.moc"
