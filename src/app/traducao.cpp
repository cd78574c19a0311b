/*
 * Finds and installs the translations of the program's and Qt's texts for a locale. The caller
 * owns the translators, and the order of installation matters because Qt searches the one
 * installed last first.
 */
#include "app/traducao.h"

#include "instalacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

QString pastaDasTraducoes(const QString &pastaDoPrograma)
{
    // cleanPath resolves ".." and doubled separators in the text of the path, without looking at
    // the disk.
    return QDir::cleanPath(pastaDoPrograma + QLatin1Char('/') + QLatin1String(traducoesAPartirDoPrograma));
}

bool carregarTraducao(QTranslator &tradutor, const QString &nomeDoLocale, const QString &pastaDoPrograma)
{
    const QString nome = QStringLiteral("zentoka_") + nomeDoLocale;
    // The working directory with the toolkit's defaults and no fallbacks, as it always was.
    if (tradutor.load(nome, QString(), QString(), QString()))
        return true;
    return tradutor.load(nome, pastaDasTraducoes(pastaDoPrograma), QString(), QString());
}

bool precisaDeTraducao(const QString &nomeDoLocale)
{
    // The underscore in the prefix matters: "en_GB" needs no translation, while a longer language
    // code that merely begins with "en" still does.
    return nomeDoLocale != QLatin1String("C") && nomeDoLocale != QLatin1String("POSIX") &&
           nomeDoLocale != QLatin1String("en") && !nomeDoLocale.startsWith(QLatin1String("en_"));
}

bool carregarTraducaoDoQt(QTranslator &tradutor, const QString &nomeDoLocale)
{
    return precisaDeTraducao(nomeDoLocale) &&
           tradutor.load(QStringLiteral("qt_") + nomeDoLocale, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool instalarTraducoes(QTranslator &doPrograma, QTranslator &doQt, const QString &nomeDoLocale,
                       const QString &pastaDoPrograma)
{
    // Qt's goes in first, so the program's is searched before it. If the program's is not found
    // the result is false, but Qt's stays installed.
    if (carregarTraducaoDoQt(doQt, nomeDoLocale))
        QCoreApplication::installTranslator(&doQt);
    if (!carregarTraducao(doPrograma, nomeDoLocale, pastaDoPrograma))
        return false;
    QCoreApplication::installTranslator(&doPrograma);
    return true;
}

bool instalarPluraisDoIngles(QTranslator &tradutor)
{
    // The ":/" path names a resource compiled into the executable, so no file on disk is needed.
    if (!tradutor.load(QStringLiteral(":/translations/zentoka_en.qm")))
        return false;
    QCoreApplication::installTranslator(&tradutor);
    return true;
}
