/*
 * Checks how a world takes its six parameters from a file in the home directory, and how a file is
 * replaced so that an unfinished save leaves the old text. Each test runs with a fresh temporary
 * folder as HOME, which keeps it away from the user's own settings and lets restos show what was
 * left behind. The replacement tests call abrir, write through the FILE it returns and call
 * concluir, looking at the target around those steps.
 */
#include "io/arquivoseguro.h"
#include "io/configuracao.h"
#include "core/mundo.h"
#include "programa.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// The configuration file of the home directory, and the safe replacement of files.
class TesteConfiguracao : public QObject {
    Q_OBJECT

    QTemporaryDir *casa = nullptr;

    QString naCasa(const QString &nome) const { return casa->filePath(nome); }

    // A file that cannot be opened gives a marker text, so a comparison cannot mistake it for an
    // empty one.
    static QByteArray ler(const QString &nome)
    {
        QFile f(nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

    // Returns void because QVERIFY leaves by a plain return. On failure only this helper ends; the
    // test is marked as failed but its caller goes on.
    static void escrever(const QString &nome, const QByteArray &texto)
    {
        QFile f(nome);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }

    // Everything in the folder except what the test put there itself.
    QStringList restos() const
    {
        // Without Hidden, names that begin with a dot, such as .zentoka, would not be listed.
        return QDir(casa->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    // QtTest calls init and cleanup around each test function and each data row, so no row sees
    // the files of another.
    void init()
    {
        casa = new QTemporaryDir;
        QVERIFY(casa->isValid());
        qputenv("HOME", QFile::encodeName(casa->path()));
    }
    void cleanup()
    {
        delete casa;
        casa = nullptr;
    }

    void firstStartCreatesTheFile()
    {
        Mundo w;
        // Also an expectation: QtTest fails the test if this exact message does not arrive.
        QTest::ignoreMessage(QtDebugMsg, "Creating new Zentoka configuration file");
        Configuracao::aplicar(w);
        QCOMPARE(Configuracao::caminho(), casa->path() + QLatin1String("/.zentoka"));
        // One value to a line: width, height, grainenergy, energyceil, mutationprobability,
        // mutationintensity. The world takes these same values on the first start, not its
        // built-in ones.
        QCOMPARE(ler(naCasa(".zentoka")), QByteArray("8192\n6144\n200\n55924\n60\n1\n"));
        QCOMPARE(restos(), QStringList{".zentoka"});
        QCOMPARE(w.width, 8192u);
        QCOMPARE(w.height, 6144u);
        QCOMPARE(w.grainenergy, 200u);
        QCOMPARE(w.energyceil, 55924u);
        QCOMPARE(w.mutationprobability, 60u);
        QCOMPARE(w.mutationintensity, 1u);

        Mundo depois;  // the next start reads what the first one wrote, without a message
        Configuracao::aplicar(depois);
        QCOMPARE(depois.energyceil, 55924u);
    }

    // Values are taken in order, split by any white space, until one cannot be read; those not
    // reached keep the world's built-in 800, 600, 200, 30000, 10 and 1.
    void reading_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<QVector<uint>>("esperado");
        QTest::newRow("six") << QByteArray("1000\n900\n300\n40000\n20\n2\n")
                             << QVector<uint>{1000, 900, 300, 40000, 20, 2};
        QTest::newRow("two lines") << QByteArray("1000\n800\n") << QVector<uint>{1000, 800, 200, 30000, 10, 1};
        QTest::newRow("blanks") << QByteArray("  1000 \r\n\n 800\t300") << QVector<uint>{1000, 800, 300, 30000, 10, 1};
        QTest::newRow("grain energy out of the window's range")
            << QByteArray("1000\n800\n5000\n") << QVector<uint>{1000, 800, 5000, 30000, 10, 1};
        QTest::newRow("text stops") << QByteArray("1000\nabc\n300\n") << QVector<uint>{1000, 600, 200, 30000, 10, 1};
        // The digits before the x still count, so the width is 1000; reading stops at the x and
        // the 700 is not reached.
        QTest::newRow("number then text") << QByteArray("1000x\n700\n") << QVector<uint>{1000, 600, 200, 30000, 10, 1};
        // -1 wraps to the largest 32-bit value and is kept, since parameters are not held to a
        // range as the sides are.
        QTest::newRow("negative parameter") << QByteArray("1000\n800\n-1\n") << QVector<uint>{1000, 800, 0xffffffffu, 30000, 10, 1};
        // A number too large to fit stops the reading as text does, so the 5 after it does not
        // become energyceil.
        QTest::newRow("beyond 32 bits stops")
            << QByteArray("1000\n800\n99999999999999999999999\n5\n") << QVector<uint>{1000, 800, 200, 30000, 10, 1};
        QTest::newRow("empty") << QByteArray() << QVector<uint>{800, 600, 200, 30000, 10, 1};
        // Sides the world cannot run with take the world's built-in ones.
        QTest::newRow("zero size") << QByteArray("0\n0\n300\n") << QVector<uint>{800, 600, 300, 30000, 10, 1};
        // The lower limit lies between these two: 28 falls back to 800 while 29 is kept. Each side
        // is judged on its own.
        QTest::newRow("tiny size") << QByteArray("28\n29\n") << QVector<uint>{800, 29, 200, 30000, 10, 1};
        QTest::newRow("negative size") << QByteArray("-8192\n6144\n") << QVector<uint>{800, 6144, 200, 30000, 10, 1};
        // 16777216 is the largest side accepted; one more falls back to 800.
        QTest::newRow("huge size") << QByteArray("16777217\n16777216\n") << QVector<uint>{800, 16777216, 200, 30000, 10, 1};
    }
    void reading()
    {
        QFETCH(QByteArray, texto);
        QFETCH(QVector<uint>, esperado);
        escrever(naCasa(".zentoka"), texto);
        Mundo w;
        Configuracao::aplicar(w);
        const QVector<uint> lido{w.width, w.height, w.grainenergy, w.energyceil, w.mutationprobability,
                                 w.mutationintensity};
        QCOMPARE(lido, esperado);
        QCOMPARE(ler(naCasa(".zentoka")), texto);  // never rewritten
    }

    // The folder cannot be read as a file, so the world gets the first-start values, but the
    // folder must survive and no temporary file may stay beside it.
    void aFolderInItsPlace()
    {
        QVERIFY(QDir(casa->path()).mkdir(".zentoka"));
        Mundo w;
        QTest::ignoreMessage(QtDebugMsg, "Creating new Zentoka configuration file");
        Configuracao::aplicar(w);
        QCOMPARE(w.width, 8192u);
        QCOMPARE(w.energyceil, 55924u);
        QVERIFY(QFileInfo(naCasa(".zentoka")).isDir());
        QCOMPARE(restos(), QStringList{".zentoka"});
    }

    void safeFileReplacesTheOldOne()
    {
        const QString nome = naCasa(QStringLiteral("simulação ñ.xml"));
        escrever(nome, "old");
        // The final check needs this mode: of the three bits it looks at, 0640 has only group
        // read, so the new file must have taken over the old one's permissions.
        QVERIFY(::chmod(QFile::encodeName(nome).constData(), 0640) == 0);
        ArquivoSeguro a(nome);
        FILE *f = a.abrir();
        QVERIFY(f);
        std::fputs("new text\n", f);
        QCOMPARE(ler(nome), QByteArray("old"));  // untouched until the end
        QVERIFY(a.concluir());
        QCOMPARE(a.erro(), QString());
        QCOMPARE(ler(nome), QByteArray("new text\n"));
        QCOMPARE(restos(), QStringList{QStringLiteral("simulação ñ.xml")});
        QCOMPARE(QFileInfo(nome).permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::WriteGroup),
                 QFile::Permissions(QFile::ReadGroup));
    }

    void unfinishedSaveLeavesTheOldFile()
    {
        const QString nome = naCasa("mundo.xml");
        escrever(nome, "old");
        {
            // Leaves the block without concluir, so its destructor has to drop the half-written
            // text and leave no extra file.
            ArquivoSeguro a(nome);
            FILE *f = a.abrir();
            QVERIFY(f);
            std::fputs("half", f);
        }
        QCOMPARE(ler(nome), QByteArray("old"));
        QCOMPARE(restos(), QStringList{"mundo.xml"});
    }

    void failedSaveIsReported()
    {
        // The target is a folder with something in it: it cannot take the text.
        QVERIFY(QDir(casa->path()).mkpath("alvo/dentro"));
        ArquivoSeguro a(naCasa("alvo"));
        QCOMPARE(a.abrir(), nullptr);
        QVERIFY(!a.erro().isEmpty());
        // After a failed abrir both calls must answer false, and the folder's contents must stay
        // in place.
        QVERIFY(!a.concluir());
        QVERIFY(!a.ensaiar());
        QVERIFY(QFileInfo(naCasa("alvo/dentro")).isDir());
        QCOMPARE(restos(), QStringList{"alvo"});

        ArquivoSeguro b(naCasa("no such folder/x.xml"));
        QCOMPARE(b.abrir(), nullptr);
        QVERIFY(!b.erro().isEmpty());
        QVERIFY(!b.concluir());
    }

    void readOnlyFileOrFolder()
    {
        // Permissions do not bind the superuser: a copy of this test runs the case as "nobody",
        // from a folder it may enter wherever the build lies, and must pass it, not skip it.
        if (::geteuid() == 0) {
            QTemporaryDir copia;
            // QTemporaryDir makes its folder private to the owner; without 0755 the other user
            // could not reach the copy.
            QVERIFY(::chmod(QFile::encodeName(copia.path()).constData(), 0755) == 0);
            const QString programa = copia.filePath(QStringLiteral("tst_configuracao"));
            QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), programa));
            // setpriv changes user and group and drops the extra groups, so geteuid in the copy is
            // no longer 0 and it runs the part below.
            const Rodada r = rodar(QStringLiteral("setpriv"),
                                   {"--reuid=nobody", "--regid=nogroup", "--clear-groups", programa,
                                    "readOnlyFileOrFolder"});
            QVERIFY2(r.status == 0, (r.saida + r.erros).constData());
            // A skipped test also exits with 0, so the PASS line itself is looked for.
            QVERIFY2(r.saida.contains("PASS   : TesteConfiguracao::readOnlyFileOrFolder()"),
                     r.saida.constData());
            return;
        }
        const QString nome = naCasa("mundo.xml");
        escrever(nome, "old");
        QVERIFY(::chmod(QFile::encodeName(nome).constData(), 0444) == 0);
        // The folder would allow a replacement by renaming, yet the file's own read-only mode has
        // to be respected.
        ArquivoSeguro protegido(nome);
        QCOMPARE(protegido.abrir(), nullptr);
        QVERIFY(!protegido.erro().isEmpty());
        QVERIFY(::chmod(QFile::encodeName(nome).constData(), 0644) == 0);

        // In a folder closed to new files the file is written where it is, as fopen would.
        QVERIFY(::chmod(QFile::encodeName(casa->path()).constData(), 0500) == 0);
        ArquivoSeguro a(nome);
        FILE *f = a.abrir();
        QVERIFY(f);
        std::fputs("new", f);
        QVERIFY(a.concluir());
        // With the folder at 0500 no new name can be added, so only a file that already exists can
        // be saved there.
        ArquivoSeguro novo(naCasa("novo.xml"));
        QCOMPARE(novo.abrir(), nullptr);
        QVERIFY(!novo.erro().isEmpty());
        // Write permission has to return before cleanup, or the temporary folder could not be
        // emptied.
        QVERIFY(::chmod(QFile::encodeName(casa->path()).constData(), 0700) == 0);
        QCOMPARE(ler(nome), QByteArray("new"));
    }
};

QTEST_MAIN(TesteConfiguracao)
#include "tst_configuracao.moc"
