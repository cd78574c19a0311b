/*
 * Saves onto pipes, pseudo-terminals, links, closed folders and descriptor names, then checks both
 * what arrived and what was left in the folder. Some tests drive ArquivoSeguro in this process:
 * abrir() gives a FILE, the text goes through it, concluir() reports success and erro() holds the
 * message. The others start the batch program as a child and compare its exit status and streams.
 * They share one folder, pasta, made afresh by init() and removed by cleanup(), so a complete
 * listing of it shows whether a temporary file stayed behind. A test with a _data() partner runs
 * once for each row of it.
 */
#include "io/arquivoseguro.h"
#include "programa.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

// Saving onto what is not a plain file in a writable folder: pipes, terminals, folders the
// user may not write in, and the leftovers of a save that was killed.
class TesteDestinos : public QObject {
    Q_OBJECT

    QTemporaryDir *pasta = nullptr;

    // Valid only between init() and cleanup(), while pasta points to a folder.
    QString em(const QString &nome) const { return pasta->filePath(nome); }
    // The system calls want bytes in the file system's encoding. The array is a temporary, so its
    // constData() may be used only within the same full expression.
    static QByteArray nome8(const QString &nome) { return QFile::encodeName(nome); }

    QStringList conteudo(const QString &onde) const
    {
        // Hidden brings in dotted names and System brings in pipes and broken links; without them
        // leftovers or the tested pipe itself would be absent from the listing.
        return QDir(onde).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    }

    static QByteArray ler(const QString &nome)
    {
        QFile f(nome);
        // A marker instead of an empty array, so that a file that cannot be opened is not mistaken
        // for an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

    static bool tipo(const QString &nome, mode_t t)
    {
        struct stat st;
        // lstat() does not follow links, so a link counts as S_IFLNK whatever it points to. The
        // tests use this to show that a save wrote through a name and did not replace it with a
        // plain file.
        return ::lstat(nome8(nome).constData(), &st) == 0 && (st.st_mode & S_IFMT) == t;
    }

    // Everything the descriptor gives until its writer is gone (or two quiet seconds).
    static QByteArray lerAteFim(int fd)
    {
        QByteArray lido;
        for (;;) {
            // POLLIN is all that is asked for, but a hang-up is reported too; the read then gives
            // 0 and ends the loop. Polling first also matters for a non-blocking pipe no writer
            // has opened yet: a read there gives 0 at once and would pass for the end.
            pollfd p = {fd, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0)
                break;
            char buf[4096];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0)
                break;
            lido.append(buf, int(n));
        }
        return lido;
    }

    struct Resultado {
        int status = -1;
        QString erros;
    };

    // The batch runner; as the superuser, permissions do not bind, so it runs as "nobody".
    static Resultado rodar(const QStringList &args, bool semPrivilegio = false)
    {
        QString programa = QStringLiteral(ZENTOKA_BATCH);
        QStringList argumentos = args;
        // setpriv drops user, group and supplementary groups, then becomes the given program, so
        // the status that comes back is the runner's own. An ordinary user is already bound by
        // permissions and runs it directly.
        if (semPrivilegio && ::geteuid() == 0) {
            argumentos = QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", programa} + args;
            programa = QStringLiteral("setpriv");
        }
        ComoRodar como;
        como.prazo = 60000;
        // The leading :: picks the free function; the bare name would find this member.
        const Rodada r = ::rodar(programa, argumentos, como);
        return {r.status, QString::fromLocal8Bit(r.erros)};
    }

    // A folder its user may read but not write: for the superuser, one that "nobody" may not.
    static bool fechar(const QString &onde)
    {
        // With 0755 the superuser owns the folder and "nobody" falls under the last digit, 5: read
        // and enter, no writing. With 0555 the owner loses writing as well.
        return ::chmod(nome8(onde).constData(), ::geteuid() == 0 ? 0755 : 0555) == 0;
    }

private slots:
    void init()
    {
        pasta = new QTemporaryDir;
        QVERIFY(pasta->isValid());
        // The runner, as "nobody", must reach the folder.
        QVERIFY(::chmod(nome8(pasta->path()).constData(), 0755) == 0);
    }
    // Runs after a failed test too, since a failed QVERIFY only returns from the test function.
    // Deleting the QTemporaryDir removes the folder with its contents.
    void cleanup()
    {
        ::chmod(nome8(pasta->path()).constData(), 0700);
        delete pasta;
        pasta = nullptr;
    }

