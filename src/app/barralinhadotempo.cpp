/*
 * Builds a tool bar that records checkpoints of a running world and brings the run back to any
 * cycle they cover. A hook called after each tick fills guardados on the tick thread, so changes
 * to the hook, the limits or the world wait in quandoLivre until no tick runs. Going to a cycle
 * restores the kept moment before it and, when that falls short, runs forward until
 * avancoConcluido leads to fimDoAvanco. A timer calls atualizar, which copies the state into the
 * slider and label and sets escala, the unit shared by the slider and progress bar.
 */
#include "app/barralinhadotempo.h"

#include "view/mundoqt.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>

#include <climits>
#include <cstdio>

namespace {

QSettings configuracoes()
{
    // QSettings cannot be copied; returned as a temporary, it is built directly in the caller's
    // object.
    return QSettings(QStringLiteral("zentoka"), QStringLiteral("zentoka"));
}

// These keys name values stored by earlier sessions: after a rename, the stored setting is no
// longer found and the default applies.
const QString chaveGuardar = QStringLiteral("timeline/keep");
const QString chaveIntervalo = QStringLiteral("timeline/every");
const QString chaveLimite = QStringLiteral("timeline/boundMB");
constexpr int intervaloPadrao = 1000;   // cycles
constexpr int limitePadrao = 256;       // MB
constexpr std::uint64_t mega = 1024 * 1024;

}  // namespace

// Inside the body, pausar and continuar name the moved-from parameters, not the members; lambdas
// that need them must go through this.
BarraLinhaDoTempo::BarraLinhaDoTempo(MundoQT &m, std::function<void()> pausar,
                                     std::function<void()> continuar, QWidget *parent)
    : QToolBar(tr("Timeline"), parent),
      mundo(&m),
      pausar(std::move(pausar)),
      continuar(std::move(continuar)),
      guardados(intervaloPadrao, limitePadrao * mega)
{
    setObjectName(QStringLiteral("barraLinhaDoTempo"));
    QSettings s = configuracoes();

    guardarAct = addAction(tr("&Keep moments"));
    guardarAct->setObjectName(QStringLiteral("guardarMomentosAct"));
    guardarAct->setCheckable(true);
    guardarAct->setToolTip(tr("Keep moments of the run in memory, to go back to"));

    intervalo = new QSpinBox(this);
    intervalo->setObjectName(QStringLiteral("intervaloMomentos"));
    intervalo->setRange(1, 100000000);
    intervalo->setPrefix(tr("every "));
    intervalo->setSuffix(tr(" cycles"));
    // Without keyboard tracking, typing 5000 gives one valueChanged at the end, not one each for
    // 5, 50 and 500.
    intervalo->setKeyboardTracking(false);
    intervalo->setValue(s.value(chaveIntervalo, intervaloPadrao).toInt());
    addWidget(intervalo);

    limite = new QSpinBox(this);
    limite->setObjectName(QStringLiteral("limiteMomentos"));
    limite->setRange(1, 1024 * 1024);
    limite->setPrefix(tr("up to "));
    limite->setSuffix(tr(" MB"));
    limite->setKeyboardTracking(false);
    limite->setValue(s.value(chaveLimite, limitePadrao).toInt());
    addWidget(limite);
    // Takes the limits from the spin boxes, which have already forced the stored values into
    // range: a stored 0 becomes 1.
    guardados.definir(static_cast<std::uint64_t>(intervalo->value()),
                      static_cast<std::uint64_t>(limite->value()) * mega);

    controle = new QSlider(Qt::Horizontal, this);
    controle->setObjectName(QStringLiteral("linhaDoTempo"));
    controle->setMinimumWidth(240);
    controle->setToolTip(tr("Go back to a cycle of the run"));
    addWidget(controle);

    leitura = new QLabel(this);
    leitura->setObjectName(QStringLiteral("leituraLinhaDoTempo"));
    addWidget(leitura);

    progresso = new QProgressBar(this);
    progresso->setObjectName(QStringLiteral("progressoLinhaDoTempo"));
    progresso->setMaximumWidth(160);
    progressoAct = addWidget(progresso);
    progressoAct->setVisible(false);
    pararAct = addAction(tr("Stop"));
    pararAct->setObjectName(QStringLiteral("pararAvancoAct"));
    pararAct->setVisible(false);

    addSeparator();
    exportarAct = addAction(tr("Export this &moment..."));
    exportarAct->setObjectName(QStringLiteral("exportarMomentoAct"));
    bifurcarAct = addAction(tr("F&ork with a new seed..."));
    bifurcarAct->setObjectName(QStringLiteral("bifurcarAct"));

    // Must be connected before the setChecked at the end of the constructor, whose toggled signal
    // is what starts the keeping at startup.
    connect(guardarAct, &QAction::toggled, this, [this](bool sim) {
        configuracoes().setValue(chaveGuardar, sim);
        ligar(sim);
    });
    connect(intervalo, &QSpinBox::valueChanged, this, &BarraLinhaDoTempo::mudarLimites);
    connect(limite, &QSpinBox::valueChanged, this, &BarraLinhaDoTempo::mudarLimites);
    connect(controle, &QSlider::sliderReleased, this, [this] { irPara(cicloDoControle()); });
    // Dragging only previews the cycle in the label; the jump waits for the release, so the world
    // is not restored at each step of the drag.
    connect(controle, &QSlider::sliderMoved, this, [this] {
        leitura->setText(tr("Go to cycle %1").arg(cicloDoControle()));
    });
    // A key or a click beside the handle moves it after this signal.
    connect(controle, &QSlider::actionTriggered, this, [this](int acao) {
        // The zero timer reads the slider once its value has changed. A handle still held down is
        // left to sliderReleased, which would otherwise cause a second jump.
        if (acao != QAbstractSlider::SliderMove)
            QTimer::singleShot(0, this, [this] {
                if (!controle->isSliderDown())
                    irPara(cicloDoControle());
            });
    });
    connect(pararAct, &QAction::triggered, this, [this] {
        if (mundo)
            mundo->pararAvanco();
    });
    connect(exportarAct, &QAction::triggered, this, &BarraLinhaDoTempo::exportar);
    connect(bifurcarAct, &QAction::triggered, this, &BarraLinhaDoTempo::perguntarBifurcacao);
    // Another world makes the kept moments useless, so keeping starts over from the new one.
    connect(mundo, &MundoQT::mundoTrocado, this, [this] {
        if (guardando())
            guardados.recomecar(*mundo);
        atualizar();
    });
    connect(mundo, &MundoQT::avancoConcluido, this, &BarraLinhaDoTempo::fimDoAvanco);

    // The slider follows the run a few times a second, which costs the cycles nothing.
    relogio.setInterval(250);
    connect(&relogio, &QTimer::timeout, this, &BarraLinhaDoTempo::atualizar);
    relogio.start();

    guardarAct->setChecked(s.value(chaveGuardar, true).toBool());
    atualizar();
}

