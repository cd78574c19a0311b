#include "arquivo_texto.h"
#include "app/exportacao.h"
#include "stats/historicoestatistico.h"
#include "view/mundoqt.h"
#include "programa.h"
#include "render/quadro.h"
#include "view/zoom.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <cstdlib>

namespace {

ComoRodar em(const QString &pasta)
{
    ComoRodar como;
    como.pasta = pasta;
    return como;
}

Rodada render(const QStringList &args, const QString &pasta)
{
    return rodar(QStringLiteral(ZENTOKA_RENDER), args, em(pasta));
}

// The worlds the window's picture is compared on.
enum Tipo { Inicial, Cheio, Paredes };

void montar(MundoQT &w, Tipo tipo)
{
    std::srand(77);
    w.clear();
    w.Mundo::width = 8192;
    w.Mundo::height = 6144;
    w.criarPopulacao(tipo == Cheio ? 4400 : 201);
    for (int i = 0; i < 40; ++i)
        w.tick();
    if (tipo == Paredes) {
        for (int i = 0; i < 8; ++i)
            w.walls.push_front(Parede(Vetor(500.0f + 900.0f * i, 400.0f),
                                      Vetor(300.0f + 800.0f * i, 5000.0f)));
        w.walls.push_front(Parede(Vetor(4096.0f, 3072.0f), Vetor(4096.0f, 3072.0f)));
        // Painting in the window would put this grain back; a picture leaves it.
        w.addGrain(Vetor(9000.0f, 100.0f));
    }
    w.selectedbiot = &*std::next(w.biots.begin(), 7);
}

// What the window's "Save picture" writes for the world widget as it stands.
QImage retratoDaJanela(MundoQT &w)
{
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(QStringLiteral("janela.png"));
    HistoricoEstatistico historico;
    Exportacao exportacao(w, historico);
    w.dialogos.escolherArquivo = [&](const QString &, const QString &, bool) { return nome; };
    exportacao.salvarImagem();
    w.dialogos.escolherArquivo = nullptr;
    QImage imagem;
    imagem.load(nome, "PNG");
    return imagem.convertToFormat(QImage::Format_RGB32);
}

bool mesmosPixels(const QImage &a, const QImage &b, QString &onde)
{
    if (a.size() != b.size()) {
        onde = QStringLiteral("sizes differ");
        return false;
    }
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                onde = QStringLiteral("pixel (%1, %2): %3 against %4")
                           .arg(x)
                           .arg(y)
                           .arg(a.pixel(x, y), 8, 16)
                           .arg(b.pixel(x, y), 8, 16);
                return false;
            }
    return true;
}

QString ffmpegOuNada()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

// Frame count, width and height of the video's first stream, as ffprobe reads them.
QString sonda(const QString &video)
{
    const Rodada r =
        rodar(QStringLiteral("ffprobe"),
              {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
               "stream=nb_read_frames,width,height", "-of", "default=noprint_wrappers=1", video});
    return QString::fromLocal8Bit(r.saida).trimmed();
}

}  // namespace

