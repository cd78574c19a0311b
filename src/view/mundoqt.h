#ifndef ZENTOKA_MUNDOQT_H
#define ZENTOKA_MUNDOQT_H

#include "historicoestatistico.h"
#include "mundo.h"
#include "parede.h"
#include "vetor.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <cstdio>
#include <deque>
#include <functional>

class Info;
class QMenu;
class QRecursiveMutex;
class Stat;

// The world widget, which is at the same time the one world of the process.
class MundoQT : public QWidget, public Mundo {
    Q_OBJECT

public:
    explicit MundoQT(QWidget *parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());

    void setMutex(QRecursiveMutex *m) { mutex = m; }
    void setBiotMenu(QMenu *m) { biotmenu = m; }
    void setGrainMenu(QMenu *m) { grainmenu = m; }
    void setWallMenu(QMenu *m) { wallmenu = m; }
    void setOptionsMenu(QMenu *m) { optionsmenu = m; }

    void updateStatus();

    // World point to widget pixel and back, through zoom and center.
    QPoint worldToScreen(Vetor p) const;
    int worldToScreen(float comprimento) const;
    Vetor screenToWorld(Vetor p) const;

    bool running = true;
    // Whether painting puts grains found outside the world back inside; off while an export
    // renders the view, so that exporting neither draws random numbers nor changes the world.
    bool moverGraos = true;
    // Draws the creatures with a pen and brush set for every shape, as the reference the
    // faster paint is compared with.
    bool pinturaSimples = false;
    Parede *selectedwall = nullptr;
    int wallgrip = 0;
    Vetor grabpoint;
    float zoom = 0.5f;
    Vetor center;
    Vetor pressposition;
    // Where the mouse was while it held a biot, and when: a release throws the biot by the
    // way it went in the last tenth of a second.
    struct Marca {
        quint64 quando;
        Vetor onde;
    };
    std::deque<Marca> rastro;
    QMenu *biotmenu = nullptr;
    QMenu *grainmenu = nullptr;
    QMenu *optionsmenu = nullptr;
    QMenu *wallmenu = nullptr;
    bool trackselected = false;
    bool autoselect = false;
    QRecursiveMutex *mutex = nullptr;
    Info *infodialog = nullptr;
    Stat *statdialog = nullptr;

    // Every statistics sample since the program started, the most recent ones when too many.
    HistoricoEstatistico historico;

    // Exports: the view as shown, as a PNG picture, and the statistics history as CSV. Not
    // slots, so that the widget's own table of signals and slots stays as it is.
    void salvarImagem();
    void salvarEstatisticas();
    // The tree of the living and their ancestors since the world was made or opened, as CSV.
    void salvarFilogenia();

    // When set, the file commands ask these instead of a file dialog and a message box, so
    // that tests can answer without blocking. A null name means the dialog was cancelled.
    std::function<QString(const QString &titulo, const QString &filtro, bool salvar)>
        escolherArquivo;
    std::function<void(const QString &titulo, const QString &texto)> avisarFalha;

signals:
    void changeHorizontalBar(int value);
    void changeVerticalBar(int value);
    void estadoModificado(QString texto);

public slots:
    void offsetxChanged(int value);
    void offsetyChanged(int value);
    void atualizar();
    void estatistica();
    void limpar();
    void reiniciar();
    void novaParede();
    void removerParede();
    void novoGrao();
    void removerGrao();
    void novoBiota();
    void salvarBiota();
    void abrirBiota();
    void removerBiota();
    void mutacaoBiota();
    void fixarSelecionado();
    void autoSelecionar();
    void maisVelho();
    void maisEnergia();
    void geracaoMaisNova();
    void geracaoMaisAntiga();
    void maisFilhos();
    void abrirSimulacao();
    void salvarSimulacao();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    // The world lock, taken only once the main window has handed one over.
    void travar() const;
    void destravar() const;
    // Repaints at once while paused; the repaint timer draws while the simulation runs.
    void repintarSeParado();

    // Mouse: wall picking and dragging.
    bool selecionarParede(Vetor p);
    void arrastarParede(Vetor p);

    // File commands: choosing, reporting, opening, and where a new creature goes.
    QString escolherArquivoParaAbrir(const QString &titulo, const QString &filtro);
    QString escolherArquivoParaSalvar(const QString &titulo, const QString &filtro);
    void relatarFalha(const QString &titulo, const QString &texto);
    FILE *abrirParaLer(const QString &nome, const QString &titulo);
    // Writes through a safe replacement and reports a save that could not be completed.
    void gravarArquivo(const QString &nome, const QString &titulo,
                       const std::function<void(FILE *)> &escrever);
    Vetor pontoDoBiota() const;

    // Finders: selects and centres the creature that no later one beats.
    void selecionarMelhor(bool (*melhor)(const Biota &, const Biota &));
};

#endif
