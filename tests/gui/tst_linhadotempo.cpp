#include "app/barralinhadotempo.h"
#include "app/mainwindow.h"
#include "app/momentosguardados.h"
#include "core/gerador.h"
#include "core/mundo.h"
#include "io/retomada.h"
#include "view/mundoqt.h"

#include "programa.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// The simulation file the window saves of w.
QByteArray salvo(Mundo &w)
{
    char *texto = nullptr;
    std::size_t n = 0;
    FILE *f = open_memstream(&texto, &n);
    w.save(f);
    std::fclose(f);
    QByteArray s(texto, static_cast<qsizetype>(n));
    std::free(texto);
    return s;
}

QByteArray lido(const QString &nome)
{
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A window paused with moments kept every 10 cycles, run through its own cycle ciclos times,
// its saves at every cycle kept.
struct JanelaComMomentos {
    MainWindow janela;
    MundoQT *w = janela.findChild<MundoQT *>(QStringLiteral("widget"));
    BarraLinhaDoTempo *barra = janela.findChild<BarraLinhaDoTempo *>();
    std::map<std::uint32_t, QByteArray> salvos;

    explicit JanelaComMomentos(int intervalo = 10)
    {
        janela.startStop();
        janela.findChild<QAction *>(QStringLiteral("guardarMomentosAct"))->setChecked(true);
        janela.findChild<QSpinBox *>(QStringLiteral("intervaloMomentos"))->setValue(intervalo);
        std::srand(5);
        w->reiniciar();
        salvos[w->cicles] = salvo(*w);
    }
    void rodar(int ciclos, bool salvar = true)
    {
        for (int i = 0; i < ciclos; ++i) {
            w->atualizar();
            if (salvar)
                salvos[w->cicles] = salvo(*w);
        }
    }
    bool parado() const { return !w->tickEmCurso(); }
};

}  // namespace

