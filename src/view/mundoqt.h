#ifndef ZENTOKA_MUNDOQT_H
#define ZENTOKA_MUNDOQT_H

#include "view/aparencia.h"
#include "view/arremesso.h"
#include "view/dialogosarquivo.h"
#include "stats/exibicaoestatistica.h"
#include "core/limites.h"
#include "core/mundo.h"
#include "core/parede.h"
#include "core/vetor.h"
#include "view/zoom.h"

#include <QImage>
#include <QMutex>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <thread>
#include <optional>
#include <string_view>
#include <vector>

class HistoricoEstatistico;
class HistoricoEvolucao;
class Info;
class QMenu;
class QPainter;
class Stat;
struct Projecao;

// The world widget, which is at the same time the one world of the process.
class MundoQT : public QWidget, public Mundo {
    Q_OBJECT

public:
    explicit MundoQT(QWidget *parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~MundoQT() override;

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
    // The mapping of the whole widget, as its paint uses it.
    Projecao projecao() const;

    // The view as shown, drawn without putting stray grains back, so that taking it neither
    // draws random numbers nor changes the world.
    QImage retrato();

    // Whether a tick is running on a thread of its own. The world is then the tick's alone:
    // the view shows the picture it showed when the tick began, and what would read or change
    // the world waits for the tick's end.
    bool tickEmCurso() const { return emTick; }
    // Runs f now or, while a tick runs, once the tick and the rest of its cycle are done and
    // before the next tick, in the order given.
    void quandoLivre(std::function<void()> f);
    // Blocks until a tick under way has ended, leaving the rest of its cycle undone; for the
    // world's end, which cannot wait for the event loop.
    void aguardarTick();
    // Called once a tick that ran on its own thread and the rest of its cycle are done.
    std::function<void()> aoConcluirTick;
    // Called right after each tick the window runs, on the thread that ran it, while the world
    // is still the tick's alone. Set only while no tick runs.
    std::function<void()> aposTick;

    // The world becomes the one of the checkpoint, generator and lineage counter included, as a
    // world opened from a file: nothing selected, a new statistics history. False when the
    // checkpoint is refused, which may leave the world empty. The run's seed goes to semente.
    bool voltarPara(std::string_view checkpoint, std::uint32_t &semente);
    // Runs ticks on the tick thread, as a long tick, until the world reaches ciclo or
    // pararAvanco() is asked, without aposTick; then avancoConcluido().
    void avancarAte(std::uint32_t ciclo);
    void pararAvanco() { pararAvancoPedido = true; }
    bool avancando() const { return emAvanco; }
    // The cycle a run forward has reached so far.
    std::uint32_t cicloDoAvanco() const { return progressoAvanco; }
    // The run goes on with the generator seeded anew as a fresh run's seed goes in; the tree of
    // the living stays, the statistics history starts again.
    void bifurcar(std::uint32_t semente);
    // The fill of the creatures (the genome's by default).
    ModoCor modoCor() const { return aparencia.modo; }
    void escolherModoCor(ModoCor m);
    // Small creatures as squares (off by default).
    void pequenasComoPontos(bool sim);
    // What the last paint showed: the mode, its clades or range, and the creatures lit up.
    const Aparencia &aparenciaPintada() const { return aparencia; }

    // Relatives lit up: the living descendants of the creature of the tree with this id,
    // living or not, outlined for as long as it has any.
    void acenderParentes(std::uint64_t ancestral);
    void apagarParentes();
    std::optional<std::uint64_t> parentesAcesos() const { return aparencia.ancestral; }
    // Those living descendants in the world as it is now, in id order.
    std::vector<std::uint64_t> acesos() const;
    // Zooms and centres the view to show them all; false, changing nothing, when there is none.
    // This, following and selecting wait for a tick under way, as the commands do.
    bool enquadrarAcesos();

    // Following a lineage: while the selected creature is the one followed, its death moves the
    // selection after that tick to its oldest living descendant (as the finder of the oldest
    // picks among them), which is then followed, or to none. Tracking and automatic selection
    // stay as they are.
    void seguirLinhagem();
    void pararDeSeguir();
    std::optional<std::uint64_t> linhagemSeguida() const;

    // Selects the living creature with this id, centring it when asked; false, changing
    // nothing, when none lives.
    bool selecionarPorId(std::uint64_t id, bool centrar);

    bool running = true;
    Parede *selectedwall = nullptr;
    int wallgrip = 0;
    Vetor grabpoint;
    float zoom = Zoom::inicial;
    Vetor center;
    Vetor pressposition;
    QMenu *biotmenu = nullptr;
    QMenu *grainmenu = nullptr;
    QMenu *optionsmenu = nullptr;
    QMenu *wallmenu = nullptr;
    bool trackselected = false;
    bool autoselect = false;
    QRecursiveMutex *mutex = nullptr;
    Info *infodialog = nullptr;
    Stat *statdialog = nullptr;

    // The most creatures a cycle may leave before the simulation pauses.
    std::uint32_t maximoBiotas = biotasMaximas;

    // Where each statistics sample is kept, when the main window keeps them.
    HistoricoEstatistico *historico = nullptr;
    // Where each sample's clades and genes are kept, when the main window keeps them.
    HistoricoEvolucao *historicoEvolucao = nullptr;
    // The file commands' dialogs and failure reports.
    DialogosArquivo dialogos{this};

signals:
    void changeHorizontalBar(int value);
    void changeVerticalBar(int value);
    void estadoModificado(QString texto);
    // A cycle left more creatures than maximoBiotas.
    void populacaoAlemDoMaximo();
    // The colour mode, the relatives lit up or the lineage followed changed.
    void aparenciaMudou();
    // Another world took this one's place: cleared, restarted or opened from a file.
    void mundoTrocado();
    // A run forward has ended, at its cycle or stopped before.
    void avancoConcluido();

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
    // Holds the world lock while it lives, once the main window has handed one over.
    [[nodiscard]] QMutexLocker<QRecursiveMutex> travar() const;
    // The samples of a world that was replaced belong to another run: a saved history holds
    // one world's rows only.
    void novoHistorico();
    // Repaints at once while paused; the repaint timer draws while the simulation runs.
    void repintarSeParado();
    // The statistics window's figures of the world as it is now, drawing no column into the
    // graphs: the world was replaced, and while paused no sample would show the new one.
    void mostrarFiguras();

    // Mouse: wall picking and dragging.
    bool selecionarParede(Vetor p);
    void arrastarParede(Vetor p);

    // Where a new creature goes.
    Vetor pontoDoBiota() const;

    // Finders: selects and centres the creature that no later one beats.
    void selecionarMelhor(bool (*melhor)(const Biota &, const Biota &));

    // A tick that may be long runs on its own thread; the rest of its cycle follows it here.
    std::uint64_t coisas() const;
    bool tickPodeSerLongo(std::uint64_t n) const;
    void comecarTickLongo(std::uint64_t n);
    void concluirTickLongo();
    // The cycle's steps after the tick: tracking, automatic selection, status.
    void acompanhar();
    void completarCiclo();
    void concluirAvanco();
    void repintarComoEsta();
    // While a tick runs, f waits for its end; false when none runs.
    bool adiar(std::function<void()> f);
    // The same for an input event, replayed to its handler afterwards.
    template <class Evento>
    bool adiarEvento(Evento *e, void (MundoQT::*tratar)(Evento *));
    void executarPendentes();

    // The view drawn into `quadro` and shown from there, kept for the paints during a tick.
    void desenharQuadro(bool moverGraosFora);
    void mostrarQuadro(QPainter &p, const QRect &area);

    // Whether painting puts grains found outside the world back inside; off while a picture
    // of the view is taken.
    bool moverGraos = true;

    bool emTick = false;
    bool emAvanco = false;
    std::atomic<bool> pararAvancoPedido{false};
    std::atomic<std::uint32_t> progressoAvanco{0};
    std::thread trabalhador;
    // How long the last tick took, how many things it started with (creatures, grains and
    // walls, counted up to what makes a world crowded) and the cycle it ended at.
    qint64 duracaoUltimoTick = 0;
    std::uint64_t coisasUltimoTick = 0;
    std::uint32_t cicloDepoisDoTick = 0;
    std::uint32_t cicloEmCurso = 0;
    std::deque<std::function<void()>> pendentes;
    bool executando = false;  // what waited for a tick is being run
    // A sample asked for by its timer during a tick, taken when the tick ends, as a timer that
    // fired late would take it.
    bool amostraPendente = false;
    // Set once ticks run on their own thread: every paint then goes through the picture, so
    // the picture is always what is on screen.
    bool vistaGuardada = false;
    QImage quadro;
    // A long tick has ended and no paint has shown its world yet.
    bool pinturaPendente = false;
    QTimer avisoTickLongo;
    // After a tick: moves the selection on when the followed creature died in it.
    void continuarLinhagem();

    Aparencia aparencia;
    std::optional<std::uint64_t> seguido;
    bool seguiaNoTick = false;  // whether the selection was the followed creature as the tick began
    Arremesso arremesso;
    ExibicaoEstatistica exibicao;
};

#endif