    void pipeWithAReaderGetsTheText()
    {
        const QString fifo = em("fifo");
        QVERIFY(::mkfifo(nome8(fifo).constData(), 0600) == 0);
        // O_NONBLOCK lets the reading end open before there is a writer. A blocking open would
        // wait for one that this same thread has yet to open.
        const int leitor = ::open(nome8(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(leitor >= 0);
        {
            // The block ends the object's life before the pipe is read, as an open writing end
            // would hold lerAteFim() for its two seconds. The 14 bytes fit in the pipe's buffer,
            // so nobody needs to read during the save.
            ArquivoSeguro a(fifo);
            FILE *f = a.abrir();
            QVERIFY2(f, qPrintable(a.erro()));
            std::fputs("<simulation/>\n", f);
            QVERIFY2(a.concluir(), qPrintable(a.erro()));
        }
        QCOMPARE(lerAteFim(leitor), QByteArray("<simulation/>\n"));
        ::close(leitor);
        // Still a pipe: the text went into it, and no finished file was renamed over it.
        QVERIFY(tipo(fifo, S_IFIFO));
        QCOMPARE(conteudo(pasta->path()), QStringList{"fifo"});
    }

    void pipeWithoutAReaderFailsAtOnce()
    {
        const QString fifo = em("fifo");
        QVERIFY(::mkfifo(nome8(fifo).constData(), 0600) == 0);
        ArquivoSeguro a(fifo);
        // A plain blocking open for writing would wait for a reader and hang the test here.
        QCOMPARE(a.abrir(), nullptr);
        QCOMPARE(a.erro(), QStringLiteral("no program is reading from this pipe"));
        QVERIFY(tipo(fifo, S_IFIFO));

        // A reader that leaves before the end fails the save, and the program goes on.
        const int leitor = ::open(nome8(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(leitor >= 0);
        ArquivoSeguro b(fifo);
        FILE *f = b.abrir();
        QVERIFY(f);
        ::close(leitor);
        // 200 lines of 1000 bytes make 200000, more than a usual stdio buffer, so writing already
        // fails inside fputs(), whose result is ignored, and concluir() has to report it. A write
        // to a pipe without readers raises SIGPIPE, which by default ends the process, so merely
        // getting to the next check is part of the test.
        const QByteArray linha(1000, 'x');
        for (int i = 0; i < 200; ++i)
            std::fputs(linha.constData(), f);
        QVERIFY(!b.concluir());
        QVERIFY(!b.erro().isEmpty());
        QVERIFY(tipo(fifo, S_IFIFO));
        QCOMPARE(conteudo(pasta->path()), QStringList{"fifo"});
    }

    void terminalTakesTheTextWhereItIs()
    {
        // O_NOCTTY keeps the terminal from becoming the controlling one of the test program. The
        // other side can be opened only after grantpt() and unlockpt().
        const int mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(mestre >= 0);
        QVERIFY(::grantpt(mestre) == 0 && ::unlockpt(mestre) == 0);
        const QString escravo = QFile::decodeName(::ptsname(mestre));
        // Held open to the end of the test: it keeps the raw mode set below, and the master side
        // would otherwise read an error once the save closes its own descriptor.
        const int lado = ::open(nome8(escravo).constData(), O_RDWR | O_NOCTTY);
        QVERIFY(lado >= 0);
        termios t;
        QVERIFY(::tcgetattr(lado, &t) == 0);
        ::cfmakeraw(&t);
        // Raw mode turns off output processing, which would send "\n" as "\r\n" and make 9 bytes
        // of the 8 expected.
        QVERIFY(::tcsetattr(lado, TCSANOW, &t) == 0);

        // The terminal is named in the test's own folder by a link (a pseudo-terminal opens
        // only through its own file system).
        const QString nome = em("terminal");
        QVERIFY(QFile::link(escravo, nome));
        {
            ArquivoSeguro a(nome);
            FILE *f = a.abrir();
            QVERIFY2(f, qPrintable(a.erro()));
            std::fputs("<biot/>\n", f);
            QVERIFY2(a.concluir(), qPrintable(a.erro()));
        }
        QByteArray lido;
        // A terminal gives no end of file while lado is open, so the loop stops at the 8 bytes of
        // the text, or after two quiet seconds.
        while (lido.size() < 8) {
            pollfd p = {mestre, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0)
                break;
            char buf[64];
            const ssize_t n = ::read(mestre, buf, sizeof buf);
            if (n <= 0)
                break;
            lido.append(buf, int(n));
        }
        QCOMPARE(lido, QByteArray("<biot/>\n"));
        // The link is still a link, so the save followed it instead of putting a file in its
        // place.
        QVERIFY(tipo(nome, S_IFLNK));
        QCOMPARE(conteudo(pasta->path()), QStringList{"terminal"});
        ::close(lado);
        ::close(mestre);
    }

    // The runner's check of its outputs before the run must not open the pipe: its reader
    // would take that for the end of an empty file.
    void runnerSavesIntoAPipeOnce()
    {
        const QString fifo = em("fifo");
        QVERIFY(::mkfifo(nome8(fifo).constData(), 0600) == 0);
        const int leitor = ::open(nome8(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(leitor >= 0);
        QProcess p;
        p.start(QStringLiteral(ZENTOKA_BATCH), {"--seed", "3", "--ticks", "20", "--quiet", "--save", fifo});
        // The pipe is emptied while the runner works. Waiting for its exit first could block both
        // sides as soon as the text outgrew the pipe's buffer.
        const QByteArray lido = lerAteFim(leitor);
        QVERIFY(p.waitForFinished(60000));
        ::close(leitor);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(lido.startsWith("<?xml"), lido.left(200).constData());
        // The closing tag shows that the whole text came through one opening of the pipe, as
        // lerAteFim() stops when the writer goes.
        QVERIFY(lido.endsWith("</simulation>\n"));
        QVERIFY(tipo(fifo, S_IFIFO));

        // With nobody reading, the save fails at once with a message.
        const Resultado r = rodar({"--seed", "3", "--ticks", "20", "--quiet", "--save", fifo});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.erros.contains("cannot write " + fifo + ": no program is reading from this pipe"),
                 qPrintable(r.erros));
        QVERIFY(tipo(fifo, S_IFIFO));
        QCOMPARE(conteudo(pasta->path()), QStringList{"fifo"});
    }

    void writableFileInAClosedFolder()
    {
        const QString dentro = em("fechada");
        QVERIFY(QDir(pasta->path()).mkdir("fechada"));
        const QString nome = dentro + "/mundo.xml";
        {
            QFile f(nome);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        // Writable by everybody, since "nobody" does not own a file the superuser made. The file
        // has to exist before fechar() takes away the right to create it.
        QVERIFY(::chmod(nome8(nome).constData(), 0666) == 0);
        QVERIFY(fechar(dentro));

        // No temporary file can be made beside the target here, so the save has to write into the
        // existing file itself.
        Resultado r = rodar({"--seed", "3", "--ticks", "5", "--quiet", "--save", nome}, true);
        QVERIFY2(r.status == 0, qPrintable(r.erros));
        const QByteArray salvo = ler(nome);
        QVERIFY2(salvo.startsWith("<?xml") && salvo.endsWith("</simulation>\n"), salvo.left(100).constData());
        QCOMPARE(conteudo(dentro), QStringList{"mundo.xml"});

        // A new file cannot be made there at all.
        r = rodar({"--seed", "3", "--ticks", "5", "--quiet", "--save", dentro + "/novo.xml"}, true);
        QCOMPARE(r.status, 1);
        // Only the beginning is compared; the reason after the colon is left open.
        QVERIFY2(r.erros.startsWith("zentoka-batch: cannot write " + dentro + "/novo.xml: "), qPrintable(r.erros));
        QCOMPARE(conteudo(dentro), QStringList{"mundo.xml"});
    }

    // A save killed before its end leaves its temporary file; the next save of that file
    // takes it away, but leaves alone the one of a save still running.
    void killedSaveLeavesNothingBehind()
    {
        const QString nome = em("mundo.xml");
        const pid_t filho = ::fork();
        QVERIFY(filho >= 0);
        // The child shares nothing with the parent but the folder. SIGKILL cannot be caught, so
        // neither concluir() nor a destructor runs and the temporary file stays; _exit() keeps the
        // child out of the remaining tests should raise() return.
        if (filho == 0) {
            ArquivoSeguro a(nome);
            if (FILE *f = a.abrir()) {
                std::fputs("half", f);
                // Moves "half" out of the stdio buffer, so the leftover holds part of a save.
                std::fflush(f);
            }
            ::raise(SIGKILL);
            ::_exit(0);
        }
        int estado = 0;
        QCOMPARE(::waitpid(filho, &estado, 0), filho);
        QVERIFY(WIFSIGNALED(estado));
        // One entry, and it is not mundo.xml: the unfinished text never showed under the final
        // name.
        QCOMPARE(conteudo(pasta->path()).size(), 1);
        QVERIFY(!QFile::exists(nome));

        ArquivoSeguro rodando(nome);
        FILE *r = rodando.abrir();
        QVERIFY(r);
        const QStringList restos = conteudo(pasta->path());
        QCOMPARE(restos.size(), 1);  // the killed one's went, the running one's is there

        // A second save of the same name while the first is still open. Its abrir() looks for
        // leftovers too and must spare the file rodando is writing.
        ArquivoSeguro b(nome);
        FILE *f = b.abrir();
        QVERIFY(f);
        std::fputs("second", f);
        QVERIFY(b.concluir());
        std::fputs("first", r);
        QVERIFY2(rodando.concluir(), qPrintable(rodando.erro()));
        // Both saves succeed and the last to conclude wins: "second" was in place until rodando
        // concluded.
        QCOMPARE(ler(nome), QByteArray("first"));
        QCOMPARE(conteudo(pasta->path()), QStringList{"mundo.xml"});

        // A file that merely looks like one is somebody else's, and stays.
        const QString parecido = em(".mundo.xml.backup");
        // The unnamed QFile closes at the end of the statement and leaves an empty file.
        QFile(parecido).open(QIODevice::WriteOnly);
        ArquivoSeguro c(nome);
        QVERIFY(c.abrir());
        QVERIFY(c.concluir());
        QVERIFY(QFile::exists(parecido));
    }

    // The names users give for pipes: standard output and error, and a shell's process
    // substitution. Whatever takes standard output leaves the messages to standard error.
    void namesOfDescriptorsAreWrittenThrough_data()
    {
        QTest::addColumn<QString>("opcoes");
        // The three expectations are beginnings, not whole texts. A stream whose expectation is
        // empty passes with anything, and an empty noArquivo skips the file check.
        QTest::addColumn<QByteArray>("naSaida");
        QTest::addColumn<QByteArray>("nosErros");
        QTest::addColumn<QByteArray>("noArquivo");
        QTest::newRow("save to stdout") << "--save /dev/stdout" << QByteArray("<?xml") << QByteArray("zentoka-batch: 20 ticks") << QByteArray();
        QTest::newRow("stats to stdout") << "--stats /dev/stdout" << QByteArray("cycle,biots") << QByteArray("zentoka-batch: 20 ticks") << QByteArray();
        QTest::newRow("phylogeny to stdout") << "--phylogeny /dev/stdout" << QByteArray("id,ancestor_list") << QByteArray("zentoka-batch: 20 ticks") << QByteArray();
        // The messages normally go to standard output, so here they stay there and standard error
        // starts with the JSON.
        QTest::newRow("meta to stderr") << "--meta /dev/stderr" << QByteArray("zentoka-batch: 20 ticks") << QByteArray("{") << QByteArray();
        QTest::newRow("process substitution") << "--save >(cat > sub.xml)" << QByteArray("zentoka-batch: 20 ticks") << QByteArray() << QByteArray("<?xml");
        // The shell's redirection makes /dev/stdout a plain file, so QProcess sees nothing on
        // standard output and the rows have to be in sub.xml.
        QTest::newRow("stdout into a file") << "--stats /dev/stdout > sub.xml" << QByteArray() << QByteArray("zentoka-batch: 20 ticks") << QByteArray("cycle,biots");
    }

    void namesOfDescriptorsAreWrittenThrough()
    {
        QFETCH(QString, opcoes);
        QFETCH(QByteArray, naSaida);
        QFETCH(QByteArray, nosErros);
        QFETCH(QByteArray, noArquivo);
        QProcess p;
        p.setWorkingDirectory(pasta->path());
        // It has to be bash for the >( ) form. The argument after the script becomes $0, the
        // runner's path, while the options are pasted into the script so that the shell parses
        // their redirections. The status is kept in s because wait would overwrite $?.
        p.start(QStringLiteral("bash"),
                {"-c", "\"$0\" --seed 3 --size 300x300 --ticks 20 " + opcoes + "; s=$?; wait; exit $s",
                 QStringLiteral(ZENTOKA_BATCH)});
        QVERIFY(p.waitForFinished(60000));
        const QByteArray saida = p.readAllStandardOutput();
        const QByteArray erros = p.readAllStandardError();
        QVERIFY2(p.exitCode() == 0, erros.constData());
        QVERIFY2(saida.startsWith(naSaida), saida.left(200).constData());
        QVERIFY2(erros.startsWith(nosErros), erros.left(200).constData());
        if (!noArquivo.isEmpty()) {
            // Tried repeatedly, because the cat of a process substitution may still be writing
            // after the shell has gone.
            QTRY_VERIFY(ler(em("sub.xml")).startsWith(noArquivo));
            QVERIFY(!ler(em("sub.xml")).contains("zentoka-batch"));
        }
    }

    // Two outputs are one file through a link or through the names {tick} makes.
    void outputsThatAreOneFileAreRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        // The message names the options in the runner's own order, not that of the command line:
        // the first row passes --save before --stats and expects them the other way round.
        QTest::addColumn<QString>("mensagem");
        // The target of link1 does not exist, so the two names must be matched by following the
        // link, not by comparing existing files.
        QTest::newRow("link") << QStringList{"--save", "same.target", "--stats", "link1"}
                              << "--stats and --save name the same file";
        QTest::newRow("hard link") << QStringList{"--save", "x.xml", "--meta", "hard.json"}
                                   << "--save and --meta name the same file";
        // Saving every 5 of 20 ticks makes x-5 first, which is the very name given to --stats.
        QTest::newRow("tick") << QStringList{"--save", "x-{tick}", "--save-every", "5", "--stats", "x-5"}
                              << "--stats and --save name the same file at tick 5";
        // With no interval given, the clash is at the last tick, 20: k{tick} becomes k20, and
        // ./c/../k20 is the same path as k20.
        QTest::newRow("tick in a folder") << QStringList{"--checkpoint", "./c/../k{tick}", "--meta", "k20"}
                                          << "--meta and --checkpoint name the same file at tick 20";
        // For tick 7 the pattern gives c7.cfg, the configuration's own name. The row is to be
        // refused although it asks for no save every so many ticks.
        QTest::newRow("tick and the configuration")
            << QStringList{"--config", "c7.cfg", "--save", "c{tick}.cfg"}
            << "--save would replace the configuration file given to --config at tick 7";
        // A lone "-" and /dev/stdout both mean standard output, though they differ as text.
        QTest::newRow("stdout twice") << QStringList{"--stats", "-", "--save", "/dev/stdout"}
                                      << "--stats and --save name the same file";
        QTest::newRow("stats and phylogeny on stdout")
            << QStringList{"--stats", "-", "--phylogeny", "/dev/stdout"}
            << "--stats and --phylogeny name the same file";
        QTest::newRow("phylogeny and save on stdout")
            << QStringList{"--phylogeny", "-", "--save", "/dev/stdout"}
            << "--save and --phylogeny name the same file";
        QTest::newRow("newick and meta on stdout")
            << QStringList{"--newick", "-", "--meta", "/dev/stdout"}
            << "--meta and --newick name the same file";
    }

    void outputsThatAreOneFileAreRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, mensagem);
        QVERIFY(QDir(pasta->path()).mkdir("c"));
        QVERIFY(QFile::link("same.target", em("link1")));
        {
            // The block closes both files, so their contents are written out before the hard link
            // is made and the runner starts.
            QFile f(em("x.xml"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
            QFile c(em("c7.cfg"));
            QVERIFY(c.open(QIODevice::WriteOnly));
            c.write("800\n600\n200\n30000\n10\n1\n");
        }
        QVERIFY(::link(nome8(em("x.xml")).constData(), nome8(em("hard.json")).constData()) == 0);
        // Compared again after the run: a refusal must come before any output is created.
        const QStringList antes = conteudo(pasta->path());
        QProcess p;
        p.setWorkingDirectory(pasta->path());
        p.start(QStringLiteral(ZENTOKA_BATCH), QStringList{"--seed", "3", "--ticks", "20", "--quiet"} + args);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        // The whole of standard error is compared, so --quiet must not silence the refusal and
        // nothing else may be printed.
        QCOMPARE(QString::fromLocal8Bit(p.readAllStandardError()), "zentoka-batch: " + mensagem + "\n");
        QCOMPARE(conteudo(pasta->path()), antes);
        QCOMPARE(ler(em("x.xml")), QByteArray("old"));
    }

    // A link to a file not there yet is written through, as other programs do.
    void danglingLinkGetsItsTarget()
    {
        QVERIFY(QDir(pasta->path()).mkdir("alvos"));
        // A relative target counts from the link's folder, not from the directory the runner was
        // started in.
        QVERIFY(QFile::link("alvos/mundo.xml", em("elo")));
        const Resultado r = rodar({"--seed", "3", "--ticks", "5", "--quiet", "--save", em("elo")});
        QVERIFY2(r.status == 0, qPrintable(r.erros));
        QVERIFY(tipo(em("elo"), S_IFLNK));
        QVERIFY(ler(em("alvos/mundo.xml")).startsWith("<?xml"));
    }

    // A reader that closes the pipe after the first bytes, while the run goes on to its end:
    // the last writes find the pipe closed, and the run has still done all it was asked.
    void readerThatStopsEarlyIsNoFailure_data()
    {
        QTest::addColumn<QString>("opcoes");
        QTest::newRow("rows") << "--stats - --every 100000";
        QTest::newRow("phylogeny") << "--phylogeny -";
    }

    void readerThatStopsEarlyIsNoFailure()
    {
        QFETCH(QString, opcoes);
        QProcess sh;
        sh.setWorkingDirectory(pasta->path());
        // head leaves after 10 bytes. PIPESTATUS[0] is the runner's status, where $? would be that
        // of head; a runner ended by SIGPIPE would show 141, that is 128 + 13.
        sh.start(QStringLiteral("bash"),
                 {"-c", "\"$0\" --seed 3 --ticks 200 " + opcoes +
                            " | head -c 10 >/dev/null; echo ${PIPESTATUS[0]}",
                  QStringLiteral(ZENTOKA_BATCH)});
        QVERIFY(sh.waitForFinished(60000));
        const QByteArray erros = sh.readAllStandardError();
        QCOMPARE(sh.readAllStandardOutput().trimmed(), QByteArray("0"));
        QVERIFY2(!erros.contains("cannot write"), erros.constData());
    }
};

// The class with Q_OBJECT is declared in a source file, so the code moc makes for it has to be
// included here, after the declaration.
QTEST_MAIN(TesteDestinos)
#include "tst_batch_destinos.moc"
