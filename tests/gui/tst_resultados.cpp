#include "arquivo_texto.h"
#include "programa.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#ifdef __GLIBC__
#include <gnu/libc-version.h>
#endif

namespace {

const QString fixados = QStringLiteral(ZENTOKA_SOURCE "/tests/gui/resultados_fixados.txt");

// The same program gives other bytes where the C library's maths differ: glibc picks its
// sinf, cosf and kin by processor, with FMA where the processor has it and AVX2 with it.
QString maquina()
{
    QString libc = QStringLiteral("libc-unknown");
    QString fma = QStringLiteral("plain");
#ifdef __GLIBC__
    libc = QStringLiteral("glibc-") + QLatin1String(gnu_get_libc_version());
#endif
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("fma") && __builtin_cpu_supports("avx2"))
        fma = QStringLiteral("fma");
    else if (__builtin_cpu_supports("fma4"))
        fma = QStringLiteral("fma4");
#endif
    return QSysInfo::currentCpuArchitecture() + QLatin1Char('-') + libc + QLatin1Char('-') + fma;
}

// Machine -> output file name -> SHA-256, as recorded in the repository.
QMap<QString, QMap<QString, QByteArray>> lerFixados()
{
    QMap<QString, QMap<QString, QByteArray>> valores;
    for (const QByteArray &linha : ler(fixados).split('\n')) {
        const QList<QByteArray> campos = linha.simplified().split(' ');
        if (campos.size() == 3 && !linha.startsWith('#'))
            valores[QString::fromLatin1(campos[0])][QString::fromLatin1(campos[1])] = campos[2];
    }
    return valores;
}

// Replaces the lines of this machine with the values of this run, keeping every other line.
bool gravarFixados(const QString &chave, const QMap<QString, QByteArray> &hashes)
{
    QByteArray texto;
    for (const QByteArray &linha : ler(fixados).split('\n'))
        if (!linha.isEmpty() && !linha.startsWith(chave.toLatin1() + ' '))
            texto += linha + '\n';
    for (auto i = hashes.begin(); i != hashes.end(); ++i)
        texto += chave.toLatin1() + ' ' + i.key().toLatin1() + ' ' + i.value() + '\n';
    QFile f(fixados);
    return f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size();
}

QByteArray sha256(const QString &nome)
{
    return QCryptographicHash::hash(ler(nome), QCryptographicHash::Sha256).toHex();
}

// A maze of short walls over a 2000 x 1500 world, and one wall across it.
QByteArray labirinto()
{
    QByteArray paredes;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 6; ++j) {
            const int x = 100 + 250 * i, y = 100 + 250 * j;
            const bool deitada = (i + j) % 2;
            paredes += QStringLiteral("\t<wall geometry=\"%1;%2;%3;%4\"/>\n")
                           .arg(x)
                           .arg(y)
                           .arg(x + (deitada ? 180 : 0))
                           .arg(y + (deitada ? 0 : 180))
                           .toLatin1();
        }
    return paredes + "\t<wall geometry=\"50;50;1950;1450\"/>\n";
}

struct Rodadas {
    QStringList saidas;  // the files whose bytes are pinned
    QString falha;       // what went wrong, if anything
};

// The key of the results of the program's own maths: the same on every machine.
const QString portateis = QStringLiteral("portable");

// Runs the named world in pasta and gives the names of its outputs there; with portatil, with
// the program's own maths.
Rodadas rodarMundo(const QString &mundo, const QString &pasta, bool portatil)
{
    const QString lote = QStringLiteral(ZENTOKA_BATCH);
    ComoRodar como;
    como.pasta = pasta;
    QStringList args;
    if (mundo == QLatin1String("default")) {
        // The world of a first start, as the window makes it.
        args = QStringList{"--seed", "42", "--ticks", "1000"};
    } else if (mundo == QLatin1String("crowded")) {
        // Far more creatures than grains can feed, most of them breeding at once.
        args = QStringList{"--seed", "20261220", "--size", "2000x1500", "--population", "2000",
                           "--grain-energy", "1000", "--energy-ceil", "10000000", "--ticks", "100"};
    } else {
        const Rodada inicio = rodar(lote, {"--quiet", "--seed", "9", "--size", "2000x1500", "--population",
                                           "100", "--ticks", "0", "--save", "inicio.xml"},
                                    como);
        if (inicio.status != 0)
            return {{}, QString::fromLocal8Bit(inicio.erros)};
        QByteArray texto = ler(QDir(pasta).filePath(QStringLiteral("inicio.xml")));
        texto.replace("</simulation>", labirinto() + "</simulation>");
        escrever(QDir(pasta).filePath(QStringLiteral("walled-start.xml")), texto);
        args = QStringList{"--seed", "9", "--load", "walled-start.xml", "--ticks", "1000"};
    }
    if (portatil)
        args += QStringList{"--maths", "portable"};
    const QString csv = mundo + QStringLiteral(".csv"), xml = mundo + QStringLiteral(".xml");
    const Rodada r = rodar(lote, QStringList{"--quiet"} + args +
                                     QStringList{"--stats", csv, "--every", "10", "--save", xml},
                           como);
    if (r.status != 0)
        return {{}, QString::fromLocal8Bit(r.erros)};
    return {{csv, xml}, {}};
}

}  // namespace

