/*
 * Shows the world's living tree in a window and exports it as pictures or text. A timer, clicks,
 * and the world's signal of a changed appearance all lead to one refresh, which copies what it
 * needs while holding the world's lock and hands it to the view after letting go. The timer runs
 * only between the show and hide events. Pictures are encoded from the view before a name is asked
 * for, whereas the tree files are written from the world itself, under its lock, once the name is
 * known.
 */
#include "view/janelaarvore.h"

#include "core/arvoredobrada.h"
#include "core/arvoreviva.h"
#include "core/clades.h"
#include "io/tabelafilogenia.h"
#include "view/cores.h"
#include "view/botao.h"
#include "view/mundoqt.h"
#include "view/vistaarvore.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRecursiveMutex>
#include <QSvgGenerator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The bytes are ready before the dialog opens, and feitos tells whether encoding them worked. A
// failure is reported only after a name is chosen, as the message names the file; nothing is
// written then, so a file already there keeps its contents.
void gravarBytes(DialogosArquivo &dialogos, const QString &titulo, const QString &filtro,
                 const QByteArray &bytes, bool feitos)
{
    const QString nome = dialogos.arquivoParaSalvar(titulo, filtro);
    if (nome.isNull())
        return;
    if (!feitos) {
        dialogos.relatarFalha(titulo, JanelaArvore::tr("Could not save %1:\n%2")
                                          .arg(QDir::toNativeSeparators(nome),
                                               JanelaArvore::tr("the picture could not be encoded")));
        return;
    }
    dialogos.gravar(nome, titulo, [&bytes](FILE *f) {
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), f);
    });
}

}  // namespace

JanelaArvore::JanelaArvore(MundoQT &mundo, QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), mundo(mundo), arvore(new VistaArvore(this)), rodape(new QLabel(this))
{
    setObjectName(QStringLiteral("JanelaArvore"));
    setWindowTitle(tr("Tree of the living"));
    resize(760, 560);
    QHBoxLayout *barra = new QHBoxLayout;
    QAction *caber = botao(this, barra, tr("&Fit"), QStringLiteral("caberAct"));
    connect(caber, &QAction::triggered, arvore, &VistaArvore::caber);
    caber->setToolTip(tr("Show the whole tree, and keep it whole as it grows"));
    barra->addSpacing(12);
    connect(botao(this, barra, tr("Save &picture..."), QStringLiteral("salvarImagemArvoreAct")), &QAction::triggered,
            this, &JanelaArvore::salvarImagem);
    connect(botao(this, barra, tr("Save S&VG..."), QStringLiteral("salvarSvgAct")), &QAction::triggered, this,
            &JanelaArvore::salvarSvg);
    connect(botao(this, barra, tr("Save &tree as CSV..."), QStringLiteral("salvarCsvArvoreAct")), &QAction::triggered,
            this, &JanelaArvore::salvarCsv);
    connect(botao(this, barra, tr("Save tree as &Newick..."), QStringLiteral("salvarNewickAct")), &QAction::triggered,
            this, &JanelaArvore::salvarNewick);
    barra->addStretch(1);

    rodape->setText(tr("Wheel: zoom (Ctrl: time only, Shift: rows only). Drag: scroll. Click a living biot to select it, an ancestor to light up its living descendants."));
    rodape->setWordWrap(true);
    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(barra);
    layout->addWidget(arvore, 1);
    layout->addWidget(rodape);

    relogio.setInterval(intervalo);
    connect(&relogio, &QTimer::timeout, this, &JanelaArvore::renovar);
    // Kept aside because hovering replaces the footer's text; an empty text from the view brings
    // the help back.
    const QString ajuda = rodape->text();
    connect(arvore, &VistaArvore::pairado, rodape,
            [this, ajuda](const QString &texto) { rodape->setText(texto.isEmpty() ? ajuda : texto); });
    // The member is reached through this, since the constructor's parameter of the same name hides
    // it.
    connect(arvore, &VistaArvore::clicado, this, [this](std::uint64_t id, bool vivo) {
        if (vivo)
            this->mundo.selecionarPorId(id, true);
        else
            this->mundo.acenderParentes(id);
        // Shows the effect of the click at once instead of at the next beat of the timer.
        renovar();
    });
    connect(&mundo, &MundoQT::aparenciaMudou, this, [this] {
        // A hidden window does no work; showing it refreshes it anyway.
        if (isVisible())
            renovar();
    });
}

