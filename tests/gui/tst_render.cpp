/*
 * Runs the renderer program and the drawing classes behind it, and checks the results against the
 * window's saved picture, the batch runner's world and what ffprobe and ffmpeg read back. Tests
 * that start a program write their inputs into a temporary folder, run there through rodar or
 * render, then look at status, error text and files left behind; the others call the classes in
 * process. Slots ending in _data fill the table that the slot of the same name fetches row by row.
 * Worlds for the picture tests come from montar, which fixes the random seed first. Tests needing
 * a real ffmpeg skip themselves where none is installed.
 */
#include "arquivo_texto.h"
#include "app/exportacao.h"
#include "core/arvoreviva.h"
#include "core/parentes.h"
#include "io/retomada.h"
#include "stats/historicoestatistico.h"
#include "view/mundoqt.h"
#include "programa.h"
#include "render/quadro.h"
#include "stats/historicoevolucao.h"
#include "view/cores.h"
#include "render/renderizacao.h"
#include "run/conferenciasaidas.h"
#include "view/zoom.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <map>
#include <optional>
#include <csignal>
#include <cstdlib>

namespace {

// Sets only the folder the program runs in. A test that needs another environment appends to
// ambiente on the result, as refusals and noSessionWarning do.
ComoRodar em(const QString &pasta)
{
    ComoRodar como;
    como.pasta = pasta;
    return como;
}

// Relative names in args are resolved in pasta, so whatever the renderer writes under such a name
// is found in the test's temporary folder.
Rodada render(const QStringList &args, const QString &pasta)
{
    return rodar(QStringLiteral(ZENTOKA_RENDER), args, em(pasta));
}

// The worlds the window's picture is compared on.
enum Tipo { Inicial, Cheio, Paredes };

// Replaces whatever w held with a world of 8192 by 6144. Each call with the same tipo is meant to
// give the same world, so a save made from it can be compared with a second one built elsewhere.
void montar(MundoQT &w, Tipo tipo)
{
    // The seed has to come before the population is made: the tests that follow count on a
    // repeatable world.
    std::srand(77);
    w.clear();
    // The qualified name picks the world's own fields; QWidget has functions called width and
    // height too.
    w.Mundo::width = 8192;
    w.Mundo::height = 6144;
    w.criarPopulacao(tipo == Cheio ? 4400 : 201);
    // Forty ticks leave the cycle count at 40, which is why a save of this world is drawn as
    // f-40.png. They also move the limbs away from phase 0, which
    // fileFrameIsTheOpenedWindowsPicture depends on.
    for (int i = 0; i < 40; ++i)
        w.tick();
    // The walls go in after the ticks, so the creatures have lived the same forty cycles as in
    // Inicial and may stand across a wall.
    if (tipo == Paredes) {
        // Slanting walls from top to bottom: the first runs from (500, 400) to (300, 5000), the
        // last from (6800, 400) to (5900, 5000), all inside the world.
        for (int i = 0; i < 8; ++i)
            w.walls.push_front(Parede(Vetor(500.0f + 900.0f * i, 400.0f),
                                      Vetor(300.0f + 800.0f * i, 5000.0f)));
        // A wall of no length in the exact middle of the world, to compare how both sides draw the
        // degenerate case.
        w.walls.push_front(Parede(Vetor(4096.0f, 3072.0f), Vetor(4096.0f, 3072.0f)));
        // Painting in the window would put this grain back; a picture leaves it.
        w.addGrain(Vetor(9000.0f, 100.0f));
    }
    // Selects the eighth creature. std::next does not check for the end, so at least eight must be
    // alive after the forty ticks.
    w.selectedbiot = &*std::next(w.biots.begin(), 7);
}

// What the window's "Save picture" writes for the world widget as it stands.
QImage retratoDaJanela(MundoQT &w)
{
    // The folder is deleted when this function returns, so the picture is loaded into memory
    // before that.
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(QStringLiteral("janela.png"));
    // Exportacao is built with a statistics history; an empty one is enough here, as only the
    // picture is saved.
    HistoricoEstatistico historico;
    Exportacao exportacao(w, historico);
    // Answers the file dialog without showing one, so salvarImagem runs through with no user.
    w.dialogos.escolherArquivo = [&](const QString &, const QString &, bool) { return nome; };
    exportacao.salvarImagem();
    // The lambda holds a reference to the local nome, so it is removed before that string ceases
    // to exist.
    w.dialogos.escolherArquivo = nullptr;
    QImage imagem;
    imagem.load(nome, "PNG");
    // Format_RGB32 has no transparency, which gives both sides of a comparison the same alpha
    // byte. A file that could not be loaded gives a null image, and the comparison then reports
    // differing sizes.
    return imagem.convertToFormat(QImage::Format_RGB32);
}

// Stops at the first difference, going row by row from the top, and describes it in onde. When the
// images match, onde is left untouched.
bool mesmosPixels(const QImage &a, const QImage &b, QString &onde)
{
    // Equal sizes are required before the loops, which read b within the bounds of a.
    if (a.size() != b.size()) {
        onde = QStringLiteral("sizes differ");
        return false;
    }
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                // Colours are printed as eight hexadecimal digits with alpha first: the grey of
                // 240 in each channel reads fff0f0f0.
                onde = QStringLiteral("pixel (%1, %2): %3 against %4")
                           .arg(x)
                           .arg(y)
                           .arg(a.pixel(x, y), 8, 16)
                           .arg(b.pixel(x, y), 8, 16);
                return false;
            }
    return true;
}

// An empty string means there is no ffmpeg on PATH; the video tests take that as the sign to skip.
QString ffmpegOuNada()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

// Frame count, width and height of the video's first stream, as ffprobe reads them.
QString sonda(const QString &video, const QString &campos = "nb_read_frames,width,height")
{
    // With -count_frames ffprobe decodes the whole stream, so nb_read_frames is the number of
    // frames really there and not one claimed by the header. The fields come out in ffprobe's own
    // order, not the order of campos: the default request prints width, height, then
    // nb_read_frames.
    const Rodada r =
        rodar(QStringLiteral("ffprobe"),
              {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
               "stream=" + campos, "-of", "default=noprint_wrappers=1", video});
    // Drops the last line break, so that expected texts can be written without one.
    return QString::fromLocal8Bit(r.saida).trimmed();
}

// The video's frames as ffmpeg decodes them, of the given size.
QList<QImage> quadrosDoVideo(const QString &video, QSize tamanho)
{
    // Raw rgb24 on standard output is nothing but three bytes a pixel, frame after frame, with no
    // header. The frame size therefore has to come from the caller, and a wrong one would cut the
    // frames in the wrong places.
    const Rodada r = rodar(QStringLiteral("ffmpeg"), {"-v", "error", "-i", video, "-f", "rawvideo",
                                                      "-pix_fmt", "rgb24", "-"});
    QList<QImage> quadros;
    // A frame of 320 by 240 takes 230,400 bytes. Widening the first factor makes the whole product
    // qsizetype. Neither side may be 0, or the loop below would never advance.
    const qsizetype porQuadro = qsizetype(tamanho.width()) * tamanho.height() * 3;
    // Bytes short of a whole frame at the end are left out. The line length is passed because
    // QImage otherwise expects lines padded to four bytes, and 321 pixels take 963. The conversion
    // gives each image its own pixels; before it, the image only points into r.saida, which ends
    // with this function.
    for (qsizetype i = 0; i + porQuadro <= r.saida.size(); i += porQuadro)
        quadros << QImage(reinterpret_cast<const uchar *>(r.saida.constData() + i),
                          tamanho.width(), tamanho.height(), tamanho.width() * 3,
                          QImage::Format_RGB888)
                       .convertToFormat(QImage::Format_RGB32);
    return quadros;
}

// Gives pixels in the same format as retratoDaJanela, so both can go to mesmosPixels. The result
// is null when the file is missing or is not a PNG.
QImage png(const QString &nome)
{
    QImage imagem;
    imagem.load(nome, "PNG");
    return imagem.convertToFormat(QImage::Format_RGB32);
}

// The pixels of a and b, of one size, where a channel differs by more than limite.
int longe(const QImage &a, const QImage &b, int limite)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // A pixel counts once however many of its channels are off. With a limit of 2, a red
            // of 102 against 100 passes and 103 counts.
            if (std::abs(qRed(p) - qRed(q)) > limite || std::abs(qGreen(p) - qGreen(q)) > limite ||
                std::abs(qBlue(p) - qBlue(q)) > limite)
                ++n;
        }
    return n;
}