// The outputs of a few seeded worlds, byte for byte, against values kept in the repository:
// a change to anything the runs pass through shows here, even where both ticks share it.
class TesteResultados : public QObject {
    Q_OBJECT

    QTemporaryDir pasta;
    QMap<QString, QMap<QString, QByteArray>> obtidos;  // key -> output -> SHA-256

private slots:
    void initTestCase() { QVERIFY(pasta.isValid()); }

    void pinnedOutputs_data()
    {
        QTest::addColumn<QString>("mundo");
        QTest::addColumn<bool>("portatil");
        for (const char *m : {"default", "crowded", "walled"}) {
            QTest::newRow(m) << m << false;
            QTest::newRow(qPrintable(QString::fromLatin1(m) + QStringLiteral("_portable"))) << m << true;
        }
    }

    void pinnedOutputs()
    {
        QFETCH(QString, mundo);
        QFETCH(bool, portatil);
        const QString chave = portatil ? portateis : maquina();
        const QMap<QString, QByteArray> esperados = lerFixados().value(chave);
        const QString aqui = pasta.filePath(mundo + (portatil ? QStringLiteral("-portable") : QString()));
        QVERIFY(QDir().mkpath(aqui));
        const Rodadas r = rodarMundo(mundo, aqui, portatil);
        QVERIFY2(r.falha.isEmpty(), qPrintable(r.falha));

        if (esperados.isEmpty() || qEnvironmentVariableIsSet("ZENTOKA_PIN_REFRESH")) {
            // Without values to compare with, a second run must at least give the same bytes.
            const QString outra = aqui + QStringLiteral("-again");
            QVERIFY(QDir().mkpath(outra));
            QVERIFY(rodarMundo(mundo, outra, portatil).falha.isEmpty());
            for (const QString &s : r.saidas) {
                QCOMPARE(sha256(QDir(outra).filePath(s)), sha256(QDir(aqui).filePath(s)));
                obtidos[chave][s] = sha256(QDir(aqui).filePath(s));
            }
            return;
        }
        for (const QString &s : r.saidas) {
            obtidos[chave][s] = sha256(QDir(aqui).filePath(s));
            QVERIFY2(esperados.contains(s), qPrintable(QStringLiteral("%1 has no value for %2").arg(fixados, s)));
            QVERIFY2(obtidos[chave][s] == esperados[s],
                     qPrintable(QStringLiteral("%1 differs from the value pinned for %2; if the change of "
                                               "results is intended, refresh the values (see HACKING.md)")
                                    .arg(s, chave)));
        }
    }

    void cleanupTestCase()
    {
        const QString chave = maquina();
        if (qEnvironmentVariableIsSet("ZENTOKA_PIN_REFRESH")) {
            for (auto i = obtidos.begin(); i != obtidos.end(); ++i) {
                QVERIFY2(gravarFixados(i.key(), i.value()), qPrintable(fixados));
                qInfo().noquote() << "recorded the results of" << i.key() << "in" << fixados;
            }
        } else if (!lerFixados().contains(chave)) {
            qInfo().noquote() << QStringLiteral("no results are pinned for %1: only checked that a rerun "
                                                "gives the same bytes; ZENTOKA_PIN_REFRESH=1 records them in %2")
                                     .arg(chave, fixados);
        }
    }
};

QTEST_MAIN(TesteResultados)
#include "tst_resultados.moc"