void JanelaArvore::renovar()
{
    // A tick on its own thread holds the world; the next look comes soon enough.
    QRecursiveMutex *trava = mundo.mutex;
    // The lock is tried, never waited for, so the interface does not freeze behind a long tick.
    // The mutex may be null, and then there is nothing to lock or release.
    if (mundo.tickEmCurso() || (trava && !trava->tryLock()))
        return;
    std::optional<ArvoreDobrada> nova;
    const std::uint64_t agoraVersao = mundo.filogenia.versao();
    // Laying out and folding the tree is the costly part, so it is done for the first look and
    // then only when the tree's stamp differs from the one last taken.
    if (!mostrou || agoraVersao != versao) {
        const ArvoreViva a(mundo.filogenia);
        const Clades clades(a, CoresClade::quantas);
        nova.emplace(a, &clades, mundo.cicles);
        versao = agoraVersao;
    }
    const std::uint32_t agora = mundo.cicles;
    std::optional<std::uint64_t> sel;
    // The id is copied under the lock; the pointer is not kept, as the creature may be gone once
    // the world moves on.
    if (mundo.selectedbiot)
        sel = mundo.selectedbiot->id;
    // Released by hand before the view is touched, so the world does not wait for the window. A
    // return added between the lock and this point would have to release it too.
    if (trava)
        trava->unlock();
    const std::optional<std::uint64_t> luz = mundo.parentesAcesos();
    if (nova) {
        arvore->mostrar(std::move(*nova), sel, luz);
    } else if (agora != arvore->arvore().agora() || sel != selecionado || luz != aceso) {
        arvore->avancar(agora, sel, luz);
    }
    mostrou = true;
    selecionado = sel;
    aceso = luz;
}

void JanelaArvore::showEvent(QShowEvent *e)
{
    // The refresh comes before the timer starts, so the window does not stay a whole interval with
    // an old tree.
    QWidget::showEvent(e);
    renovar();
    relogio.start();
}

void JanelaArvore::hideEvent(QHideEvent *e)
{
    relogio.stop();
    QWidget::hideEvent(e);
}

void JanelaArvore::salvarImagem()
{
    // Taken before the dialog, so the file shows the tree as it was when the command was given,
    // even if the world runs on meanwhile.
    const QImage imagem = arvore->retrato();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    const bool feita = imagem.save(&buffer, "PNG");
    gravarBytes(mundo.dialogos, tr("Save Picture of the Tree"), tr("Picture") + QStringLiteral("(*.png)"),
                png, feita);
}

void JanelaArvore::salvarSvg()
{
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends the painter first and then the generator, in reverse order of
        // declaration, so the SVG is complete in the buffer before its bytes are used below.
        QSvgGenerator gerador;
        gerador.setOutputDevice(&buffer);
        // The picture takes the size of the visible area.
        const QSize tamanho = arvore->viewport()->size();
        gerador.setSize(tamanho);
        gerador.setViewBox(QRect(QPoint(0, 0), tamanho));
        gerador.setTitle(windowTitle());
        QPainter p(&gerador);
        p.setFont(arvore->font());
        arvore->pintarEm(p);
    }
    gravarBytes(mundo.dialogos, tr("Save Picture of the Tree"), tr("SVG picture") + QStringLiteral("(*.svg)"),
                svg, !svg.isEmpty());
}

void JanelaArvore::salvarCsv()
{
    const QString titulo = tr("Save Tree");
    const QString nome = mundo.dialogos.arquivoParaSalvar(titulo, tr("Phylogeny") + QStringLiteral("(*.csv)"));
    if (nome.isNull())
        return;
    // The lock is taken inside the writer, not around the dialog: the world can go on while the
    // user picks a name, and the file holds the tree as it is at the moment of writing. The locker
    // accepts a null mutex and releases a real one on leaving.
    mundo.dialogos.gravar(nome, titulo, [this](FILE *f) {
        QMutexLocker<QRecursiveMutex> trava(mundo.mutex);
        TabelaFilogenia::escreverViva(f, mundo.filogenia);
    });
}

void JanelaArvore::salvarNewick()
{
    const QString titulo = tr("Save Tree");
    const QString nome =
        mundo.dialogos.arquivoParaSalvar(titulo, tr("Newick tree") + QStringLiteral("(*.nwk *.newick)"));
    if (nome.isNull())
        return;
    // Locked for the writing alone, as for the CSV; the tree and the current cycle must come from
    // the same moment.
    mundo.dialogos.gravar(nome, titulo, [this](FILE *f) {
        QMutexLocker<QRecursiveMutex> trava(mundo.mutex);
        TabelaFilogenia::escreverNewick(f, mundo.filogenia, mundo.cicles);
    });
}