// The pixels of a whose colour b has nowhere within one pixel, or the other way round: what a
// shift of a shape by less than a pixel does not explain.
int semPar(const QImage &a, const QImage &b)
{
    // Looks for exactly the colour cor in the three by three square around (x, y), leaving out
    // positions beyond the image's edge.
    const auto perto = [](const QImage &i, int x, int y, QRgb cor) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (i.valid(x + dx, y + dy) && i.pixel(x + dx, y + dy) == cor)
                    return true;
        return false;
    };
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // Both directions must hold for a difference to be excused. A dot moved by one pixel
            // passes: its colour is next door in b, and the background that replaced it is next
            // door in a. A dot that exists in one image only is counted, since the other has its
            // colour nowhere near.
            if (p != q && !(perto(b, x, y, p) && perto(a, x, y, q)))
                ++n;
        }
    return n;
}

// The files and folders in pasta, hidden ones too.
QStringList conteudoDe(const QString &pasta)
{
    // Sorting by name lets two readings of one folder be compared with ==. QDir::System adds links
    // whose target is gone and special files, so a leftover of that kind shows up too.
    return QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                     QDir::System,
                                 QDir::Name);
}

// A program standing for ffmpeg: it writes a little into the file it is given, then ends as
// `fim` says (a shell command).
QString ffmpegFalso(const QString &pasta, const QString &fim)
{
    // The script lands in the folder the test watches, so it has to be made before the folder's
    // contents are listed for comparison.
    const QString nome = pasta + QStringLiteral("/ffmpeg-falso");
    // In the shell, a for without a list goes through the program's arguments, so after the loop
    // ultimo holds the last one, where ffmpeg takes its output file. The word written there stands
    // for a half-made video.
    escrever(nome, "#!/bin/sh\nfor a; do ultimo=$a; done\nprintf partial > \"$ultimo\"\n" +
                       fim.toUtf8() + "\n");
    // The owner's execute permission is what lets the renderer start the script as a program.
    QFile::setPermissions(nome, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return nome;
}

}  // namespace

