#ifndef ZENTOKA_TRADUCAO_H
#define ZENTOKA_TRADUCAO_H

#include <QString>

class QTranslator;

// Loads "zentoka_" followed by the locale's name: from the working directory first, then from
// the folder where the translations are installed, found from the executable's folder.
bool carregarTraducao(QTranslator &tradutor, const QString &nomeDoLocale, const QString &pastaDoPrograma);

// The installed translations' folder for an executable in `pastaDoPrograma`.
QString pastaDasTraducoes(const QString &pastaDoPrograma);

// English and C need no translation: the texts already are in English.
bool precisaDeTraducao(const QString &nomeDoLocale);

#endif
