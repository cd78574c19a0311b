#include "app/mainwindow.h"
#include "io/opcoes.h"
#include "app/traducao.h"
#include "view/mundoqt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// A text is looked up together with its context, as the same words may be translated differently
// in two places.
struct Mensagem {
    QString contexto;
    QString fonte;
};

// Every message of the translation source.
QList<Mensagem> mensagens()
{
    // An unreadable source gives an empty list, not a failure here. The callers notice: one wants
    // more than 100 messages, and the other would find every text of the code missing.
    QFile arquivo(QStringLiteral(ZENTOKA_TS));
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    QList<Mensagem> lista;
    QXmlStreamReader xml(&arquivo);
    // Holds from one name element to the next, because the name of a context comes once, ahead of
    // all its messages.
    QString contexto;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // readElementText moves the reader past the end tag, so the loop goes on with what
        // follows. A reading error also makes atEnd true, which ends the loop with the messages
        // found so far.
        if (xml.name() == QLatin1String("name"))
            contexto = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            lista.push_back({contexto, xml.readElementText()});
    }
    return lista;
}

QString programa()
{
    return QStringLiteral(ZENTOKA_PROGRAMA);
}

// The installed translation beside the built program, where the build compiles it.
QString compilada()
{
    return pastaDasTraducoes(QFileInfo(programa()).absolutePath()) + QStringLiteral("/zentoka_pt_BR.qm");
}

// The letters after "&" in a menu's entries.
QStringList mnemonicos(const QList<QAction *> &acoes)
{
    // For "&Velocidade" this gives "v". Letters are lowered because a mnemonic works without
    // regard to case. Entries without the sign, or with nothing after it, add no letter.
    QStringList letras;
    for (const QAction *a : acoes) {
        const QString t = a->text();
        const int i = int(t.indexOf(QLatin1Char('&')));
        if (i >= 0 && i + 1 < t.size())
            letras << t.mid(i + 1, 1).toLower();
    }
    return letras;
}

// Starts the program in a locale and gives what it wrote on standard error until its window
// was made.
QByteArray erroAoIniciar(const QString &locale, const QString &pasta)
{
    QProcess p;
    // Starts from the real environment, which the program may need to run at all, and replaces
    // what would change the outcome. All three language variables are set, so that none left from
    // the caller's session can win over the locale under test.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("LC_ALL"), locale);
    ambiente.insert(QStringLiteral("LANG"), locale);
    ambiente.insert(QStringLiteral("LANGUAGE"), locale);
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // An empty home makes this a first start, and the configuration file whose appearance is
    // waited for is written inside the test's own folder. The offscreen platform above needs no
    // display.
    ambiente.insert(QStringLiteral("HOME"), pasta);
    p.setProcessEnvironment(ambiente);
    p.setWorkingDirectory(pasta);
    p.start(programa(), {});
    if (!p.waitForStarted(10000))
        return "not started";
    // The translation is loaded before the window is built, and the window writes the
    // configuration file of a first start: once that is there, any warning has been written.
    const QString configuracao = pasta + QStringLiteral("/.zentoka");
    // The wait ends when the file appears or when the program has stopped by itself. The second
    // look at the file tells these apart, and also covers a wait that ran out.
    const bool janela = QTest::qWaitFor(
                            [&] { return QFileInfo::exists(configuracao) || p.state() != QProcess::Running; },
                            60000) &&
                        QFileInfo::exists(configuracao);
    // The program would go on running with its window open. Waiting for its end before reading
    // makes sure that all it wrote has arrived.
    p.kill();
    p.waitForFinished(10000);
    return janela ? p.readAllStandardError() : QByteArray("no window");
}

}  // namespace

class TesteTraducao : public QObject {
    Q_OBJECT

private slots:
    // Resources from a static library may be left out by the linker unless they are named like
    // this. The macro cannot be used inside a namespace, which is one reason to have it in a
    // member of this class.
    void initTestCase() { Q_INIT_RESOURCE(zentoka); }

