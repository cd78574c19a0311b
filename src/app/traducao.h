#ifndef ZENTOKA_TRADUCAO_H
#define ZENTOKA_TRADUCAO_H

#include <QString>

class QTranslator;

// Loads "zentoka_" followed by the locale's name: from the working directory first, then from
// the folder where the translations are installed, found from the executable's folder.
bool carregarTraducao(QTranslator &tradutor, const QString &nomeDoLocale, const QString &pastaDoPrograma);

// Qt's own translation for the locale (file dialogs, standard buttons), from the folder the
// toolkit was installed with; false when there is none.
bool carregarTraducaoDoQt(QTranslator &tradutor, const QString &nomeDoLocale);

// Loads and installs both, the program's and Qt's, which must outlive the event loop; gives
// whether the program's own translation was found.
bool instalarTraducoes(QTranslator &doPrograma, QTranslator &doQt, const QString &nomeDoLocale,
                       const QString &pastaDoPrograma);

// English's own singular and plural forms of the texts that change with a number, built into
// the program; installed first, so that the locale's translation, searched before it, takes
// their place where it has them.
bool instalarPluraisDoIngles(QTranslator &tradutor);

// The installed translations' folder for an executable in `pastaDoPrograma`.
QString pastaDasTraducoes(const QString &pastaDoPrograma);

// English and C need no translation: the texts already are in English.
bool precisaDeTraducao(const QString &nomeDoLocale);

#endif
