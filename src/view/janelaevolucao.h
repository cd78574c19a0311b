#ifndef ZENTOKA_JANELAEVOLUCAO_H
#define ZENTOKA_JANELAEVOLUCAO_H

#include "view/pinturaevolucao.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <vector>

class HistoricoEvolucao;
class MundoQT;
class QLabel;
class QScrollBar;
class JanelaEvolucao;

// One graph of the Evolution window, over the window's span of cycles.
class GraficoEvolucao : public QWidget {
    Q_OBJECT

public:
    GraficoEvolucao(JanelaEvolucao &janela, const GraficosEvolucao::Grafico &grafico);
    const GraficosEvolucao::Grafico &grafico() const { return qual; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    JanelaEvolucao &janela;
    const GraficosEvolucao::Grafico &qual;
};

// The "Evolution" window: graphs of the world's evolution samples, taken with the statistics,
// over time: the clades' shares and the genes' medians and quartiles. It shows the whole run
// and follows it, or a span that the wheel zooms and the scroll bar moves; it is redrawn at
// most a few times a second, only while shown and only when a sample came. It exports the
// samples as CSV and the graphs as a PNG picture.
class JanelaEvolucao : public QWidget {
    Q_OBJECT

public:
    static constexpr int intervalo = 250;  // ms between two looks at the samples

    JanelaEvolucao(MundoQT &mundo, const HistoricoEvolucao &historico, QWidget *parent = nullptr,
                   Qt::WindowFlags flags = Qt::WindowFlags());

    const HistoricoEvolucao &amostras() const { return historico; }
    // The span of cycles shown.
    double inicio() const { return c0; }
    double fim() const { return c1; }
    // Zooms the span by fator about cycle c.
    void ampliar(double fator, double c);
    // The whole run again, followed as it goes on.
    void caber();
    bool cabendo() const { return tudo; }
    // Looks at the samples now, and redraws when new ones came.
    void renovar();
    void descrever(const QString &texto);
    // The graphs as shown, in one picture.
    QImage retrato();
    const std::vector<GraficoEvolucao *> &graficos() const { return lista; }

    void salvarCsv();
    void salvarImagem();

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    void ajustarBarra();
    void moverPara(int valor);

    MundoQT &mundo;
    const HistoricoEvolucao &historico;
    std::vector<GraficoEvolucao *> lista;
    QWidget *painel;
    QWidget *eixo = nullptr;  // the cycles under the graphs
    QScrollBar *barra;
    QLabel *rodape;
    QString ajuda;
    QTimer relogio;
    std::uint64_t versao = ~std::uint64_t(0);
    double c0 = 0.0;
    double c1 = 1.0;
    bool tudo = true;
};

#endif
