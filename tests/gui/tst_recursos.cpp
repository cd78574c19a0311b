#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

// Every picture the program embeds: a PNG with 8-bit RGBA channels at its exact size.
class TesteRecursos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Q_INIT_RESOURCE(zentoka); }

    void picture_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QSize>("tamanho");
        const struct {
            const char *nome;
            int w, h;
        } botoes[] = {
            {"reiniciar", 96, 80},       {"opcoes", 96, 80},       {"sair", 105, 80},
            {"ajuda", 96, 80},           {"mutacao", 96, 80},      {"adicionar", 96, 80},
            {"abrir", 96, 80},           {"salvar", 80, 66},       {"matar", 96, 80},
            {"nova-parede", 80, 78},     {"excluir-parede", 80, 78}, {"add_grao", 80, 80},
            {"sub_grao", 80, 80},        {"estatisticas", 132, 80}, {"pause", 96, 80},
            {"mais_velho", 96, 104},     {"mais_energia", 106, 89}, {"mais_filhos", 99, 81},
            {"fixar", 86, 64},           {"auto_selecionar", 54, 87}, {"limpar", 96, 80},
            {"abrirsimulacao", 95, 95},  {"salvarsimulacao", 95, 95},
            // The speed tool bar's, beside the specified ones.
            {"velocidade_normal", 96, 80}, {"velocidade_rapida", 96, 80}, {"velocidade_maxima", 96, 80},
            {"passo", 96, 80},
            // The family panel's.
            {"familia", 96, 80},
            // The tree of the living's and the evolution window's.
            {"arvore", 96, 80}, {"evolucao", 132, 80},
        };
        QTest::newRow("main-icon") << QStringLiteral(":/icons/icons/main-icon.png") << QSize(96, 80);
        for (const auto &b : botoes)
            QTest::newRow(b.nome) << QStringLiteral(":/buttons/buttons/%1.png").arg(QLatin1String(b.nome))
                                  << QSize(b.w, b.h);
    }

    void picture()
    {
        QFETCH(QString, caminho);
        QFETCH(QSize, tamanho);
        QFile arquivo(caminho);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QByteArray dados = arquivo.readAll();
        // PNG signature, then the IHDR chunk: width, height, bit depth, colour type 6 (RGBA).
        QVERIFY(dados.startsWith("\x89PNG\r\n\x1a\n"));
        QCOMPARE(dados.mid(12, 4), QByteArray("IHDR"));
        QCOMPARE(int(quint8(dados[24])), 8);
        QCOMPARE(int(quint8(dados[25])), 6);

        QImage imagem;
        QVERIFY(imagem.loadFromData(dados, "PNG"));
        QCOMPARE(imagem.size(), tamanho);
        QVERIFY(imagem.hasAlphaChannel());
        // Drawn on a transparent background.
        for (QPoint canto : {QPoint(0, 0), QPoint(tamanho.width() - 1, 0), QPoint(0, tamanho.height() - 1),
                             QPoint(tamanho.width() - 1, tamanho.height() - 1)})
            QCOMPARE(qAlpha(imagem.pixel(canto)), 0);
    }

    void nothingElseIsEmbedded()
    {
        // The 23 pictures of the specified actions, the four of the speed tool bar, the family
        // panel's and the two of the tree and evolution windows.
        QCOMPARE(QDir(QStringLiteral(":/buttons/buttons")).count(), 30u);
        QCOMPARE(QDir(QStringLiteral(":/icons/icons")).count(), 1u);
    }
};

QTEST_MAIN(TesteRecursos)
#include "tst_recursos.moc"