    void everyTextIsTranslated()
    {
        const QList<Mensagem> lista = mensagens();
        // Guards the loop below, which would pass without checking anything if the source were
        // missing or could not be parsed.
        QVERIFY(lista.size() > 100);
        QTranslator t;
        QVERIFY2(t.load(compilada()), qPrintable(compilada()));
        int ajuda = 0;
        for (const Mensagem &m : lista) {
            // The lookup gives an empty string for a message that is absent or not translated, so
            // one check covers both cases.
            const QString traduzida =
                t.translate(m.contexto.toUtf8().constData(), m.fonte.toUtf8().constData());
            QVERIFY2(!traduzida.isEmpty(), qPrintable(m.contexto + QStringLiteral(": ") + m.fonte));
            if (m.fonte.startsWith(QLatin1String("<!DOCTYPE"))) {
                ++ajuda;
                // The help document keeps its shape and loses its English prose.
                QCOMPARE(traduzida.count(QLatin1String("<p ")), m.fonte.count(QLatin1String("<p ")));
                QVERIFY(traduzida.contains(QStringLiteral("evolução por seleção natural")));
                QVERIFY(!traduzida.contains(QLatin1String("natural selection")));
            }
            // Arguments, units' leading spaces and line breaks survive.
            for (const QString &marca : {QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("\n")})
                QCOMPARE(traduzida.contains(marca), m.fonte.contains(marca));
            QCOMPARE(traduzida.startsWith(QLatin1Char(' ')), m.fonte.startsWith(QLatin1Char(' ')));
        }
        // Exactly one message must have been taken for the help document. With none, the checks on
        // it above would have been skipped unnoticed.
        QCOMPARE(ajuda, 1);
    }

    // Every text the code hands to the translation, in any folder of the program, is in the
    // translation source, so that none stays English in a translated session.
    void everyTextOfTheCodeIsExtracted()
    {
        // Two sets, because a call to translate names its context in the code and a call to tr
        // does not. With a context the pair is looked up as "Context|text", otherwise the text
        // alone.
        QSet<QString> fontes, comContexto;
        for (const Mensagem &m : mensagens()) {
            fontes << m.fonte;
            comContexto << m.contexto + QLatin1Char('|') + m.fonte;
        }
        // tr("text") or translate("Context", "text"), with escaped quotes inside the text.
        const QRegularExpression literal(
            QStringLiteral("\\b(tr|translate)\\(\\s*(?:\"(\\w+)\"\\s*,\\s*)?\"((?:[^\"\\\\]|\\\\.)*)\""));
        QStringList faltam;
        int vistos = 0;
        QDirIterator arquivos(QStringLiteral(ZENTOKA_SOURCE "/src"), {"*.cpp", "*.h"}, QDir::Files,
                              QDirIterator::Subdirectories);
        while (arquivos.hasNext()) {
            const QString nome = arquivos.next();
            QFile f(nome);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString codigo = QString::fromUtf8(f.readAll());
            // Capture 1 is the function, 2 the context if there is one, and 3 the text. In
            // tr("Open") the second is empty and the third is Open.
            for (auto i = literal.globalMatch(codigo); i.hasNext();) {
                const QRegularExpressionMatch m = i.next();
                // A context with characters other than letters, digits and underscores does not
                // fit capture 2, and the pattern then takes it for the text. Such a match says
                // nothing about the message and is passed over.
                if (m.captured(1) == QLatin1String("translate") && m.captured(2).isEmpty())
                    continue;
                QString texto = m.captured(3);
                // The code is read as typed, where a line break is a backslash and an n. The
                // translation source holds the real character, so the escapes are undone before
                // comparing.
                texto.replace(QLatin1String("\\n"), QLatin1String("\n")).replace(QLatin1String("\\\""), QLatin1String("\""));
                ++vistos;
                const bool achado = m.captured(2).isEmpty() ? fontes.contains(texto)
                                                            : comContexto.contains(m.captured(2) + QLatin1Char('|') + texto);
                if (!achado)
                    faltam << QFileInfo(nome).fileName() + QStringLiteral(": ") + texto;
            }
        }
        // Guards against a wrong folder or a pattern that no longer matches, where nothing would
        // be missing because nothing was seen.
        QVERIFY(vistos > 20);
        // Missing texts are gathered over all files, so one failure names the whole list.
        QVERIFY2(faltam.isEmpty(), qPrintable(faltam.join(QLatin1Char('\n'))));
    }

