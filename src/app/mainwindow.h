#ifndef ZENTOKA_MAINWINDOW_H
#define ZENTOKA_MAINWINDOW_H

#include "stats/historicoestatistico.h"
#include "ui_mainwindow.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

#include <memory>

class Ajuda;
class BarraLinhaDoTempo;
class HistoricoEvolucao;
class JanelaArvore;
class JanelaEvolucao;
class Exportacao;
class QAction;
class QActionGroup;
class Info;
class Opcoes;
class PainelFamilia;
class PainelLegenda;
class QComboBox;
class QRecursiveMutex;
class QTimer;
class Stat;

// The frame around the world: world widget, scroll bars, status bar, timers and windows.
class MainWindow : public QMainWindow, private Ui::MainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MainWindow() override;

    // How fast the simulation runs; at Normal the three timers run as they always did.
    enum class Velocidade { Normal, Rapida, Maxima };
    Velocidade velocidade() const { return ritmo; }

    // Whether the world's tick is running on a thread of its own.
    bool tickEmCurso() const;

public slots:
    void startStop();

private:
    void criarBarrasDeFerramentas();
    void conectarBarraDeFerramentas();
    void conectarEncontrar();
    void criarMenusDeContexto();
    // The tree of the living's and the evolution windows, their actions and the samples.
    void criarJanelasDeEvolucao();
    static void trazerParaFrente(QWidget *janela);

    // The speed and export menus and the speed tool bar, after the specified ones.
    void criarVelocidadeEExportar();
    void escolherVelocidade(Velocidade v);
    // Runs after each timed cycle: counts it and, at full speed, runs further cycles.
    void depoisDoCiclo();
    // One cycle more toward the next sample, which at Fast and Fastest follows every 10 cycles.
    void contarCiclo();
    // Runs once a tick that ran on its own thread has ended.
    void depoisDoTick();
    void passo();
    // Pauses a simulation whose population passed the world widget's bound, and says so.
    void pararAlemDoMaximo();
    // The colour menu and tool bar, the family panel and the colour legend.
    void criarCoresEFamilia();
    // The tick's threads, the portable maths and the small creatures as dots in the speed
    // menu, kept in the settings.
    void criarMenuCalculo();
    void escolherModoCor(int indice);

    QTimer *timerRepaint = nullptr;
    QTimer *timerAtualizar = nullptr;
    QTimer *timerEstatistica = nullptr;
    Opcoes *opcoes = nullptr;
    Ajuda *ajuda = nullptr;
    Info *info = nullptr;
    Stat *stat = nullptr;
    std::unique_ptr<QRecursiveMutex> mutex;  // the world lock, handed to the world widget
    // Every statistics sample since the program started, the most recent ones when too many.
    HistoricoEstatistico historico;
    std::unique_ptr<Exportacao> exportacao;
    // The clades and genes of every statistics sample of the world in the window.
    std::unique_ptr<HistoricoEvolucao> evolucao;
    JanelaArvore *janelaArvore = nullptr;
    JanelaEvolucao *janelaEvolucao = nullptr;
    // The kept moments of the run and the way back to them.
    BarraLinhaDoTempo *linhaDoTempo = nullptr;

    QString estadoDoMundo;  // the world's last status text, shown again after a menu's hint
    QPointer<QMessageBox> avisoMaximo;  // the one message of a population past the bound

    Velocidade ritmo = Velocidade::Normal;
    int ciclosSemAmostra = 0;  // cycles since the last sample at Fast and Fastest
    QActionGroup *velocidades = nullptr;
    QAction *normalAct = nullptr;
    QAction *rapidaAct = nullptr;
    QAction *maximaAct = nullptr;
    QAction *passoAct = nullptr;
    QAction *salvarImagemAct = nullptr;
    QAction *salvarEstatisticasAct = nullptr;
    QAction *salvarFilogeniaAct = nullptr;
    QActionGroup *modosCor = nullptr;
    QComboBox *comboCores = nullptr;
    PainelFamilia *familia = nullptr;
    PainelLegenda *legendaCores = nullptr;
};

// The one main window of the process; null until its constructor has finished.
extern MainWindow *mainWindow;

// Runs the event loop until the program ends, then deletes janela; returns the loop's result.
int executarJanela(MainWindow *janela);

#endif