BarraLinhaDoTempo::~BarraLinhaDoTempo()
{
    // The hook captures this and uses guardados, so a running tick must end and the hook go before
    // the members are destroyed. The pointer is null if the world was destroyed first.
    if (mundo) {
        mundo->aguardarTick();
        mundo->aposTick = nullptr;
    }
}

bool BarraLinhaDoTempo::guardando() const
{
    return guardarAct->isChecked();
}

void BarraLinhaDoTempo::ligar(bool sim)
{
    // The tick thread calls aposTick: it changes between ticks only.
    mundo->quandoLivre([this, sim] {
        // With the hook already in place, turning on again changes nothing and the kept moments
        // stay.
        if (sim && !mundo->aposTick) {
            guardados.recomecar(*mundo, guardados.semente);
            // On the tick thread too: the world itself, not the guard that follows it here.
            MundoQT *w = mundo.data();
            mundo->aposTick = [this, w] { guardados.aposTick(*w); };
        } else if (!sim) {
            mundo->aposTick = nullptr;
            guardados.esvaziar();
        }
        atualizar();
    });
}

void BarraLinhaDoTempo::mudarLimites()
{
    QSettings s = configuracoes();
    s.setValue(chaveIntervalo, intervalo->value());
    s.setValue(chaveLimite, limite->value());
    // The values are read when the world is free, not when the signal came, so a delayed call
    // applies the latest ones.
    mundo->quandoLivre([this] {
        guardados.definir(static_cast<std::uint64_t>(intervalo->value()),
                          static_cast<std::uint64_t>(limite->value()) * mega);
        atualizar();
    });
}

std::uint32_t BarraLinhaDoTempo::cicloDoControle() const
{
    // The inverse of the division in atualizar: with escala 2, cycle 1501 sits at step 750 and
    // reads back as 1500. With escala 1 it is exact.
    return static_cast<std::uint32_t>(controle->value()) * escala;
}

void BarraLinhaDoTempo::atualizar()
{
    // Timer calls are skipped while the bar is hidden; calls from elsewhere still refresh it.
    if (!mundo || (!isVisible() && sender() == &relogio))
        return;
    // Returns before escala is recomputed, so the progress value keeps the units irPara used for
    // its range.
    if (mundo->avancando()) {
        progresso->setValue(static_cast<int>(mundo->cicloDoAvanco() / escala));
        return;
    }
    // The tick thread may be adding a moment to guardados, so the list is read only between ticks;
    // a later timeout tries again.
    if (mundo->tickEmCurso())
        return;
    const auto &lista = guardados.momentos();
    const bool algum = guardando() && !lista.empty();
    controle->setEnabled(algum);
    // Changing the range or value now would pull the handle from under the user, and a new escala
    // would change the cycle it stands for.
    if (controle->isSliderDown())
        return;
    const std::uint32_t agora = mundo->cicles;
    if (!algum) {
        controle->setRange(0, 0);
        leitura->setText(tr("Cycle %1").arg(agora));
        return;
    }
    const std::uint32_t primeiro = lista.front().ciclo;
    // After a jump back, the end stays at the furthest cycle known, so the later part of the run
    // can still be reached.
    const std::uint32_t fim = std::max({guardados.fim(), agora, lista.back().ciclo});
    // Keeps the range within int: an end of 10000 gives 1, while 3000000000 gives 2 and a last
    // step of 1500000000.
    escala = 1 + fim / static_cast<std::uint32_t>(INT_MAX);
    const QSignalBlocker calado(controle);
    controle->setRange(static_cast<int>(primeiro / escala), static_cast<int>(fim / escala));
    controle->setSingleStep(1);
    // A page is one keeping interval, and at least one step: interval 1 with escala 2 would
    // otherwise give 0.
    controle->setPageStep(std::max(1, static_cast<int>(guardados.intervalo() / escala)));
    controle->setValue(static_cast<int>(agora / escala));
    const double mb = static_cast<double>(guardados.memoria()) / static_cast<double>(mega);
    QString texto = tr("Cycle %1 of %2 · moments kept: %3 (%4 MB)")
                        .arg(agora)
                        .arg(fim)
                        .arg(lista.size())
                        .arg(mb, 0, 'f', 1);
    if (guardados.semente != 0)
        texto += tr(" · seed %1").arg(guardados.semente);
    leitura->setText(texto);
}