    // In Portuguese the menu bar and each menu still reach every entry by its own letter.
    void portugueseMnemonicsAreDistinct()
    {
        QTranslator t;
        QVERIFY(t.load(compilada()));
        QVERIFY(QCoreApplication::installTranslator(&t));
        {
            MainWindow janela;
            QCOMPARE(janela.windowTitle(), QStringLiteral("Zentoka"));
            QList<QAction *> barra = janela.menuBar()->actions();
            QCOMPARE(barra.size(), 6);
            QCOMPARE(barra[2]->text(), QStringLiteral("&Velocidade"));
            QCOMPARE(barra[3]->text(), QStringLiteral("&Cor"));
            QList<QWidget *> menus;
            for (QAction *a : barra)
                menus << a->menu();
            for (QMenu *m : janela.findChildren<QMenu *>())
                if (!menus.contains(m))
                    menus << m;
            menus << nullptr;
            for (QWidget *m : menus) {
                const QStringList letras = mnemonicos(m ? m->actions() : barra);
                QCOMPARE(QSet<QString>(letras.begin(), letras.end()).size(), letras.size());
            }
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w != &janela && !w->parentWidget())
                    w->deleteLater();
        }
        QCoreApplication::removeTranslator(&t);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Qt's own texts come in the session's language with the program's: the file dialogs, the
    // question before a file is replaced, the options window's buttons.
    void qtsOwnTextsFollowTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        // The order is that in which the test collects the texts, since the two lists are compared
        // as a whole.
        QTest::addColumn<QStringList>("textos");  // look in, file name, cancel, yes, no
        QTest::newRow("pt_BR") << "pt_BR"
                               << QStringList{"Procurar em:", "&Nome do arquivo:", "Cancelar", "&Sim", "&Não"};
        QTest::newRow("en_US") << "en_US" << QStringList{"Look in:", "File &name:", "Cancel", "&Yes", "&No"};
    }

    void qtsOwnTextsFollowTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, textos);
        // Declared outside the block below, so the translators outlive the dialogs that take their
        // texts from them.
        QTranslator doPrograma, doQt;
        instalarTraducoes(doPrograma, doQt, locale, QFileInfo(programa()).absolutePath());
        QStringList vistos;
        {
            QFileDialog dialogo(nullptr, QStringLiteral("x"));
            // A native dialog would not have the labels that are looked up by name next.
            dialogo.setOption(QFileDialog::DontUseNativeDialog);
            for (const char *nome : {"lookInLabel", "fileNameLabel"}) {
                const QLabel *rotulo = dialogo.findChild<QLabel *>(QLatin1String(nome));
                // A label that is not found adds an empty string, so the comparison at the end
                // fails in its place and the test does not crash on a null pointer.
                vistos << (rotulo ? rotulo->text() : QString());
            }
            Opcoes opcoes;
            const QDialogButtonBox *botoes = opcoes.findChild<QDialogButtonBox *>();
            vistos << (botoes ? botoes->button(QDialogButtonBox::Cancel)->text() : QString());
            QMessageBox pergunta(QMessageBox::Question, QStringLiteral("x"), QStringLiteral("y"),
                                 QMessageBox::Yes | QMessageBox::No);
            vistos << pergunta.button(QMessageBox::Yes)->text() << pergunta.button(QMessageBox::No)->text();
        }
        QCoreApplication::removeTranslator(&doPrograma);
        QCoreApplication::removeTranslator(&doQt);
        // A failing QCOMPARE leaves the function at once, so it comes after both translators have
        // been removed.
        QCOMPARE(vistos, textos);
    }

    // The options window's unit agrees with its number, in English's plural forms and in the
    // translation's.
    void geneCountsAgree_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("valor");
        QTest::addColumn<QString>("sufixo");
        QTest::newRow("en, 0") << "en_US" << 0 << " genes";
        QTest::newRow("en, 1") << "en_US" << 1 << " gene";
        QTest::newRow("en, 2") << "en_US" << 2 << " genes";
        QTest::newRow("pt_BR, 1") << "pt_BR" << 1 << " gene";
        QTest::newRow("pt_BR, 2") << "pt_BR" << 2 << " genes";
        QTest::newRow("pt_BR, 100") << "pt_BR" << 100 << " genes";
        QTest::newRow("de_DE, untranslated, 1") << "de_DE" << 1 << " gene";
    }

    void geneCountsAgree()
    {
        QFETCH(QString, locale);
        QFETCH(int, valor);
        QFETCH(QString, sufixo);
        QTranslator plurais, doPrograma, doQt;
        QVERIFY(instalarPluraisDoIngles(plurais));
        instalarTraducoes(doPrograma, doQt, locale, QFileInfo(programa()).absolutePath());
        QString visto, depois;
        {
            Opcoes opcoes;
            auto *spin = opcoes.findChild<QSpinBox *>(QStringLiteral("spinIntensidade"));
            QVERIFY(spin);
            spin->setValue(valor);
            visto = spin->suffix();
            spin->setValue(valor == 1 ? 2 : 1);
            depois = spin->text();
        }
        for (QTranslator *t : {&plurais, &doPrograma, &doQt})
            QCoreApplication::removeTranslator(t);
        QCOMPARE(visto, sufixo);
        QCOMPARE(depois, valor == 1 ? QStringLiteral("2 genes") : QStringLiteral("1 gene"));
    }

    // A failure's box leaves its title room in a window frame: the title in a bold font a size
    // larger, beside an icon and up to four buttons, each about as wide as a title bar is tall
    // (two lines of text), with margins. With less, a window manager cuts the title, as
    // "Salvar...lação" for a short name and reason.
    void failureBoxesFitTheirTitles()
    {
        QTranslator t;
        QVERIFY(t.load(compilada()));
        QVERIFY(QCoreApplication::installTranslator(&t));
        QString titulo;
        int largura = 0;
        {
            MundoQT w;
            w.dialogos.escolherArquivo = [](const QString &, const QString &, bool) {
                return QStringLiteral("/n/x");
            };
            QTimer vigia;
            QObject::connect(&vigia, &QTimer::timeout, [&] {
                if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    titulo = caixa->windowTitle();
                    largura = caixa->frameGeometry().width();
                    caixa->accept();
                }
            });
            vigia.start(10);
            w.salvarSimulacao();
        }
        QCoreApplication::removeTranslator(&t);
        QCOMPARE(titulo, QStringLiteral("Salvar simulação"));
        QFont negrito = QApplication::font();
        negrito.setBold(true);
        const QFontMetrics letras(negrito);
        QVERIFY2(largura >= letras.horizontalAdvance(titulo) * 5 / 4 + 12 * letras.height(),
                 qPrintable(QString::number(largura)));
    }

    void workingDirectoryFirstThenInstalledFolder()
    {
        QTemporaryDir raiz;
        QVERIFY(raiz.isValid());
        const QString bin = raiz.filePath(QStringLiteral("bin"));
        const QString instalada = pastaDasTraducoes(bin);
        QVERIFY(QDir().mkpath(bin));
        QVERIFY(QDir().mkpath(instalada));
        const QString trabalho = raiz.filePath(QStringLiteral("trabalho"));
        QVERIFY(QDir().mkpath(trabalho));
        const QString antes = QDir::currentPath();
        // The working directory is one of the two places searched, so it is moved to an empty
        // folder. A translation lying where the test was started could otherwise be found.
        QVERIFY(QDir::setCurrent(trabalho));

        QTranslator nenhuma;
        // With both places empty the search must fail. The steps below then fill them one at a
        // time, so each result can come from one cause only.
        QVERIFY(!carregarTraducao(nenhuma, QStringLiteral("pt_BR"), bin));

        QVERIFY(QFile::copy(compilada(), instalada + QStringLiteral("/zentoka_pt_BR.qm")));
        QTranslator doInstalado;
        QVERIFY(carregarTraducao(doInstalado, QStringLiteral("pt_BR"), bin));
        // filePath names the file that was loaded, which shows the place it came from and not only
        // that something was found.
        QCOMPARE(QFileInfo(doInstalado.filePath()).absolutePath(), QFileInfo(instalada).absoluteFilePath());
        QVERIFY(!doInstalado.isEmpty());

        // Now both places hold the same file, and the one in the working directory must win.
        QVERIFY(QFile::copy(compilada(), trabalho + QStringLiteral("/zentoka_pt_BR.qm")));
        QTranslator doTrabalho;
        QVERIFY(carregarTraducao(doTrabalho, QStringLiteral("pt_BR"), bin));
        QCOMPARE(QFileInfo(doTrabalho.filePath()).absolutePath(), QFileInfo(trabalho).absoluteFilePath());

        // Another locale finds nothing in either place.
        QTranslator alema;
        QVERIFY(!carregarTraducao(alema, QStringLiteral("de_DE"), bin));
        // The current folder belongs to the whole process, so it is put back before raiz deletes
        // the tree it lies in.
        QVERIFY(QDir::setCurrent(antes));
    }

    void whichLocalesNeedATranslation_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("precisa");
        // The texts in the code are English, so C, POSIX and every form of English here need no
        // translation. Any other language does, even one that has none, such as eo.
        QTest::newRow("C") << "C" << false;
        QTest::newRow("POSIX") << "POSIX" << false;
        QTest::newRow("en") << "en" << false;
        QTest::newRow("en_US") << "en_US" << false;
        QTest::newRow("en_GB") << "en_GB" << false;
        QTest::newRow("pt_BR") << "pt_BR" << true;
        QTest::newRow("de_DE") << "de_DE" << true;
        QTest::newRow("eo") << "eo" << true;
    }

    void whichLocalesNeedATranslation()
    {
        QFETCH(QString, locale);
        QFETCH(bool, precisa);
        QCOMPARE(precisaDeTraducao(locale), precisa);
    }

    // The built program, started in a folder without translations, finds the Portuguese one
    // beside itself, says nothing in English or C, and still warns for a locale it cannot serve.
    void startUpWarning_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("avisa");
        QTest::newRow("C") << "C" << false;
        QTest::newRow("C.UTF-8") << "C.UTF-8" << false;
        QTest::newRow("en_US") << "en_US.UTF-8" << false;
        QTest::newRow("pt_BR") << "pt_BR.UTF-8" << false;
        // The one row that expects the warning: German needs a translation, and there is none to
        // load.
        QTest::newRow("de_DE") << "de_DE.UTF-8" << true;
    }

    void startUpWarning()
    {
        QFETCH(QString, locale);
        QFETCH(bool, avisa);
        // A new folder for each row serves as home and working directory, so no configuration file
        // from an earlier row ends the wait too soon.
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QByteArray erro = erroAoIniciar(locale, pasta.path());
        // Without this check, a program that never got as far as its window would pass the rows
        // that expect no warning.
        QVERIFY2(erro != "not started" && erro != "no window", erro.constData());
        QCOMPARE(erro.contains("Translation loading failed."), avisa);
    }
};

// Makes the application object, which the windows and dialogs above need, and then runs the
// private slots as tests.
QTEST_MAIN(TesteTraducao)
#include "tst_traducao.moc"
