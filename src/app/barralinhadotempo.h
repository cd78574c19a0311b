#ifndef ZENTOKA_BARRALINHADOTEMPO_H
#define ZENTOKA_BARRALINHADOTEMPO_H

#include "app/momentosguardados.h"

#include <QPointer>
#include <QTimer>
#include <QToolBar>

#include <cstdint>
#include <functional>
#include <optional>

class MundoQT;
class QAction;
class QLabel;
class QProgressBar;
class QSlider;
class QSpinBox;

// The window's timeline: it keeps moments of the world as it runs and goes back to any cycle
// of the run, exports the moment the world is at as a checkpoint, and forks the run there with
// another seed. How often and how much it keeps are remembered between sessions.
class BarraLinhaDoTempo : public QToolBar {
    Q_OBJECT

public:
    // pausar stops the simulation when it runs, continuar starts it when it is paused.
    BarraLinhaDoTempo(MundoQT &mundo, std::function<void()> pausar, std::function<void()> continuar,
                      QWidget *parent = nullptr);
    ~BarraLinhaDoTempo() override;

    const MomentosGuardados &momentos() const { return guardados; }
    bool guardando() const;
    QAction *acaoExportar() const { return exportarAct; }
    QAction *acaoBifurcar() const { return bifurcarAct; }

    // Goes to the cycle, at once to a kept moment, else running forward from the one before it
    // on the tick thread; the simulation is paused there. Running on starts a new branch.
    void irPara(std::uint32_t ciclo);
    // Asks for a file and writes the world as it is as a checkpoint the runner resumes.
    void exportar();
    // Asks for a seed, a random one offered, and forks with it.
    void perguntarBifurcacao();
    // The run goes on from here with the generator seeded with semente; what came after this
    // cycle on the timeline goes.
    void bifurcar(std::uint32_t semente);

    // When set, asked in place of the seed dialog, with the seed offered; none cancels.
    std::function<std::optional<std::uint32_t>(std::uint32_t oferecida)> perguntarSemente;

private:
    void ligar(bool sim);
    void mudarLimites();
    void atualizar();
    void fimDoAvanco();
    std::uint32_t cicloDoControle() const;

    QPointer<MundoQT> mundo;
    std::function<void()> pausar;
    std::function<void()> continuar;
    MomentosGuardados guardados;
    QAction *guardarAct = nullptr;
    QAction *exportarAct = nullptr;
    QAction *bifurcarAct = nullptr;
    QAction *pararAct = nullptr;
    QAction *progressoAct = nullptr;
    QSpinBox *intervalo = nullptr;
    QSpinBox *limite = nullptr;
    QSlider *controle = nullptr;
    QLabel *leitura = nullptr;
    QProgressBar *progresso = nullptr;
    // Cycles of the run to one step of the slider, which counts in int.
    std::uint32_t escala = 1;
    QTimer relogio;
};

#endif