// The window's timeline: kept moments, going back, export and fork.
class TesteLinhaDoTempo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Q_INIT_RESOURCE(zentoka); }
    void cleanup() { qDeleteAll(QApplication::topLevelWidgets()); }

    // Over a long run the moments stay within their bound, the run's first one stays, the newest
    // is the last cycle kept, and the gaps grow from the oldest.
    void momentsStayWithinTheirBound()
    {
        Mundo w;
        std::srand(3);
        w.criarPopulacao(6);
        // Some 20 moments of this world, which soon takes some 100 kB.
        const std::uint64_t limite = 2000000;
        MomentosGuardados m(10, limite);
        m.recomecar(w);
        for (int i = 0; i < 2000; ++i) {
            w.tick();
            m.aposTick(w);
            QVERIFY(m.memoria() <= limite);
        }
        QVERIFY(m.maiorMemoria() <= limite);
        const auto &lista = m.momentos();
        QVERIFY(lista.size() >= 4);
        QCOMPARE(lista.front().ciclo, 0u);
        QCOMPARE(lista.back().ciclo, 2000u);
        for (std::size_t k = 2; k < lista.size(); ++k)
            QVERIFY(lista[k].ciclo - lista[k - 1].ciclo <= lista[k - 1].ciclo - lista[k - 2].ciclo);
        QVERIFY(lista[1].ciclo - lista[0].ciclo > 10);
        QCOMPARE(m.anterior(1995), static_cast<long>(lista.size()) - 2);
    }

    // Back at a kept moment at once, paused, the world as it was then byte for byte; running on
    // drops the moments after it; the statistics history starts again.
    void backToAKeptMomentAtOnce()
    {
        JanelaComMomentos j;
        j.rodar(55);
        j.w->estatistica();
        QVERIFY(j.w->historico->tamanho() > 0);
        QCOMPARE(j.barra->momentos().momentos().back().ciclo, 50u);

        j.janela.startStop();
        QVERIFY(j.w->running);
        j.barra->irPara(30);
        QVERIFY(j.parado());
        QVERIFY(!j.w->running);
        QCOMPARE(j.w->cicles, 30u);
        QCOMPARE(salvo(*j.w), j.salvos[30]);
        QCOMPARE(j.w->historico->tamanho(), std::size_t(0));
        QCOMPARE(j.barra->momentos().momentos().back().ciclo, 50u);
        QCOMPARE(j.barra->momentos().fim(), 55u);
        auto *controle = j.janela.findChild<QSlider *>(QStringLiteral("linhaDoTempo"));
        QCOMPARE(controle->maximum(), 55);
        QCOMPARE(controle->value(), 30);

        j.rodar(1);
        QCOMPARE(j.barra->momentos().momentos().back().ciclo, 30u);
        QCOMPARE(j.barra->momentos().fim(), 31u);
    }

    // Between kept moments the world runs forward on the tick thread from the one before.
    void anyCycleByRunningForward()
    {
        JanelaComMomentos j;
        j.rodar(55);
        j.barra->irPara(37);
        QVERIFY(j.w->tickEmCurso());
        QTRY_VERIFY_WITH_TIMEOUT(j.parado(), 60000);
        QCOMPARE(j.w->cicles, 37u);
        QVERIFY(!j.w->running);
        QCOMPARE(salvo(*j.w), j.salvos[37]);
        // Forward again, past the moments kept after it.
        j.barra->irPara(52);
        QTRY_VERIFY_WITH_TIMEOUT(j.parado(), 60000);
        QCOMPARE(salvo(*j.w), j.salvos[52]);
    }

    // A run forward shows its progress and stops when asked, the world paused where it got to;
    // another world starts the timeline again.
    void aRunForwardStopsWhenAsked()
    {
        JanelaComMomentos j(100000);
        j.rodar(3000, false);
        auto *parar = j.janela.findChild<QAction *>(QStringLiteral("pararAvancoAct"));
        auto *controle = j.janela.findChild<QSlider *>(QStringLiteral("linhaDoTempo"));
        QVERIFY(!parar->isVisible());
        j.barra->irPara(3000);
        QVERIFY(j.w->avancando());
        QVERIFY(parar->isVisible());
        QVERIFY(!controle->isEnabled());
        parar->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(j.parado(), 60000);
        QVERIFY(!j.w->avancando());
        QVERIFY(!parar->isVisible());
        QVERIFY(controle->isEnabled());
        QVERIFY(!j.w->running);
        QVERIFY(j.w->cicles <= 3000u);
        QCOMPARE(j.barra->momentos().fim(), 3000u);

        j.w->reiniciar();
        QCOMPARE(j.barra->momentos().momentos().size(), std::size_t(1));
        QCOMPARE(j.barra->momentos().fim(), 0u);
    }

    // The slider takes the run there as the user lets it go.
    void theSliderGoesBack()
    {
        JanelaComMomentos j;
        j.janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j.janela));
        j.rodar(40);
        auto *controle = j.janela.findChild<QSlider *>(QStringLiteral("linhaDoTempo"));
        QTRY_COMPARE(controle->maximum(), 40);
        controle->setFocus();
        QTest::keyClick(controle, Qt::Key_Home);
        QTRY_VERIFY(j.parado() && j.w->cicles == 0);
        QTest::keyClick(controle, Qt::Key_PageUp);
        QTRY_VERIFY(j.parado() && j.w->cicles == 10);
        QCOMPARE(salvo(*j.w), j.salvos[10]);
    }

    // An exported moment is a checkpoint the runner resumes to the window's world, and from
    // which it continues as the window's run went on.
    void exportedMomentResumesInTheRunner()
    {
        QTemporaryDir pasta;
        JanelaComMomentos j;
        j.rodar(55);
        j.barra->irPara(30);
        const QString nome = pasta.filePath(QStringLiteral("momento.ckpt"));
        j.w->dialogos.escolherArquivo = [&](const QString &, const QString &, bool) { return nome; };
        j.janela.findChild<QAction *>(QStringLiteral("exportarMomentoAct"))->trigger();
        QCOMPARE(lido(nome).toStdString(), j.barra->momentos().momentos()[3].checkpoint);

        for (int ticks : {0, 25}) {
            const QString saida = pasta.filePath(QStringLiteral("saida%1.xml").arg(ticks));
            const Rodada r = rodar(QStringLiteral(ZENTOKA_BATCH),
                                   {QStringLiteral("--resume"), nome, QStringLiteral("--ticks"),
                                    QString::number(ticks), QStringLiteral("--save"), saida});
            QVERIFY2(r.status == 0, r.erros.constData());
            QCOMPARE(lido(saida), j.salvos[30u + static_cast<std::uint32_t>(ticks)]);
        }
    }

    // A fork reseeds the generator as the runner's --fork does, keeps the tree and goes on; the
    // seed offered is drawn without touching rand().
    void forkReseedsAsTheRunnerDoes_data()
    {
        QTest::addColumn<bool>("portatil");
        QTest::newRow("the C library's maths") << false;
        QTest::newRow("the program's own maths") << true;
    }

    void forkReseedsAsTheRunnerDoes()
    {
        QFETCH(bool, portatil);
        QTemporaryDir pasta;
        JanelaComMomentos j;
        j.janela.findChild<QAction *>(QStringLiteral("matematicaPortatilAct"))->setChecked(portatil);
        j.rodar(35);
        j.barra->irPara(30);
        const QString nome = pasta.filePath(QStringLiteral("momento.ckpt"));
        j.w->dialogos.escolherArquivo = [&](const QString &, const QString &, bool) { return nome; };
        j.barra->exportar();

        const std::vector<std::uint32_t> gerador = Gerador::estado();
        std::vector<std::uint32_t> oferecidas;
        j.barra->perguntarSemente = [&](std::uint32_t s) -> std::optional<std::uint32_t> {
            oferecidas.push_back(s);
            return std::nullopt;
        };
        j.barra->perguntarBifurcacao();
        j.barra->perguntarBifurcacao();
        QCOMPARE(oferecidas.size(), std::size_t(2));
        QVERIFY(oferecidas[0] != oferecidas[1]);
        QVERIFY(Gerador::estado() == gerador);
        QCOMPARE(j.w->cicles, 30u);

        const std::size_t arvore = j.w->filogenia.tamanho();
        j.w->estatistica();
        j.barra->perguntarSemente = [](std::uint32_t) { return std::optional<std::uint32_t>(1234); };
        j.janela.findChild<QAction *>(QStringLiteral("bifurcarAct"))->trigger();
        QVERIFY(j.w->running);
        j.janela.startStop();
        QCOMPARE(j.w->filogenia.tamanho(), arvore);
        QCOMPARE(j.w->historico->tamanho(), std::size_t(0));
        QCOMPARE(j.barra->momentos().momentos().back().ciclo, 30u);
        QCOMPARE(j.barra->momentos().semente, 1234u);
        j.salvos.clear();
        j.rodar(20);
        QVERIFY(j.salvos[50] != lido(nome));

        const QString saida = pasta.filePath(QStringLiteral("bifurcada.xml"));
        const Rodada r = rodar(QStringLiteral(ZENTOKA_BATCH),
                               {QStringLiteral("--resume"), nome, QStringLiteral("--fork"),
                                QStringLiteral("1234"), QStringLiteral("--ticks"), QStringLiteral("20"),
                                QStringLiteral("--save"), saida});
        QVERIFY2(r.status == 0, r.erros.constData());
        QCOMPARE(lido(saida), j.salvos[50]);
        // The fork's start is kept with its generator: back there, the fork runs again.
        j.barra->irPara(35);
        QTRY_VERIFY_WITH_TIMEOUT(j.parado(), 60000);
        QCOMPARE(salvo(*j.w), j.salvos[35]);
    }

    // A tick run on its own thread keeps its moment there.
    void aLongTickKeepsItsMoment()
    {
        JanelaComMomentos j(1);
        for (int i = 0; i < 10000; ++i)
            j.w->addGrain(Vetor(static_cast<float>(i % 100), static_cast<float>(i / 100)));
        j.w->atualizar();
        QVERIFY(j.w->tickEmCurso());
        QTRY_VERIFY_WITH_TIMEOUT(j.parado(), 60000);
        QCOMPARE(j.barra->momentos().momentos().back().ciclo, j.w->cicles);
    }

    // Keeping off keeps nothing; the interval, the bound and the switch outlive the window.
    void settingsOutliveTheWindow()
    {
        {
            JanelaComMomentos j;
            j.janela.findChild<QSpinBox *>(QStringLiteral("limiteMomentos"))->setValue(64);
            j.janela.findChild<QAction *>(QStringLiteral("guardarMomentosAct"))->setChecked(false);
            QVERIFY(!j.barra->guardando());
            j.rodar(20);
            QVERIFY(j.barra->momentos().momentos().empty());
            QVERIFY(!j.w->aposTick);
        }
        MainWindow janela;
        auto *barra = janela.findChild<BarraLinhaDoTempo *>();
        QVERIFY(!barra->guardando());
        QCOMPARE(barra->momentos().intervalo(), 10u);
        QCOMPARE(barra->momentos().limite(), 64u * 1024 * 1024);
        janela.findChild<QAction *>(QStringLiteral("guardarMomentosAct"))->trigger();
        QVERIFY(barra->guardando());
        QCOMPARE(barra->momentos().momentos().size(), std::size_t(1));
    }
};

QTEST_MAIN(TesteLinhaDoTempo)
#include "tst_linhadotempo.moc"