// The renderer, as its users meet it: its frames against the window's pictures, its runs
// against the batch runner's, its videos through ffmpeg and its refusals.
class TesteRender : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before the first test. Resources that sit in a static library are not
    // registered by themselves, and this macro does it by hand.
    void initTestCase() { Q_INIT_RESOURCE(zentoka); }

    // A frame is what the window's "Save picture" writes for the same world, size, zoom and
    // center, and drawing it changes nothing in the world.
    void frameIsTheWindowsPicture_data()
    {
        // Each row below must stream its values in the order of these columns and with exactly
        // their types, since QFETCH asks for them by name and type. The enums therefore travel as
        // int.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QSize>("tamanho");
        QTest::addColumn<float>("zoom");  // 0: the fitting one
        QTest::addColumn<QPointF>("centro");
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("acender");
        // The middle of the 8192 by 6144 world that montar makes.
        const QPointF meio(4096.0, 3072.0);
        const int genoma = int(ModoCor::Genoma);
        QTest::newRow("first world, starting zoom")
            << int(Inicial) << QSize(1280, 900) << 0.5f << meio << genoma << false;
        QTest::newRow("first world, fitted")
            << int(Inicial) << QSize(1280, 900) << 0.0f << meio << genoma << false;
        QTest::newRow("crowded, fitted") << int(Cheio) << QSize(1280, 900) << 0.0f << meio << genoma
                                         << false;
        QTest::newRow("crowded, starting zoom")
            << int(Cheio) << QSize(1280, 900) << 0.5f << meio << genoma << false;
        // The view hangs over the world's upper left corner: 640 pixels at 2.2 show about 291
        // units, so with the centre at x 100.5 the left edge lies near -45, and the top edge near
        // -49.
        QTest::newRow("crowded, close, corner") << int(Cheio) << QSize(640, 480) << 2.2f
                                                << QPointF(100.5, 60.25) << genoma << false;
        QTest::newRow("walls, odd size") << int(Paredes) << QSize(333, 201) << 0.3f
                                         << QPointF(5000.0, 2500.0) << genoma << false;
        QTest::newRow("walls, smallest zoom") << int(Paredes) << QSize(800, 600) << Zoom::menor()
                                              << meio << genoma << false;
        // Every colour mode, and relatives lit up.
        for (const ModoCor m : ModosCor::todos())
            if (m != ModoCor::Genoma)
                QTest::addRow("crowded, fitted, %s", ModosCor::nome(m))
                    << int(Cheio) << QSize(1280, 900) << 0.0f << meio << int(m) << false;
        // This and the next rows light up a family. The creature lit is not in the table; the test
        // picks it from the world it builds.
        QTest::newRow("crowded, clade, lit up")
            << int(Cheio) << QSize(640, 480) << 0.5f << meio << int(ModoCor::Clade) << true;
        QTest::newRow("walls, generation, lit up") << int(Paredes) << QSize(333, 201) << 0.3f
                                                   << QPointF(5000.0, 2500.0)
                                                   << int(ModoCor::Geracao) << true;
        QTest::newRow("first world, genome, lit up")
            << int(Inicial) << QSize(1280, 900) << 0.5f << meio << genoma << true;
    }

    void frameIsTheWindowsPicture()
    {
        QFETCH(int, tipo);
        QFETCH(QSize, tamanho);
        QFETCH(float, zoom);
        QFETCH(QPointF, centro);
        QFETCH(int, modo);
        QFETCH(bool, acender);
        MundoQT w;
        // The window's picture takes its size from the widget, so this must equal vista.tamanho or
        // the comparison fails on size alone.
        w.resize(tamanho);
        montar(w, static_cast<Tipo>(tipo));
        Quadro::Vista vista;
        vista.tamanho = tamanho;
        vista.cores = static_cast<ModoCor>(modo);
        // The window gets the same colour mode as the frame; otherwise every creature could
        // differ.
        w.escolherModoCor(vista.cores);
        if (acender) {
            // A family of three generations, wherever the run had births or not; then the
            // creature with the most living descendants.
            Biota &pai = *std::next(w.biots.begin(), 3);
            // The third birth copies whatever stands first in the list. For a third generation
            // that has to be a child of pai, so this counts on nascer leaving the newborn in
            // front.
            w.nascer(Biota(pai), pai);
            w.nascer(Biota(pai), pai);
            w.nascer(Biota(w.biots.front()), w.biots.front());
            // Built after the births, so the three newborns are counted as living descendants.
            const ArvoreViva a(w.filogenia);
            // An index into the tree, not a creature's id. Among equals the lowest index stays.
            int melhor = 0;
            for (int i = 0; i < int(a.tamanho()); ++i)
                if (a.vivos(i) > a.vivos(melhor))
                    melhor = i;
            // The frame and the window both take the creature's id, so the index is translated
            // once and the same id is given to each.
            vista.acender = a.no(melhor).id;
            w.acenderParentes(*vista.acender);
        }
        // With 0 the field stays unset, and zoomPara below works out the fitting zoom.
        if (zoom > 0.0f)
            vista.zoom = zoom;
        vista.center = Vetor(static_cast<float>(centro.x()), static_cast<float>(centro.y()));
        Quadro quadro(vista);
        // The window takes over the zoom and centre the frame settled on, so both draw the same
        // view. Whether the fitted zoom is the right one is the matter of fitsTheLargestStep.
        w.zoom = quadro.zoomPara(w);
        w.center = quadro.centerPara(w);

        // The world's save and its next random number are noted before the drawing. The generator
        // is seeded with 5, one number is read, and the same seed is set again, so if the drawing
        // takes even one random number the next std::rand no longer equals proximo.
        const QByteArray antes = salvo(w);
        std::srand(5);
        const int proximo = std::rand();
        std::srand(5);
        const QImage desenhado = quadro.desenhar(w).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(std::rand(), proximo);
        // Compared before the window paints, because painting there may change the world by
        // itself.
        QCOMPARE(salvo(w), antes);

        QString onde;
        // The window's picture is made last, after both checks that the frame left the world
        // alone.
        QVERIFY2(mesmosPixels(desenhado, retratoDaJanela(w), onde), qPrintable(onde));
    }

    // The same through the program: a simulation file drawn by zentoka-render is what the
    // window shows after opening it, its limbs where the file has them (the window starts
    // them at 0 as it opens a file, as the runner does).
    void fileFrameIsTheOpenedWindowsPicture()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("sim.xml"));
        {
            MundoQT w;
            montar(w, Paredes);
            escrever(arquivo, salvo(w));
        }
        // The file carries its cycle count of 40, and {tick} takes it from there: the frame must
        // be named f-40.png.
        const Rodada r = render({"--frames", "f-{tick}.png", "--frame-size", "700x500", "--zoom",
                                    "0.8", "--center", "3000.5,2000", "--quiet", arquivo},
                                   pasta.path());
        QCOMPARE(r.status, 0);
        QImage frame;
        QVERIFY(frame.load(pasta.filePath(QStringLiteral("f-40.png")), "PNG"));

        // The size, zoom and centre repeat the options given to the program above; changing one
        // side alone breaks the comparison.
        MundoQT janela;
        janela.resize(700, 500);
        janela.zoom = 0.8f;
        janela.center = Vetor(3000.5f, 2000.0f);
        // Keeps the opened world at the cycle of the file, so that nothing moves before its
        // picture is taken.
        janela.running = false;
        // Answers the dialog for opening a file with the save written above.
        janela.dialogos.escolherArquivo = [&](const QString &, const QString &, bool) {
            return arquivo;
        };
        janela.abrirSimulacao();
        QCOMPARE(janela.cicles, 40u);
        // A second reading of the same file, this time with the limb phases kept, as the checks
        // below show. The window's own world has them all at 0.
        Mundo comFases;
        {
            FILE *f = std::fopen(QFile::encodeName(arquivo).constData(), "r");
            QVERIFY(f);
            // The last argument is what keeps the phases from the file.
            QVERIFY(comFases.load(f, nullptr, true));
            std::fclose(f);
        }
        // The loop below walks both lists side by side with a single end check, so their lengths
        // have to agree first.
        QCOMPARE(comFases.biotcount, janela.biotcount);
        bool algumaFase = false;
        auto b = comFases.biots.begin();
        for (Biota &a : janela.biots) {
            // Confirms that the window did start every limb at 0, which is the reason for copying
            // the phases in.
            QVERIFY(std::all_of(a.angleposition.begin(), a.angleposition.end(),
                                [](float f) { return f == 0.0f; }));
            algumaFase = algumaFase || std::any_of(b->angleposition.begin(), b->angleposition.end(),
                                                   [](float f) { return f != 0.0f; });
            // Both lists were read from one file in one order, so the creatures at equal places
            // are the same creature.
            a.angleposition = (b++)->angleposition;
        }
        // At least one limb in the file must be off 0. If none were, the comparison would pass
        // even if the program ignored the phases.
        QVERIFY(algumaFase);
        QString onde;
        QVERIFY2(mesmosPixels(frame.convertToFormat(QImage::Format_RGB32), retratoDaJanela(janela),
                              onde),
                 qPrintable(onde));
    }

    // A frame drawn from a save at tick T is the frame the run drew at T, but for what the
    // file's whole-unit positions and its reversed order of creatures move: every limb stands
    // where the run had it.
    void fileFrameIsTheRunsFrame()
    {
        QTemporaryDir pasta;
        // Shared by both runs, so that the two frames show the same view at the same scale.
        const QStringList vista{"--zoom", "1", "--quiet"};
        // With 60 ticks and a frame every 60, the run draws cycle 60 and saves the world at that
        // same cycle.
        Rodada r = render(QStringList{"--seed", "5", "--population", "1500", "--ticks", "60",
                                      "--every", "60", "--frames", "run-{tick}.png", "--save",
                                      "s.xml"} + vista,
                          pasta.path());
        QVERIFY2(r.status == 0, r.erros.constData());
        r = render(QStringList{"--frames", "file-{tick}.png", "s.xml"} + vista, pasta.path());
        QVERIFY2(r.status == 0, r.erros.constData());
        const QImage daExecucao = png(pasta.filePath("run-60.png"));
        const QImage doArquivo = png(pasta.filePath("file-60.png"));
        // No --frame-size was given, so this is the renderer's default size.
        QCOMPARE(doArquivo.size(), QSize(1280, 900));
        // Every limb at phase 0 leaves about 33,000 pixels unexplained; the file's positions
        // and order, about 470.
        const int n = semPar(daExecucao, doArquivo);
        // The bound lies between the two cases: well above the 470 or so that rounding and order
        // cause, far below the 33,000 of lost phases. It is about a tenth of a percent of the
        // 1,152,000 pixels.
        QVERIFY2(n < 1200, qPrintable(QString::number(n)));
    }

    // A file that is not a simulation is refused as the runner refuses it: the file named,
    // status 1, and no frame nor video, wherever it stands among the files.
    void unreadableFileIsRefused_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<QString>("porque");
        QByteArray salvoInteiro;
        {
            // Only the text of the save is needed, for the row that cuts it in half; the world
            // itself goes at the end of this block.
            MundoQT w;
            montar(w, Paredes);
            salvoInteiro = salvo(w);
        }
        const QString xml = QStringLiteral("it is not well-formed XML");
        QTest::newRow("/dev/null") << "/dev/null" << QByteArray() << xml;
        QTest::newRow("empty") << "empty.xml" << QByteArray() << xml;
        QByteArray aleatorio;
        // A fixed seed makes the random bytes the same in every run, so a failure can be repeated.
        std::srand(11);
        for (int i = 0; i < 100000; ++i)
            aleatorio += char(std::rand() & 0xFF);
        QTest::newRow("random bytes") << "random.xml" << aleatorio << xml;
        QTest::newRow("a save cut short") << "cut.xml" << salvoInteiro.left(salvoInteiro.size() / 2)
                                          << xml;
        // Every element here is closed, so the nesting alone gets the text refused, and it is
        // expected to give the same reason as broken text.
        QTest::newRow("100,000 deep")
            << "deep.xml"
            << "<simulation>" + QByteArray("<a>").repeated(100000) +
                   QByteArray("</a>").repeated(100000) + "</simulation>\n"
            << xml;
        // Well-formed XML with the wrong root: the reader gets past the parsing, so the reason
        // differs from the rows above.
        QTest::newRow("another root") << "biot.xml" << QByteArray("<biot headmass=\"8\"/>\n")
                                      << "its root element is 'biot'";
    }

    void unreadableFileIsRefused()
    {
        QFETCH(QString, nome);
        QFETCH(QByteArray, texto);
        QFETCH(QString, porque);
        QTemporaryDir pasta;
        {
            MundoQT w;
            montar(w, Paredes);
            escrever(pasta.filePath("good.xml"), salvo(w));
        }
        // An absolute name such as /dev/null is used as it stands and is not written.
        if (!nome.startsWith('/'))
            escrever(pasta.filePath(nome), texto);
        // Taken once the inputs are in place, so any later difference comes from the renderer.
        const QStringList antes = conteudoDe(pasta.path());
        // Frames alone are tried on every machine. With ffmpeg installed, a video alone and both
        // together are added, which makes six runs in place of two.
        QList<QStringList> saidas{{"--frames", "f-{frame}.png"}};
        if (!ffmpegOuNada().isEmpty())
            saidas << QStringList{"--video", "v.mp4"} << saidas.front() + QStringList{"--video", "v.mp4"};
        for (const QStringList &para : saidas) {
            // The bad file is tried alone and between two good ones. With a good file in front,
            // the refusal must come before that file's frame is left on disk.
            for (const QStringList &arquivos :
                 {QStringList{nome}, QStringList{"good.xml", nome, "good.xml"}}) {
                const Rodada r = render(para + QStringList{"--frame-size", "320x240"} + arquivos,
                                        pasta.path());
                const QString erros = QString::fromLocal8Bit(r.erros);
                QCOMPARE(r.status, 1);
                QVERIFY2(erros.contains(nome + ": not a simulation file (" + porque + ")"),
                         qPrintable(erros));
                QCOMPARE(conteudoDe(pasta.path()), antes);
            }
        }
    }

    // Each row pairs a view with a world; fitsTheLargestStep compares them in pixels at the zoom
    // chosen.
    void fitsTheLargestStep_data()
    {
        QTest::addColumn<QSize>("vista");
        QTest::addColumn<QSize>("mundo");
        // Height decides here: the width would allow 1280 / 8192, about 0.156, the height only 900
        // / 6144, about 0.146.
        QTest::newRow("default world") << QSize(1280, 900) << QSize(8192, 6144);
        QTest::newRow("small world") << QSize(1280, 900) << QSize(800, 600);
        QTest::newRow("tiny world") << QSize(1280, 900) << QSize(10, 10);
        QTest::newRow("huge world") << QSize(1280, 900) << QSize(1000000, 1000000);
        // Width decides here: 200 / 8192 allows about 0.024, while the height would allow 0.146.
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
        // Relied on to run from the smallest zoom to the largest: the first counts as the smallest
        // and the one after z as the next larger.
        const std::vector<float> degraus = Zoom::degraus();
        // An exact comparison of floats is right here, because z has to be one of the steps itself
        // and not merely close to one.
        const auto i = std::find(degraus.begin(), degraus.end(), z);
        QVERIFY(i != degraus.end());
        // The world's side is cut to whole pixels before comparing, so 1280.9 pixels still fit a
        // view of 1280.
        const auto cabe = [&](float zoom) {
            return int(zoom * float(l)) <= vista.width() && int(zoom * float(a)) <= vista.height();
        };
        if (i == degraus.begin() && !cabe(z))
            return;  // nothing fits: the smallest step
        QVERIFY(cabe(z));
        // The largest step has none after it, so there is nothing more to check when the world
        // fits even there.
        if (i + 1 != degraus.end())
            QVERIFY(!cabe(*(i + 1)));
    }

    // A run drawn every few ticks reaches the very world zentoka-batch reaches with the same
    // options, and its frames fall where the runner's snapshots do.
    void runEndsInTheBatchWorld_data()
    {
        QTest::addColumn<QStringList>("mundo");
        QTest::addColumn<QStringList>("quadros");  // names of the frames expected
        // The test draws every 40 ticks, so 120 ticks give the start, three steps of the grid and
        // no extra frame.
        QTest::newRow("seeded") << QStringList{"--seed", "5", "--ticks", "120"}
                                << QStringList{"f-0.png", "f-40.png", "f-80.png", "f-120.png"};
        // 50 is no multiple of 40; the last cycle gets a frame all the same.
        QTest::newRow("crowded, last frame off the grid")
            << QStringList{"--seed", "8", "--population", "1500", "--grain-energy", "1000",
                           "--energy-ceil", "10000000", "--ticks", "50"}
            << QStringList{"f-0.png", "f-40.png", "f-50.png"};
        QTest::newRow("parameters")
            << QStringList{"--seed", "3", "--mutation-probability", "100", "--ticks", "45"}
            << QStringList{"f-0.png", "f-40.png", "f-45.png"};
        // walls.xml stands at cycle 40 and the count goes on from there, so 40 more ticks end at
        // 80.
        QTest::newRow("loaded") << QStringList{"--seed", "9", "--load", "walls.xml", "--ticks", "40"}
                                << QStringList{"f-40.png", "f-80.png"};
        // The checkpoint stands at cycle 30. The first frame shows that start, the next ones fall
        // on multiples of 40 counted from cycle 0, not from the start, and the last shows cycle
        // 100.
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
        // Made for every row, though only the resumed one reads it. It must be there before both
        // programs below, since they start from the same file.
        const Rodada inicio = rodar(QStringLiteral(ZENTOKA_BATCH),
                                       {"--seed", "5", "--ticks", "30", "--checkpoint", "a.ckpt",
                                        "--quiet"},
                                       em(pasta.path()));
        QCOMPARE(inicio.status, 0);

        // The runner gets the same world options as the renderer below and no others that could
        // change the world.
        const Rodada lote =
            rodar(QStringLiteral(ZENTOKA_BATCH), mundo + QStringList{"--save", "lote.xml", "--quiet"},
                  em(pasta.path()));
        QCOMPARE(lote.status, 0);
        const Rodada r =
            render(mundo + QStringList{"--every", "40", "--frames", "f-{tick}.png", "--frame-size",
                                      "320x240", "--save", "render.xml", "--quiet"},
                   pasta.path());
        QVERIFY2(r.status == 0, r.erros.constData());
        // The two saves are compared byte for byte, so drawing along the way may not alter
        // anything that a save holds.
        QCOMPARE(ler(pasta.filePath("render.xml")), ler(pasta.filePath("lote.xml")));
        QStringList feitos = QDir(pasta.path()).entryList({"f-*.png"}, QDir::Files);
        // Takes the cycle out of the name: for f-120.png, nine characters long, it reads three
        // from position 2. Sorting by text would put f-120.png before f-40.png.
        const auto numero = [](const QString &n) { return n.mid(2, n.size() - 6).toInt(); };
        std::sort(feitos.begin(), feitos.end(),
                  [&](const QString &a, const QString &b) { return numero(a) < numero(b); });
        QCOMPARE(feitos, quadros);
    }

    // A run whose births run away (a threshold read as 0 splits a creature at every tick) ends
    // after the tick that passes --max-biots, with its frame and its save, status 4 and a
    // message naming the bound.
    void populationBoundEndsTheRun()
    {
        QTemporaryDir pasta;
        // One creature in a small world, with a reproduction threshold of 0 and energy for several
        // splits.
        escrever(pasta.filePath("m.xml"), "<simulation size=\"400;400\"><biot headmass=\"5\" position=\"200;200\" "
                                          "energydistribution=\"0.5\" energy=\"1000\" reproductionthreshold=\"0\"/></simulation>");
        // With a frame every 100 ticks only cycle 0 is on the grid, so a frame at cycle 6 can come
        // only from the early end.
        const Rodada r = render({"--load", "m.xml", "--seed", "1", "--ticks", "1000", "--every", "100", "--max-biots", "50",
                                 "--frames", "f-{tick}.png", "--frame-size", "64x48", "--save", "s.xml", "--quiet"},
                                pasta.path());
        // The bound is passed and not just reached: 32 creatures after the fifth tick are still
        // within 50.
        QCOMPARE(r.status, 4);
        // Each tick doubles the creatures: 64 after the sixth.
        QVERIFY2(r.erros.contains("zentoka-render: the population passed --max-biots 50 at cycle 6, with 64 biots; the run "
                                  "ends there\n"),
                 r.erros.constData());
        QCOMPARE(QDir(pasta.path()).entryList({"f-*.png"}, QDir::Files), (QStringList{"f-0.png", "f-6.png"}));
        // The save, like the frame, holds the world at the cycle where the run ended.
        QVERIFY(ler(pasta.filePath("s.xml")).contains("<simulation cicles=\"6\""));
    }

    // A short video made end to end, read back by ffprobe.
    void videoThroughFfmpeg()
    {
        if (ffmpegOuNada().isEmpty())
            QSKIP("ffmpeg is not installed");
        QTemporaryDir pasta;
        // A file of that name is already there, so the run also shows that a finished video takes
        // its place.
        escrever(pasta.filePath("v.mp4"), "an older video");
        const Rodada r = render({"--video", "v.mp4", "--fps", "5", "--frame-size", "320x240",
                                    "--seed", "3", "--ticks", "30", "--every", "10", "--quiet"},
                                   pasta.path());
        QVERIFY2(r.status == 0, r.erros.constData());
        // Cycles 0, 10, 20 and 30 make four frames.
        QCOMPARE(sonda(pasta.filePath("v.mp4")),
                 QStringLiteral("width=320\nheight=240\nnb_read_frames=4"));
        // Nothing but the video may remain, so a temporary file left beside it would fail here.
        QCOMPARE(conteudoDe(pasta.path()), QStringList{"v.mp4"});
    }

    // A video that is not made all the way leaves the file of its name as it was, and no
    // temporary file: ffmpeg failing, ffmpeg killed, or a frame that cannot be written.
    void failedVideoKeepsTheOldOne_data()
    {
        QTest::addColumn<QString>("fim");  // of the program standing for ffmpeg, if any
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("mensagem");
        // Frames at cycles 0, 10, 20 and 30 would follow if nothing went wrong.
        const QStringList run{"--frame-size", "160x120", "--seed", "3", "--ticks", "30",
                              "--every", "10"};
        QTest::newRow("ffmpeg fails") << "exit 1" << run << "ffmpeg failed with exit status 1";
        // In the shell, $$ is the script's own process number, so the script ends itself by signal
        // 9 after writing its partial file.
        QTest::newRow("ffmpeg killed") << "kill -9 $$" << run << "ffmpeg was ended by signal 9";
        // An empty first column means the real ffmpeg is used. The frame for cycle 10 would be
        // named d-10, which the test has made a folder, so the run breaks off after d-0 was drawn.
        QTest::newRow("a frame not written")
            << "" << run + QStringList{"--frames", "d-{tick}"} << "cannot write d-10";
    }

    void failedVideoKeepsTheOldOne()
    {
        QFETCH(QString, fim);
        QFETCH(QStringList, args);
        QFETCH(QString, mensagem);
        if (fim.isEmpty() && ffmpegOuNada().isEmpty())
            QSKIP("ffmpeg is not installed");
        QTemporaryDir pasta;
        escrever(pasta.filePath("v.mp4"), "an older video");
        // Made for every row, but it gets in the way only where --frames uses the name d-{tick}.
        QVERIFY(QDir(pasta.path()).mkdir("d-10"));
        if (!fim.isEmpty())
            args << "--ffmpeg" << ffmpegFalso(pasta.path(), fim);
        const QStringList antes = conteudoDe(pasta.path());
        const Rodada r = render(args + QStringList{"--video", "v.mp4", "--quiet"}, pasta.path());
        const QString erros = QString::fromLocal8Bit(r.erros);
        QCOMPARE(r.status, 1);
        QVERIFY2(erros.contains(mensagem), qPrintable(erros));
        // The content is checked besides the names: a partial video under the old name would leave
        // the list of files unchanged.
        QCOMPARE(ler(pasta.filePath("v.mp4")), QByteArray("an older video"));
        QStringList depois = conteudoDe(pasta.path());
        // The frame drawn before the failure stays and is taken out of the comparison. In the
        // other rows there is none, and this removes nothing.
        depois.removeAll("d-0");
        QCOMPARE(depois, antes);
    }

    // A GIF's frames have the PNG frames' colours, from a palette made from each frame, at any
    // size.
    void gifHasTheFramesColours()
    {
        if (ffmpegOuNada().isEmpty())
            QSKIP("ffmpeg is not installed");
        QTemporaryDir pasta;
        // Both sides are odd, which a GIF accepts; the refusals table shows that an MP4 does not.
        const Rodada r = render({"--video", "v.gif", "--frames", "p-{frame}.png", "--frame-size",
                                 "321x241", "--seed", "3", "--ticks", "30", "--every", "10",
                                 "--quiet"},
                                pasta.path());
        QVERIFY2(r.status == 0, r.erros.constData());
        // The size must repeat the one given to the renderer, since the decoded bytes do not tell
        // where a frame ends.
        const QList<QImage> quadros = quadrosDoVideo(pasta.filePath("v.gif"), QSize(321, 241));
        QCOMPARE(quadros.size(), 4);
        for (int i = 0; i < quadros.size(); ++i) {
            // {frame} counts frames from 0 in six digits and not cycles, so the picture of cycle
            // 10 is p-000001.png.
            const QImage quadro = png(pasta.filePath(QStringLiteral("p-%1.png").arg(i, 6, 10, QChar('0'))));
            // ffmpeg 7's palettes (made in another colour space) may be off by one in a channel.
            const int n = longe(quadro, quadros[i], 2);
            // One pixel in a thousand may differ by more than the limit: 77 of the 77,361 in this
            // frame.
            QVERIFY2(n <= quadro.width() * quadro.height() / 1000,
                     qPrintable(QStringLiteral("frame %1: %2 pixels differ").arg(i).arg(n)));
        }
    }

    // An MP4 has its index before its frames, and its colour space tagged as it is converted.
    void mp4IsTaggedAndIndexedFirst()
    {
        if (ffmpegOuNada().isEmpty())
            QSKIP("ffmpeg is not installed");
        QTemporaryDir pasta;
        const Rodada r = render({"--video", "v.mp4", "--frame-size", "320x240", "--seed", "3",
                                 "--ticks", "20", "--every", "10", "--quiet"},
                                pasta.path());
        QVERIFY2(r.status == 0, r.erros.constData());
        // The range and the three colour fields are read as the file states them, so a player that
        // trusts these tags shows the colours the conversion meant.
        QCOMPARE(sonda(pasta.filePath("v.mp4"),
                       "pix_fmt,color_range,color_space,color_transfer,color_primaries"),
                 QStringLiteral("pix_fmt=yuv420p\ncolor_range=tv\ncolor_space=bt709\n"
                                "color_transfer=bt709\ncolor_primaries=bt709"));
        const QByteArray video = ler(pasta.filePath("v.mp4"));
        // moov is the box with the index and mdat the one with the frames. indexOf gives -1 for a
        // missing one, which would pass the comparison below, so its presence is checked first.
        QVERIFY(video.indexOf("moov") >= 0);
        QVERIFY(video.indexOf("moov") < video.indexOf("mdat"));
    }

    // --full-color keeps the creatures' colours that 4:2:0 shares among four pixels.
    void fullColorKeepsColours()
    {
        if (ffmpegOuNada().isEmpty())
            QSKIP("ffmpeg is not installed");
        QTemporaryDir pasta;
        // With 0 ticks only the starting world is drawn. One frame is also what makes a name
        // without a field, p.png, acceptable.
        const QStringList run{"--frame-size", "320x240", "--seed", "3", "--ticks", "0", "--quiet"};
        Rodada r = render(run + QStringList{"--video", "v420.mp4", "--frames", "p.png"},
                          pasta.path());
        QVERIFY2(r.status == 0, r.erros.constData());
        r = render(run + QStringList{"--video", "v444.mp4", "--full-color"}, pasta.path());
        QVERIFY2(r.status == 0, r.erros.constData());
        QCOMPARE(sonda(pasta.filePath("v444.mp4"), "pix_fmt"), QStringLiteral("pix_fmt=yuv444p"));
        const QImage quadro = png(pasta.filePath("p.png"));
        const QList<QImage> v420 = quadrosDoVideo(pasta.filePath("v420.mp4"), QSize(320, 240));
        const QList<QImage> v444 = quadrosDoVideo(pasta.filePath("v444.mp4"), QSize(320, 240));
        // Checked before front() is used below, which needs a list that is not empty.
        QCOMPARE(v420.size(), 1);
        QCOMPARE(v444.size(), 1);
        // A difference of up to 40 in a channel is passed over, so ordinary compression does not
        // count, while colour spread over neighbouring pixels does.
        const int cheia = longe(quadro, v444.front(), 40);
        const int dividida = longe(quadro, v420.front(), 40);
        // Full colour must leave fewer than half as many wrong pixels as shared colour. If neither
        // left any, this would fail too, so the scene has to have fine coloured detail.
        QVERIFY2(cheia * 2 < dividida, qPrintable(QStringLiteral("%1 against %2").arg(cheia).arg(dividida)));
    }

    // --video-options reach the encoder: H.264 writes the settings it used into the stream.
    void videoOptionsReachTheEncoder()
    {
        if (ffmpegOuNada().isEmpty())
            QSKIP("ffmpeg is not installed");
        QTemporaryDir pasta;
        // The option text starts with a space and has two in a row, so the splitting into
        // arguments must not produce empty ones.
        const Rodada r = render({"--video", "v.mp4", "--video-options",
                                 " -crf 37  -preset ultrafast -threads 2", "--frame-size",
                                 "160x120", "--seed", "3", "--ticks", "0", "--quiet"},
                                pasta.path());
        QVERIFY2(r.status == 0, r.erros.constData());
        const QByteArray video = ler(pasta.filePath("v.mp4"));
        // The spaces on both sides hold the match to a whole setting: without them threads=2 would
        // also be found inside a longer name or number.
        QVERIFY(video.contains(" crf=37.0 "));
        QVERIFY(video.contains(" threads=2 "));
    }

    // Ctrl-C ends the frames, and ffmpeg still finishes a playable file of those drawn.
    void interruptedVideoIsPlayable()
    {
        if (ffmpegOuNada().isEmpty())
            QSKIP("ffmpeg is not installed");
        QTemporaryDir pasta;
        // Started directly, because the program has to be signalled while it is still running.
        QProcess p;
        p.setWorkingDirectory(pasta.path());
        // So many ticks cannot end within the waiting time; only the signal stops this run.
        p.start(QStringLiteral(ZENTOKA_RENDER),
                {"--video", "v.webm", "--frames", "p-{frame}.png", "--frame-size", "160x120", "--seed",
                 "3", "--ticks", "100000000", "--every", "1", "--quiet"});
        QVERIFY(p.waitForStarted());
        // Waits for the fourth picture, so the signal arrives when several frames have been drawn
        // and ffmpeg has had work.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pasta.filePath("p-000003.png")), 120000);
        ::kill(static_cast<pid_t>(p.processId()), SIGINT);
        QVERIFY(p.waitForFinished(120000));
        // A normal exit shows that the program handled the signal and left by itself; a process
        // killed by it would be reported as crashed.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        // The shell's convention for an end by signal: 128 + 2 gives 130.
        QCOMPARE(p.exitCode(), 128 + SIGINT);
        // The pictures tell how many frames the run got to, which varies with the machine, and the
        // video must hold exactly as many.
        const int pngs = QDir(pasta.path()).entryList({"p-*.png"}, QDir::Files).size();
        QCOMPARE(sonda(pasta.filePath("v.webm")),
                 QStringLiteral("width=160\nheight=120\nnb_read_frames=%1").arg(pngs));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("semPath");  // "1": run with an empty PATH
        // In these rows 2 goes with a command line that is wrong in itself, 1 with what turns up
        // once names, files and programs are looked at.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mensagem");
        // A short run that many rows append, so that the fault named in the row is the only one.
        const QStringList run{"--ticks", "5", "--seed", "1"};
        QTest::newRow("no output") << run << "" << 2 << "nothing to draw into";
        QTest::newRow("no source") << QStringList{"--frames", "f.png"} << "" << 2
                                   << "give simulation files, or --ticks N";
        QTest::newRow("files and a run")
            << QStringList{"--frames", "f.png", "--seed", "3", "a.xml"} << "" << 2
            << "--seed cannot be used with simulation files";
        QTest::newRow("files and a bound on the run's population")
            << QStringList{"--frames", "f.png", "--max-biots", "10", "a.xml"} << "" << 2
            << "--max-biots cannot be used with simulation files";
        QTest::newRow("size of no pixels") << QStringList{"--frames", "f.png", "--frame-size", "0x10"} + run
                                           << "" << 2 << "--frame-size: each side of a frame must be";
        QTest::newRow("size, no height") << QStringList{"--frames", "f.png", "--frame-size", "640x"} + run
                                         << "" << 2 << "is not of the form WIDTHxHEIGHT";
        QTest::newRow("odd size for a video")
            << QStringList{"--video", "v.mp4", "--frame-size", "641x480"} + run << "" << 2
            << "has an odd side; a video needs even sides";
        // The last form, 1e0, has the value 1, which is accepted elsewhere when written as 1, so
        // the way of writing a zoom counts as well as its value.
        for (const char *z : {"0.01", "5", "abc", "nan", "-0.5", "1e0"})
            QTest::addRow("zoom %s", z) << QStringList{"--frames", "f.png", "--zoom", z} + run
                                        << "" << 2 << "is not a zoom the window's wheel reaches";
        QTest::newRow("fit and zoom") << QStringList{"--frames", "f.png", "--fit", "--zoom", "1"} + run
                                      << "" << 2 << "--fit and --zoom cannot be used together";
        QTest::newRow("center") << QStringList{"--frames", "f.png", "--center", "10"} + run << ""
                                << 2 << "is not of the form X,Y";
        // w.xml is an ordinary file, so it cannot serve as the folder the frame's name asks for.
        QTest::newRow("frames under a file")
            << QStringList{"--frames", "w.xml/f-{tick}.png"} + run << "" << 1
            << "cannot write w.xml/f-0.png: w.xml is not a folder";
        // The frames need two new folders, while the clash lies at the last frame, cycle 10. Since
        // nothing may remain, neither new nor new/deeper may be there afterwards.
        QTest::newRow("frames' folder made, then a refusal")
            << QStringList{"--ticks", "10", "--seed", "1", "--every", "5", "--frames",
                           "new/deeper/f{tick}.png", "--save", "new/deeper/f10.png"}
            << "" << 1 << "--frames and --save name the same file at tick 10";
        QTest::newRow("the runner's --size")
            << QStringList{"--frames", "f-{tick}.png", "--size", "800x600"} + run << "" << 2
            << "--size is not an option of zentoka-render, where a frame and a world each have "
               "a size: give the frame's with --frame-size WxH, the world's with --world-size WxH";
        QTest::newRow("the runner's --size=")
            << QStringList{"--frames", "f-{tick}.png", "--size=800x600"} + run << "" << 2
            << "give the frame's with --frame-size WxH, the world's with --world-size WxH";
        QTest::newRow("full colour without a video")
            << QStringList{"--frames", "f-{tick}.png", "--full-color"} + run << "" << 2
            << "--full-color needs --video FILE";
        QTest::newRow("video options without a video")
            << QStringList{"--frames", "f-{tick}.png", "--video-options", "-crf 18"} + run << ""
            << 2 << "--video-options needs --video FILE";
        QTest::newRow("full colour for a GIF")
            << QStringList{"--video", "v.gif", "--full-color"} + run << "" << 2
            << "--full-color: a GIF's colours come from a palette";
        // The file stands at cycle 3000, so the name with {tick} filled in is the file's own.
        QTest::newRow("frame over the file drawn")
            << QStringList{"--frames", "run-{tick}.xml", "run-3000.xml"} << "" << 1
            << "--frames would replace run-3000.xml, one of the simulation files drawn";
        // The first file, at cycle 300, would give a harmless name; the clash comes with the
        // second and must be found before anything is drawn.
        QTest::newRow("frame over a later file drawn")
            << QStringList{"--frames", "run-{tick}.xml", "a.xml", "run-3000.xml"} << "" << 1
            << "--frames would replace run-3000.xml at tick 3000, one of the simulation files drawn";
        // A width of 2 does not shorten 3000, so the padded name is the same as the plain one.
        QTest::newRow("padded frame over a later file drawn")
            << QStringList{"--frames", "run-{tick:02}.xml", "a.xml", "run-3000.xml"} << "" << 1
            << "--frames would replace run-3000.xml at tick 3000, one of the simulation files drawn";
        // Frames are numbered from 0, so the second file's frame is number 1 and would be written
        // over that very file.
        QTest::newRow("numbered frame over a later file drawn")
            << QStringList{"--frames", "f{frame}.xml", "a.xml", "f000001.xml"} << "" << 1
            << "--frames would replace f000001.xml, one of the simulation files drawn";
        QTest::newRow("two files at one cycle")
            << QStringList{"--frames", "f-{tick}.png", "w.xml", "a.xml", "b.xml"} << "" << 1
            << "--frames: a.xml and b.xml are both at cycle 300, so their frames would both be "
               "f-300.png; put {frame} into the name";
        // 300 already fills three digits, so padding does not keep the two names apart.
        QTest::newRow("one file twice")
            << QStringList{"--frames", "f-{tick:03}.png", "a.xml", "a.xml"} << "" << 1
            << "--frames: a.xml and a.xml are both at cycle 300, so their frames would both be "
               "f-300.png";
        // The test makes d-0 a folder, and the first frame, at cycle 0, would need that name.
        QTest::newRow("frames into a folder") << QStringList{"--frames", "d-{tick}"} + run << ""
                                              << 1 << "cannot write d-0: it is a folder";
        QTest::newRow("one name for every frame") << QStringList{"--frames", "f.png"} + run << ""
                                                  << 2 << "names one file for every frame";
        QTest::newRow("one name for two files")
            << QStringList{"--frames", "f.png", "w.xml", "w.xml"} << "" << 2
            << "names one file for every frame";
        // The renderer makes missing folders for frames, as framesMakeTheirFolders shows, but not
        // for a video.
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
        // The two names look different until {tick} is filled in: at cycle 0 the frame is v-0.mp4.
        QTest::newRow("frames and video in one file")
            << QStringList{"--frames", "v-{tick}.mp4", "--video", "v-0.mp4"} + run << "" << 1
            << "--frames and --video name the same file";
        QTest::newRow("save over the loaded world")
            << QStringList{"--frames", "f-{frame}.png", "--ticks", "1", "--load", "w.xml", "--save",
                           "w.xml"}
            << "" << 1 << "--save would replace w.xml";
        // l.xml is a link to w.xml. The names differ but the file is the same, so comparing names
        // as text would not find this.
        QTest::newRow("save over the loaded world through a link")
            << QStringList{"--frames", "f-{frame}.png", "--ticks", "1", "--load", "w.xml", "--save",
                           "l.xml"}
            << "" << 1 << "--save would replace w.xml";
        QTest::newRow("video through a link to the save")
            << QStringList{"--video", "l.xml", "--save", "w.xml"} + run << "" << 1
            << "--video and --save name the same file";
        QTest::newRow("unknown colour")
            << QStringList{"--frames", "f.png", "--colour-by", "rainbow"} + run << "" << 2
            << "--colour-by: 'rainbow' is none of genome, clade, generation";
        QTest::newRow("light up no id")
            << QStringList{"--frames", "f.png", "--light-up", "-3"} + run << "" << 2
            << "--light-up: '-3' is not a creature's id";
        QTest::newRow("follow files") << QStringList{"--frames", "f.png", "--follow", "3", "a.xml"}
                                      << "" << 2 << "--follow needs a run (--ticks N)";
        QTest::newRow("light up files")
            << QStringList{"--frames", "f.png", "--light-up", "3", "a.xml"} << "" << 2
            << "--light-up needs a run (--ticks N)";
        QTest::newRow("follow and center")
            << QStringList{"--frames", "f.png", "--follow", "3", "--center", "1,1"} + run << ""
            << 2 << "--follow and --center cannot be used together";
        // Only the third frame, at cycle 10, has the save's name; f0.png and f5.png would do no
        // harm. The clash has to be found before the run starts.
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
        // Small worlds without creatures, differing only in their cycle. The table's rows count on
        // these names and cycles: a.xml and b.xml share 300, and two files are named as a frame of
        // theirs would be.
        const std::map<QString, QByteArray> simulacoes = {
            {"w.xml", "<simulation size=\"800;600\"/>\n"},
            {"a.xml", "<simulation cicles=\"300\" size=\"800;600\"/>\n"},
            {"b.xml", "<simulation cicles=\"300\" size=\"800;600\"/>\n"},
            {"run-3000.xml", "<simulation cicles=\"3000\" size=\"800;600\"/>\n"},
            {"f000001.xml", "<simulation cicles=\"5\" size=\"800;600\"/>\n"}};
        for (const auto &[nome, texto] : simulacoes)
            escrever(pasta.filePath(nome), texto);
        // The link's target is relative, so it is looked up from the link's own folder and leads
        // to the w.xml beside it.
        QVERIFY(QFile::link(QStringLiteral("w.xml"), pasta.filePath("l.xml")));
        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("d-0")));
        // Taken after the link and the folder are made, so that they are not mistaken for
        // something the renderer wrote.
        const QStringList antes = conteudoDe(pasta.path());
        ComoRodar como = em(pasta.path());
        // Entries have the form NAME=value; this one leaves PATH empty, so ffmpeg cannot be found
        // by name.
        if (!semPath.isEmpty())
            como.ambiente << QStringLiteral("PATH=");
        const Rodada r = rodar(QStringLiteral(ZENTOKA_RENDER), args, como);
        const QString erros = QString::fromLocal8Bit(r.erros);
        QCOMPARE(r.status, status);
        QVERIFY2(erros.contains(mensagem), qPrintable(erros));
        QCOMPARE(conteudoDe(pasta.path()), antes);
        // The list of names would not show a file that was overwritten in place, so every content
        // is read back.
        for (const auto &[nome, texto] : simulacoes)
            QCOMPARE(ler(pasta.filePath(nome)), texto);
    }

    // --frames makes the folders its names need, one for each frame where the tick is in the
    // folder's part; {tick:0N} pads the cycle.
    void framesMakeTheirFolders_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QStringList>("feitos");
        // Folders are listed as well as files, in plain text order, because the test sorts what it
        // finds that way.
        QTest::newRow("a folder, padded")
            << "frames/f-{tick:05}.png"
            << QStringList{"frames", "frames/f-00000.png", "frames/f-00010.png", "frames/f-00020.png"};
        // The cycle is in the folder's part of the name, so each of the three frames needs a
        // folder of its own.
        QTest::newRow("a folder a frame")
            << "by/t{tick}/f.png"
            << QStringList{"by", "by/t0", "by/t0/f.png", "by/t10", "by/t10/f.png", "by/t20",
                           "by/t20/f.png"};
    }

    void framesMakeTheirFolders()
    {
        QFETCH(QString, modelo);
        QFETCH(QStringList, feitos);
        QTemporaryDir pasta;
        const Rodada r = render({"--frames", modelo, "--frame-size", "64x48", "--seed", "3",
                                 "--ticks", "20", "--every", "10", "--quiet"},
                                pasta.path());
        QVERIFY2(r.status == 0, r.erros.constData());
        QStringList achados;
        // Walks all levels below the temporary folder, so folders made by mistake are found too.
        QDirIterator i(pasta.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                       QDirIterator::Subdirectories);
        while (i.hasNext())
            achados << QDir(pasta.path()).relativeFilePath(i.next());
        // QDirIterator promises no order, so the names are sorted before the comparison.
        achados.sort();
        QCOMPARE(achados, feitos);
    }

    // The names with the tick in them, as the renderer and the runner make them and as the
    // output check finds the tick at which one names a given file.
    void tickNames_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<uint>("tick");
        QTest::addColumn<QString>("nome");
        QTest::newRow("plain") << "f-{tick}.png" << 42u << "f-42.png";
        QTest::newRow("padded") << "f-{tick:05}.png" << 42u << "f-00042.png";
        // The width is a minimum: 12345 keeps its five digits where two are asked for.
        QTest::newRow("wider than the width") << "f-{tick:02}.png" << 12345u << "f-12345.png";
        // The largest 32-bit cycle has ten digits, the widest a field allows.
        QTest::newRow("widest") << "{tick:010}" << 4294967295u << "4294967295";
        QTest::newRow("widest, padded") << "{tick:010}" << 7u << "0000000007";
        // The seed is the 9 that tickNames passes to each call.
        QTest::newRow("both, and the seed") << "{seed}/{tick}-{tick:03}" << 7u << "9/7-007";
        // None of these is a valid field, so the text stays as written: a width above 10, no
        // width, a width that starts with 0, no 0 in front, no closing brace, or something that is
        // not a digit.
        for (const char *literal : {"{tick:011}", "{tick:00}", "{tick:0}", "{tick:5}", "{tick:05",
                                    "{tick:005}", "{tick:0x}"})
            QTest::addRow("%s stays", literal) << literal << 3u << literal;
    }

    void tickNames()
    {
        QFETCH(QString, modelo);
        QFETCH(uint, tick);
        QFETCH(QString, nome);
        const std::string m = modelo.toStdString();
        // The output check and the renderer make names by separate functions. They must agree, or
        // the check would look for clashes under names the renderer does not use.
        QCOMPARE(QString::fromStdString(ConferenciaSaidas::nomeDeSaida(m, 9, tick)), nome);
        QCOMPARE(QString::fromStdString(Renderizacao::nomeDoQuadro(m, 9, tick, 0)), nome);
        // In this table a model has a tick field exactly where the finished name differs from the
        // model.
        QCOMPARE(ConferenciaSaidas::temTick(m), nome != modelo);
        // Without a field there is no tick to search for, so the rest does not apply to these
        // rows.
        if (nome == modelo)
            return;
        QTemporaryDir pasta;
        // This local string hides the helper function em for the rest of the test.
        const std::string em = pasta.path().toStdString() + "/";
        // The reverse direction: from the model and a finished name back to the cycle.
        QCOMPARE(ConferenciaSaidas::tickQueAlcanca(em + m, 9, em + nome.toStdString()),
                 std::optional<std::uint32_t>(tick));
        // A name the field cannot write: a padded one unpadded, or zeros in front of more
        // digits than the width.
        const std::string outro = modelo.contains(":0")
                                      ? ConferenciaSaidas::nomeDeSaida(
                                            modelo.replace(QRegularExpression(":0[0-9]+"), "")
                                                .toStdString(),
                                            9, tick)
                                      : std::string("0") + nome.toStdString();
        // For {tick:05} and 42 the other name is f-42.png, which padding never writes. For
        // {tick:02} and 12345 it equals the real name, as there was nothing to pad, and no check
        // is made.
        if (outro != nome.toStdString())
            QCOMPARE(ConferenciaSaidas::tickQueAlcanca(em + m, 9, em + outro), std::nullopt);
    }

    // No warning about the desktop session's runtime folder, which a renderer in a batch job
    // has not.
    void noSessionWarning()
    {
        QTemporaryDir pasta;
        ComoRodar como = em(pasta.path());
        // Set to nothing, which is how a job without a desktop session looks to Qt.
        como.ambiente << QStringLiteral("XDG_RUNTIME_DIR=");
        const Rodada r = rodar(QStringLiteral(ZENTOKA_RENDER),
                               {"--frames", "f.png", "--seed", "1", "--ticks", "0", "--quiet",
                                "--caption"},
                               como);
        QCOMPARE(r.status, 0);
        // The error text must be wholly empty, so a warning raised while drawing the caption's
        // text fails this as well.
        QCOMPARE(r.erros, QByteArray());
    }

    // A run's frames in a colour mode with its legend and relatives lit up are the frames the
    // window's paint gives the same world, which a checkpoint holds with its tree.
    void colourModeFramesOfARun_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::newRow("clade") << "clade";
        QTest::newRow("generation") << "generation";
        QTest::newRow("energy distribution") << "energy-distribution";
    }

    void colourModeFramesOfARun()
    {
        QFETCH(QString, modo);
        QTemporaryDir pasta;
        const QStringList mundo{"--seed", "4", "--size", "1600x1200", "--population", "80",
                                "--energy-ceil", "40000", "--quiet"};
        // Eight hundred ticks give the families time to grow and lose members, so that lighting
        // one up has something to show.
        QCOMPARE(rodar(QStringLiteral(ZENTOKA_BATCH),
                       mundo + QStringList{"--ticks", "800", "--checkpoint", "c.ckpt"}, em(pasta.path()))
                     .status,
                 0);
        // The checkpoint is also read here, giving the test the very world and tree from which the
        // program draws.
        Mundo w;
        Retomada::Plano plano;
        Retomada leitor;
        QVERIFY(leitor.lerArquivo(pasta.filePath("c.ckpt").toStdString(), w, plano));
        const ArvoreViva a(w.filogenia);
        // The index of the founding creature with the most living descendants. There must be at
        // least one root, or front() has nothing to give.
        int raiz = a.raizes().front();
        for (const int r : a.raizes())
            if (a.vivos(r) > a.vivos(raiz))
                raiz = r;
        // Guards the choice: lighting up a family of one or two would prove little.
        QVERIFY(a.vivos(raiz) > 2);
        const std::uint64_t ancestral = a.no(raiz).id;

        // With 0 ticks the frame shows the checkpoint as it stands, which is the world w holds.
        const Rodada r = render({"--resume", "c.ckpt", "--ticks", "0", "--frames", "f.png",
                                 "--frame-size", "640x480", "--colour-by", modo, "--legend",
                                 "--light-up", QString::number(ancestral), "--quiet"},
                                pasta.path());
        QVERIFY2(r.status == 0, r.erros.constData());
        // Repeats the program's options field by field, so both frames come from the same request.
        Quadro::Vista vista;
        vista.tamanho = QSize(640, 480);
        QVERIFY(ModosCor::deNome(modo.toStdString(), vista.cores));
        vista.acender = ancestral;
        vista.legendaCores = true;
        Quadro quadro(vista);
        const QImage esperado = quadro.desenhar(w).convertToFormat(QImage::Format_RGB32);
        // The creature asked for is not among its lit relatives. If its family has 12 living
        // members and it is one of them, 11 are lit; if it is dead, all 12 are.
        QCOMPARE(quadro.aparenciaDesenhada().acesos().size(), std::size_t(a.vivos(raiz)) - a.vivo(raiz));
        QString onde;
        QVERIFY2(mesmosPixels(png(pasta.filePath("f.png")), esperado, onde), qPrintable(onde));
        // The legend's box in the upper right corner.
        QCOMPARE(esperado.pixel(640 - 6, 6), qRgb(240, 240, 240));
    }

    // Followed, the frames keep the creature in their middle and, when it dies, its oldest
    // living descendant, as the plain rule gives on the same run.
    void followKeepsTheLineageInTheMiddle()
    {
        QTemporaryDir pasta;
        // With 0 ticks the checkpoint holds the start, from which the test and the program each
        // run the same cycles.
        QCOMPARE(rodar(QStringLiteral(ZENTOKA_BATCH),
                       {"--seed", "3", "--size", "1600x1200", "--population", "80",
                        "--energy-ceil", "40000", "--ticks", "0", "--checkpoint", "c.ckpt",
                        "--quiet"},
                       em(pasta.path()))
                     .status,
                 0);
        const std::string inicio = pasta.filePath("c.ckpt").toStdString();
        constexpr int ciclos = 1500;
        // Gives null when the creature is dead. The pointer leads into the world's list, so it is
        // not to be kept over a tick.
        const auto vivo = [](Mundo &w, std::uint64_t id) -> Biota * {
            for (Biota &b : w.biots)
                if (b.id == id)
                    return &b;
            return nullptr;
        };
        // The oldest living creature whose line passes id, ties to the first in the list.
        const auto sucessor = [](Mundo &w, std::uint64_t id) -> Biota * {
            Biota *melhor = nullptr;
            for (Biota &b : w.biots) {
                bool desce = false;
                // Climbs from a living creature towards its root, comparing each ancestor with id,
                // and stops at the first match. For a creature 9 born of 7, itself born of 3, the
                // line of 3 is found at the second step.
                for (const Filogenia::No *n = w.filogenia.no(b.id); n && !n->raiz() && !desce;
                     n = w.filogenia.no(n->ancestral))
                    desce = n->ancestral == id;
                if (desce && (!melhor || b.age > melhor->age))
                    melhor = &b;
            }
            return melhor;
        };
        // Each creature of the start followed by the plain rule: the one that changes hands
        // most, and where its lineage stands at the end.
        std::uint64_t escolhido = 0;
        {
            Mundo w;
            Retomada::Plano plano;
            QVERIFY(Retomada().lerArquivo(inicio, w, plano));
            // For each creature of the start, the one that now stands for it; empty once its line
            // has died out.
            std::map<std::uint64_t, std::optional<std::uint64_t>> seguidos;
            std::map<std::uint64_t, int> trocas;
            for (const Biota &b : w.biots)
                seguidos[b.id] = b.id;
            for (int i = 0; i < ciclos; ++i) {
                // The successor is looked for right after each tick, because a later look could
                // find another creature the oldest.
                w.tick();
                for (auto &[origem, s] : seguidos) {
                    // Nothing to do while the followed one lives, or once the line is gone.
                    if (!s || vivo(w, *s))
                        continue;
                    const Biota *p = sucessor(w, *s);
                    s = p ? std::optional<std::uint64_t>(p->id) : std::nullopt;
                    // Counts one change of hands, and none when no descendant was left.
                    trocas[origem] += p != nullptr;
                }
            }
            int mais = 0;
            // Only lines still alive at the end qualify, since the last frame needs a creature to
            // stand on. Among equals the lowest id stays.
            for (const auto &[origem, n] : trocas)
                if (n > mais && seguidos[origem]) {
                    mais = n;
                    escolhido = origem;
                }
            // Without a single change of hands the test would show only that a living creature is
            // followed.
            QVERIFY(mais >= 1);
        }
        // The same start is read and run again for the chosen line alone. This counts on the
        // checkpoint holding everything the ticks depend on, or the second run would differ from
        // the first.
        Mundo w;
        Retomada::Plano plano;
        QVERIFY(Retomada().lerArquivo(inicio, w, plano));
        std::uint64_t s = escolhido;
        for (int i = 0; i < ciclos; ++i) {
            w.tick();
            if (!vivo(w, s)) {
                const Biota *p = sucessor(w, s);
                QVERIFY(p);
                s = p->id;
            }
        }
        // The creature at the end is another than the one asked for, so a renderer that stayed on
        // the first one could not pass.
        QVERIFY(s != escolhido);

        // Frames fall only on the first and last cycle, yet the line changes hands in between, so
        // the renderer has to follow it through the ticks it does not draw.
        const Rodada r = render({"--resume", "c.ckpt", "--ticks", QString::number(ciclos), "--every",
                                 QString::number(ciclos), "--frames", "f-{tick}.png", "--frame-size",
                                 "320x240", "--zoom", "1", "--follow", QString::number(escolhido),
                                 "--quiet"},
                                pasta.path());
        QVERIFY2(r.status == 0, r.erros.constData());
        Quadro::Vista vista;
        vista.tamanho = QSize(320, 240);
        vista.zoom = 1.0f;
        // The expected frame is centred by hand on the creature the plain rule arrived at.
        vista.center = vivo(w, s)->position;
        Quadro quadro(vista);
        QString onde;
        QVERIFY2(mesmosPixels(png(pasta.filePath(QStringLiteral("f-%1.png").arg(ciclos))),
                              quadro.desenhar(w).convertToFormat(QImage::Format_RGB32), onde),
                 qPrintable(onde));
    }

    // The caption keeps its size up to the default frame and grows with a larger one.
    void captionGrowsWithTheFrame()
    {
        // Draws an empty world with a caption and measures its strip: starting at the bottom of
        // the left column, it counts rows of the strip's grey until another colour comes.
        const auto altura = [](QSize tamanho) {
            Mundo w;
            w.width = 800;
            w.height = 600;
            Quadro::Vista vista;
            vista.tamanho = tamanho;
            vista.legenda = true;
            Quadro quadro(vista);
            const QImage imagem = quadro.desenhar(w);
            int n = 0;
            while (n < imagem.height() &&
                   imagem.pixel(0, imagem.height() - 1 - n) == qRgb(240, 240, 240))
                ++n;
            return n;
        };
        const int padrao = altura(QSize(1280, 900));
        // A height of 0 would make the comparisons below true without any caption.
        QVERIFY(padrao > 0);
        QCOMPARE(altura(QSize(640, 480)), padrao);
        // This frame is 3 times as wide and 2.4 times as high as the default, so asking for twice
        // the height leaves room for rounding.
        const int grande = altura(QSize(3840, 2160));
        QVERIFY2(grande >= 2 * padrao, qPrintable(QStringLiteral("%1 against %2").arg(grande).arg(padrao)));
    }

    // With --graphs the world keeps the top of the frame, drawn as a frame of that size alone,
    // and the strip beneath shows the samples: the clades' colours among them.
    void graphsStripUnderTheWorld()
    {
        MundoQT w;
        montar(w, Inicial);
        HistoricoEvolucao evolucao(CoresClade::quantas, 1);
        // One sample after each tick, so the strip has thirty points to plot.
        for (int i = 0; i < 30; ++i) {
            w.tick();
            evolucao.amostrar(w);
        }
        Quadro::Vista vista;
        vista.tamanho = QSize(1280, 900);
        vista.graficos = true;
        Quadro comFaixa(vista);
        const QImage imagem = comFaixa.desenhar(w, &evolucao);
        const QSize mundo = comFaixa.tamanhoDoMundo();
        // The strip's share of the height is cut to whole pixels and taken from the bottom; the
        // width stays.
        QCOMPARE(mundo, QSize(1280, 900 - int(900 * Quadro::alturaGraficos)));
        vista.tamanho = mundo;
        vista.graficos = false;
        Quadro semFaixa(vista);
        // The upper part must equal a frame made without graphs at exactly that size: the world is
        // fitted to the space left, not drawn in full and covered.
        QCOMPARE(imagem.copy(QRect(QPoint(0, 0), mundo)), semFaixa.desenhar(w));

        // Gathers the colours of the strip's left fifth, 256 columns of 1280. The alpha byte is
        // masked off here and below, so only red, green and blue are compared.
        QSet<QRgb> cores;
        for (int y = mundo.height(); y < imagem.height(); ++y)
            for (int x = 0; x < imagem.width() / 5; ++x)
                cores.insert(imagem.pixel(x, y) & 0xFFFFFF);
        int clades = 0;
        for (int c = 0; c < CoresClade::quantas; ++c)
            clades += cores.contains(CoresClade::cor(c) & 0xFFFFFF) ? 1 : 0;
        // One clade's colour is enough, as how many clades are large enough to show depends on the
        // run.
        QVERIFY(clades > 0);
        QVERIFY(cores.contains(CoresClade::resto() & 0xFFFFFF));
    }
};

// Provides a main with the application object that widgets such as MundoQT need. The moc file is
// included after it because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TesteRender)
#include "tst_render.moc"
