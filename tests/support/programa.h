#ifndef ZENTOKA_PROGRAMA_H
#define ZENTOKA_PROGRAMA_H

// One of the built programs started as its users start it, for the tests that check what it
// writes and how it ends.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct Rodada {
    int status = -1;  // the exit code, or -1 for a crash or a kill
    QByteArray saida;
    QByteArray erros;
};

struct ComoRodar {
    QString pasta;             // the working folder; empty for the test's own
    QStringList ambiente;      // NAME=value pairs set over the test's environment
    QString saidaPara;         // a file for standard output instead of a capture
    int prazo = 300000;        // ms before the program is killed as hung
};

inline Rodada rodar(const QString &programa, const QStringList &args, const ComoRodar &como = {})
{
    QProcess p;
    if (!como.pasta.isEmpty())
        p.setWorkingDirectory(como.pasta);
    if (!como.ambiente.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &v : como.ambiente)
            env.insert(v.section('=', 0, 0), v.section('=', 1));
        p.setProcessEnvironment(env);
    }
    if (!como.saidaPara.isEmpty())
        p.setStandardOutputFile(como.saidaPara);
    p.start(programa, args);
    if (!p.waitForFinished(como.prazo)) {
        p.kill();
        p.waitForFinished();
    }
    const bool terminou = p.error() != QProcess::FailedToStart && p.exitStatus() == QProcess::NormalExit;
    return {terminou ? p.exitCode() : -1, p.readAllStandardOutput(), p.readAllStandardError()};
}

#endif