// The renderer, as its users meet it: its frames against the window's pictures, its runs
// against the batch runner's, its videos through ffmpeg and its refusals.
class TesteRender : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Q_INIT_RESOURCE(zentoka); }

    // A frame is what the window's "Save picture" writes for the same world, size, zoom and
    // center, and drawing it changes nothing in the world.
    void frameIsTheWindowsPicture_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QSize>("tamanho");
        QTest::addColumn<float>("zoom");  // 0: the fitting one
        QTest::addColumn<QPointF>("centro");
        const QPointF meio(4096.0, 3072.0);
        QTest::newRow("first world, starting zoom") << int(Inicial) << QSize(1280, 900) << 0.5f << meio;
        QTest::newRow("first world, fitted") << int(Inicial) << QSize(1280, 900) << 0.0f << meio;
        QTest::newRow("crowded, fitted") << int(Cheio) << QSize(1280, 900) << 0.0f << meio;
        QTest::newRow("crowded, starting zoom") << int(Cheio) << QSize(1280, 900) << 0.5f << meio;
        QTest::newRow("crowded, close, corner") << int(Cheio) << QSize(640, 480) << 2.2f
                                                << QPointF(100.5, 60.25);
        QTest::newRow("walls, odd size") << int(Paredes) << QSize(333, 201) << 0.3f
                                         << QPointF(5000.0, 2500.0);
        QTest::newRow("walls, smallest zoom") << int(Paredes) << QSize(800, 600) << Zoom::menor()
                                              << meio;
    }

    void frameIsTheWindowsPicture()
    {
        QFETCH(int, tipo);
        QFETCH(QSize, tamanho);
        QFETCH(float, zoom);
        QFETCH(QPointF, centro);
        MundoQT w;
        w.resize(tamanho);
        montar(w, static_cast<Tipo>(tipo));
        Quadro::Vista vista;
        vista.tamanho = tamanho;
        if (zoom > 0.0f)
            vista.zoom = zoom;
        vista.center = Vetor(static_cast<float>(centro.x()), static_cast<float>(centro.y()));
        Quadro quadro(vista);
        w.zoom = quadro.zoomPara(w);
        w.center = quadro.centerPara(w);

        const QByteArray antes = salvo(w);
        std::srand(5);
        const int proximo = std::rand();
        std::srand(5);
        const QImage desenhado = quadro.desenhar(w).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(std::rand(), proximo);
        QCOMPARE(salvo(w), antes);

        QString onde;
        QVERIFY2(mesmosPixels(desenhado, retratoDaJanela(w), onde), qPrintable(onde));
    }

    // The same through the program: a simulation file drawn by zentoka-render is what the
    // window shows after opening it.
    void fileFrameIsTheOpenedWindowsPicture()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("sim.xml"));
        {
            MundoQT w;
            montar(w, Paredes);
            escrever(arquivo, salvo(w));
        }
        const Rodada r = render({"--frames", "f-{tick}.png", "--size", "700x500", "--zoom",
                                    "0.8", "--center", "3000.5,2000", "--quiet", arquivo},
                                   pasta.path());
        QCOMPARE(r.status, 0);
        QImage frame;
        QVERIFY(frame.load(pasta.filePath(QStringLiteral("f-40.png")), "PNG"));

        MundoQT janela;
        janela.resize(700, 500);
        janela.zoom = 0.8f;
        janela.center = Vetor(3000.5f, 2000.0f);
        janela.running = false;
        janela.dialogos.escolherArquivo = [&](const QString &, const QString &, bool) {
            return arquivo;
        };
        janela.abrirSimulacao();
        QCOMPARE(janela.cicles, 40u);
        QString onde;
        QVERIFY2(mesmosPixels(frame.convertToFormat(QImage::Format_RGB32), retratoDaJanela(janela),
                              onde),
                 qPrintable(onde));
    }

    void fitsTheLargestStep_data()
    {
        QTest::addColumn<QSize>("vista");
        QTest::addColumn<QSize>("mundo");
        QTest::newRow("default world") << QSize(1280, 900) << QSize(8192, 6144);
        QTest::newRow("small world") << QSize(1280, 900) << QSize(800, 600);
        QTest::newRow("tiny world") << QSize(1280, 900) << QSize(10, 10);
        QTest::newRow("huge world") << QSize(1280, 900) << QSize(1000000, 1000000);
        QTest::newRow("tall view") << QSize(200, 900) << QSize(8192, 6144);
    }

    // The zoom is one the wheel reaches; the whole world fits in it and not in the next step.
    void fitsTheLargestStep()
    {
        QFETCH(QSize, vista);
        QFETCH(QSize, mundo);
        const auto l = static_cast<std::uint32_t>(mundo.width());
        const auto a = static_cast<std::uint32_t>(mundo.height());
        const float z = Quadro::zoomQueCabe(vista, l, a);
        const std::vector<float> degraus = Zoom::degraus();
        const auto i = std::find(degraus.begin(), degraus.end(), z);
        QVERIFY(i != degraus.end());
        const auto cabe = [&](float zoom) {
            return int(zoom * float(l)) <= vista.width() && int(zoom * float(a)) <= vista.height();
        };
        if (i == degraus.begin() && !cabe(z))
            return;  // nothing fits: the smallest step
        QVERIFY(cabe(z));
        if (i + 1 != degraus.end())
            QVERIFY(!cabe(*(i + 1)));
    }

    // A run drawn every few ticks reaches the very world zentoka-batch reaches with the same
    // options, and its frames fall where the runner's snapshots do.
    void runEndsInTheBatchWorld_data()
    {
        QTest::addColumn<QStringList>("mundo");
        QTest::addColumn<QStringList>("quadros");  // names of the frames expected
        QTest::newRow("seeded") << QStringList{"--seed", "5", "--ticks", "120"}
                                << QStringList{"f-0.png", "f-40.png", "f-80.png", "f-120.png"};
        QTest::newRow("crowded, last frame off the grid")
            << QStringList{"--seed", "8", "--population", "1500", "--grain-energy", "1000",
                           "--energy-ceil", "10000000", "--ticks", "50"}
            << QStringList{"f-0.png", "f-40.png", "f-50.png"};
        QTest::newRow("parameters")
            << QStringList{"--seed", "3", "--mutation-probability", "100", "--ticks", "45"}
            << QStringList{"f-0.png", "f-40.png", "f-45.png"};
        QTest::newRow("loaded") << QStringList{"--seed", "9", "--load", "walls.xml", "--ticks", "40"}
                                << QStringList{"f-40.png", "f-80.png"};
        QTest::newRow("resumed") << QStringList{"--resume", "a.ckpt", "--ticks", "70"}
                                 << QStringList{"f-30.png", "f-40.png", "f-80.png", "f-100.png"};
    }

    void runEndsInTheBatchWorld()
    {
        QFETCH(QStringList, mundo);
        QFETCH(QStringList, quadros);
        QTemporaryDir pasta;
        {
            MundoQT w;
            montar(w, Paredes);
            escrever(pasta.filePath("walls.xml"), salvo(w));
        }
        const Rodada inicio = rodar(QStringLiteral(ZENTOKA_BATCH),
                                       {"--seed", "5", "--ticks", "30", "--checkpoint", "a.ckpt",
                                        "--quiet"},
                                       em(pasta.path()));
        QCOMPARE(inicio.status, 0);

        const Rodada lote =
            rodar(QStringLiteral(ZENTOKA_BATCH), mundo + QStringList{"--save", "lote.xml", "--quiet"},
                  em(pasta.path()));
        QCOMPARE(lote.status, 0);
        const Rodada r =
            render(mundo + QStringList{"--every", "40", "--frames", "f-{tick}.png", "--size",
                                      "320x240", "--save", "render.xml", "--quiet"},
                   pasta.path());
        QVERIFY2(r.status == 0, r.erros.constData());
        QCOMPARE(ler(pasta.filePath("render.xml")), ler(pasta.filePath("lote.xml")));
        QStringList feitos = QDir(pasta.path()).entryList({"f-*.png"}, QDir::Files);
        const auto numero = [](const QString &n) { return n.mid(2, n.size() - 6).toInt(); };
        std::sort(feitos.begin(), feitos.end(),
                  [&](const QString &a, const QString &b) { return numero(a) < numero(b); });
        QCOMPARE(feitos, quadros);
    }

    // A short video made end to end, read back by ffprobe.
    void videoThroughFfmpeg()
    {
        if (ffmpegOuNada().isEmpty())
            QSKIP("ffmpeg is not installed");
        QTemporaryDir pasta;
        const Rodada r = render({"--video", "v.mp4", "--fps", "5", "--size", "320x240",
                                    "--seed", "3", "--ticks", "30", "--every", "10", "--quiet"},
                                   pasta.path());
        QVERIFY2(r.status == 0, r.erros.constData());
        QCOMPARE(sonda(pasta.filePath("v.mp4")),
                 QStringLiteral("width=320\nheight=240\nnb_read_frames=4"));
    }

    // Ctrl-C ends the frames, and ffmpeg still finishes a playable file of those drawn.
    void interruptedVideoIsPlayable()
    {
        if (ffmpegOuNada().isEmpty())
            QSKIP("ffmpeg is not installed");
        QTemporaryDir pasta;
        QProcess p;
        p.setWorkingDirectory(pasta.path());
        p.start(QStringLiteral(ZENTOKA_RENDER),
                {"--video", "v.webm", "--frames", "p-{frame}.png", "--size", "160x120", "--seed",
                 "3", "--ticks", "100000000", "--every", "1", "--quiet"});
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pasta.filePath("p-000003.png")), 120000);
        ::kill(static_cast<pid_t>(p.processId()), SIGINT);
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 128 + SIGINT);
        const int pngs = QDir(pasta.path()).entryList({"p-*.png"}, QDir::Files).size();
        QCOMPARE(sonda(pasta.filePath("v.webm")),
                 QStringLiteral("width=160\nheight=120\nnb_read_frames=%1").arg(pngs));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("semPath");  // "1": run with an empty PATH
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mensagem");
        const QStringList run{"--ticks", "5", "--seed", "1"};
        QTest::newRow("no output") << run << "" << 2 << "nothing to draw into";
        QTest::newRow("no source") << QStringList{"--frames", "f.png"} << "" << 2
                                   << "give simulation files, or --ticks N";
        QTest::newRow("files and a run")
            << QStringList{"--frames", "f.png", "--seed", "3", "a.xml"} << "" << 2
            << "--seed cannot be used with simulation files";
        QTest::newRow("size of no pixels") << QStringList{"--frames", "f.png", "--size", "0x10"} + run
                                           << "" << 2 << "--size: each side of a frame must be";
        QTest::newRow("size, no height") << QStringList{"--frames", "f.png", "--size", "640x"} + run
                                         << "" << 2 << "is not of the form WIDTHxHEIGHT";
        QTest::newRow("odd size for a video")
            << QStringList{"--video", "v.mp4", "--size", "641x480"} + run << "" << 2
            << "has an odd side; a video needs even sides";
        for (const char *z : {"0.01", "5", "abc", "nan", "-0.5", "1e0"})
            QTest::addRow("zoom %s", z) << QStringList{"--frames", "f.png", "--zoom", z} + run
                                        << "" << 2 << "is not a zoom the window's wheel reaches";
        QTest::newRow("fit and zoom") << QStringList{"--frames", "f.png", "--fit", "--zoom", "1"} + run
                                      << "" << 2 << "--fit and --zoom cannot be used together";
        QTest::newRow("center") << QStringList{"--frames", "f.png", "--center", "10"} + run << ""
                                << 2 << "is not of the form X,Y";
        QTest::newRow("frames into no folder")
            << QStringList{"--frames", "nowhere/f-{tick}.png"} + run << "" << 1
            << "cannot write nowhere/f-0.png";
        QTest::newRow("frames into a folder") << QStringList{"--frames", "d-{tick}"} + run << ""
                                              << 1 << "cannot write d-0: it is a folder";
        QTest::newRow("one name for every frame") << QStringList{"--frames", "f.png"} + run << ""
                                                  << 2 << "names one file for every frame";
        QTest::newRow("one name for two files")
            << QStringList{"--frames", "f.png", "w.xml", "w.xml"} << "" << 2
            << "names one file for every frame";
        QTest::newRow("video into no folder") << QStringList{"--video", "nowhere/v.mp4"} + run << ""
                                              << 1 << "cannot write nowhere/v.mp4";
        QTest::newRow("named ffmpeg missing")
            << QStringList{"--video", "v.mp4", "--ffmpeg", "/nonexistent/ffmpeg"} + run << "" << 1
            << "/nonexistent/ffmpeg is not a program that can be run; install Debian's package "
               "ffmpeg";
        QTest::newRow("no ffmpeg on PATH") << QStringList{"--video", "v.mp4"} + run << "1" << 1
                                           << "ffmpeg is not on PATH; install Debian's package ffmpeg";
        QTest::newRow("missing file") << QStringList{"--frames", "f.png", "missing.xml"} << "" << 1
                                      << "cannot read missing.xml";
        QTest::newRow("missing world")
            << QStringList{"--frames", "f-{tick}.png", "--load", "missing.xml"} + run << "" << 1
            << "cannot read missing.xml";
        QTest::newRow("frames and video in one file")
            << QStringList{"--frames", "v-{tick}.mp4", "--video", "v-0.mp4"} + run << "" << 1
            << "--frames and --video name the same file";
        QTest::newRow("save over the loaded world")
            << QStringList{"--frames", "f-{frame}.png", "--ticks", "1", "--load", "w.xml", "--save",
                           "w.xml"}
            << "" << 1 << "--save would replace w.xml";
        QTest::newRow("save over the loaded world through a link")
            << QStringList{"--frames", "f-{frame}.png", "--ticks", "1", "--load", "w.xml", "--save",
                           "l.xml"}
            << "" << 1 << "--save would replace w.xml";
        QTest::newRow("video through a link to the save")
            << QStringList{"--video", "l.xml", "--save", "w.xml"} + run << "" << 1
            << "--video and --save name the same file";
        QTest::newRow("a later frame over the save")
            << QStringList{"--ticks", "10", "--seed", "1", "--every", "5", "--frames", "f{tick}.png",
                           "--save", "f10.png"}
            << "" << 1 << "--frames and --save name the same file at tick 10";
    }

    // Each refusal names what is wrong, and nothing is written.
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, semPath);
        QFETCH(int, status);
        QFETCH(QString, mensagem);
        QTemporaryDir pasta;
        {
            QFile w(pasta.filePath("w.xml"));
            QVERIFY(w.open(QIODevice::WriteOnly));
            w.write("<simulation size=\"800;600\"/>\n");
        }
        QVERIFY(QFile::link(QStringLiteral("w.xml"), pasta.filePath("l.xml")));
        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("d-0")));
        ComoRodar como = em(pasta.path());
        if (!semPath.isEmpty())
            como.ambiente << QStringLiteral("PATH=");
        const Rodada r = rodar(QStringLiteral(ZENTOKA_RENDER), args, como);
        const QString erros = QString::fromLocal8Bit(r.erros);
        QCOMPARE(r.status, status);
        QVERIFY2(erros.contains(mensagem), qPrintable(erros));
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
                 (QStringList{"l.xml", "w.xml"}));
    }
};

QTEST_MAIN(TesteRender)
#include "tst_render.moc"