void BarraLinhaDoTempo::irPara(std::uint32_t ciclo)
{
    mundo->quandoLivre([this, ciclo] {
        // With moments at 1000 and 2000, going to 1500 restores 1000 and runs 500 cycles more. A
        // negative index means no moment is early enough; atualizar then puts the slider back at
        // the present cycle.
        const long i = guardados.anterior(ciclo);
        if (!guardando() || i < 0) {
            atualizar();
            return;
        }
        pausar();
        const MomentosGuardados::Momento &m = guardados.momentos()[static_cast<std::size_t>(i)];
        // A copy, stored back in guardados only after the restore succeeds.
        std::uint32_t semente = guardados.semente;
        if (!mundo->voltarPara(m.checkpoint, semente)) {
            // Never for a moment written here; the run is what is left of the world.
            guardados.recomecar(*mundo, guardados.semente);
            atualizar();
            return;
        }
        guardados.semente = semente;
        // Here cicles is already that of the restored moment; when it equals the target, no run
        // forward is needed.
        if (ciclo > mundo->cicles) {
            progresso->setRange(static_cast<int>(mundo->cicles / escala),
                                static_cast<int>(ciclo / escala));
            progresso->setValue(progresso->minimum());
            progressoAct->setVisible(true);
            pararAct->setVisible(true);
            leitura->setText(tr("Running forward to cycle %1...").arg(ciclo));
            controle->setEnabled(false);
            mundo->avancarAte(ciclo);
            relogio.setInterval(100);
            return;
        }
        atualizar();
    });
}

void BarraLinhaDoTempo::fimDoAvanco()
{
    // Undoes what irPara set up for the run forward; atualizar then enables the slider again.
    progressoAct->setVisible(false);
    pararAct->setVisible(false);
    relogio.setInterval(250);
    atualizar();
}

void BarraLinhaDoTempo::exportar()
{
    DialogosArquivo &dialogos = mundo->dialogos;
    const QString titulo = tr("Export This Moment");
    const QString nome =
        dialogos.arquivoParaSalvar(titulo, tr("Checkpoint") + QStringLiteral("(*.ckpt)"));
    if (nome.isNull())
        return;
    mundo->quandoLivre([this, nome, titulo] {
        // The checkpoint is taken after the dialog, once the world is free, so it holds the cycle
        // reached by then.
        const std::string bytes = guardados.checkpoint(*mundo);
        mundo->dialogos.gravar(nome, titulo, [&bytes](FILE *f) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        });
    });
}

void BarraLinhaDoTempo::perguntarBifurcacao()
{
    // Drawn apart from rand(), which the world's run goes on with.
    const std::uint32_t oferecida = QRandomGenerator::global()->generate();
    std::optional<std::uint32_t> semente;
    if (perguntarSemente) {
        semente = perguntarSemente(oferecida);
    } else {
        bool aceita = false;
        const QString texto = QInputDialog::getText(
            this, tr("Fork with a New Seed"),
            tr("The run goes on from this moment with the random generator seeded with:"),
            QLineEdit::Normal, QString::number(oferecida), &aceita);
        // Text that is not a decimal number from 0 to 4294967295 leaves semente empty, and like a
        // cancelled dialog it forks nothing.
        bool numero = false;
        const std::uint32_t lida = texto.trimmed().toUInt(&numero, 10);
        if (aceita && numero)
            semente = lida;
    }
    if (semente)
        bifurcar(*semente);
}

void BarraLinhaDoTempo::bifurcar(std::uint32_t semente)
{
    mundo->quandoLivre([this, semente] {
        // The reseeding comes before guardar, so that the moment kept for this cycle carries the
        // new generator, and continuar comes last, so that no tick runs on the old one.
        mundo->bifurcar(semente);
        guardados.semente = semente;
        if (guardando()) {
            // The branch starts at this moment, kept with its new generator.
            guardados.cortarDepois(mundo->cicles);
            guardados.guardar(*mundo);
        }
        atualizar();
        continuar();
    });
}
