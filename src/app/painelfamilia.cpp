/*
 * Shows the ancestors of the selected creature in a table, sums up its family in a line of text
 * and offers actions on them. A timer that runs while the panel is shown calls atualizar, which
 * copies the family out of the world under its mutex, then hands the chain to the table's model
 * and sets the text and buttons from that copy. The actions work on the row chosen in that copied
 * chain and go back to the world by creature id, so they can act on a state slightly older than
 * the world's. Button states are read again from the world after a refresh, a change of row or a
 * change of its appearance.
 */
#include "app/painelfamilia.h"

#include "core/arvoreviva.h"
#include "core/csv.h"
#include "view/mundoqt.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMutexLocker>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Formats through the CSV number writer instead of QString's own conversions, so a value in the
// table reads as that writer puts it.
template <typename T>
QString texto(T v)
{
    std::string s;
    csv::numero(s, v);
    return QString::fromStdString(s);
}

}  // namespace

// Turns a column into the bit that data tests against an ancestor's diferentes. The 0 of the other
// columns masks to nothing, so Id, Born, Generation and Fate are not marked as differing.
unsigned ModeloCadeia::gene(int coluna)
{
    switch (coluna) {
    case CorCabeca:
        return Parentes::CorCabeca;
    case MassaCabeca:
        return Parentes::MassaCabeca;
    case Membros:
        return Parentes::Membros;
    case Limiar:
        return Parentes::Limiar;
    case AnguloReproducao:
        return Parentes::AnguloReproducao;
    case Distribuicao:
        return Parentes::Distribuicao;
    case AnguloColisao:
        return Parentes::AnguloColisao;
    default:
        return 0;
    }
}

// Compares the new chain with the rows by id and position. A model reset makes the view lose its
// current row, so it happens only when the ancestors differ; otherwise the chosen row survives the
// refreshes, which come four times a second.
void ModeloCadeia::mostrar(const std::vector<Parentes::Familia::Antepassado> &cadeia)
{
    const auto mesmoNo = [](const Parentes::Familia::Antepassado &a,
                            const Parentes::Familia::Antepassado &b) { return a.no.id == b.no.id; };
    // The sizes are compared first because this form of std::equal reads as many elements from
    // linhas as cadeia has, and would run past a shorter linhas.
    if (cadeia.size() == linhas.size() &&
        std::equal(cadeia.begin(), cadeia.end(), linhas.begin(), mesmoNo)) {
        // The same ancestors: only whether each lives can have changed.
        for (std::size_t i = 0; i < cadeia.size(); ++i) {
            if (cadeia[i].vivo != linhas[i].vivo) {
                linhas[i].vivo = cadeia[i].vivo;
                const QModelIndex c = index(static_cast<int>(i), Vivo);
                emit dataChanged(c, c);
            }
        }
        return;
    }
    beginResetModel();
    linhas = cadeia;
    endResetModel();
}

int ModeloCadeia::rowCount(const QModelIndex &pai) const
{
    // A table is flat: a valid parent is a cell, and Qt expects a cell of a table to have no rows
    // of its own.
    return pai.isValid() ? 0 : static_cast<int>(linhas.size());
}

int ModeloCadeia::columnCount(const QModelIndex &pai) const
{
    // Colunas comes last in the enum, after eleven columns numbered from 0, so its value is their
    // count. A new column has to go before it.
    return pai.isValid() ? 0 : Colunas;
}

QVariant ModeloCadeia::data(const QModelIndex &i, int papel) const
{
    if (!i.isValid() || i.row() >= rowCount())
        return {};
    const Parentes::Familia::Antepassado &a = linhas[static_cast<std::size_t>(i.row())];
    const Filogenia::No &n = a.no;
    // Worked out once for the three roles that mark a difference: bold font, background and
    // tooltip.
    const bool diferente = (a.diferentes & gene(i.column())) != 0;
    switch (papel) {
    case Qt::DisplayRole:
        switch (i.column()) {
        case Id:
            return texto(n.id);
        case Nascimento:
            return texto(n.origem);
        case Geracao:
            return texto(n.generation);
        case Vivo:
            return a.vivo ? tr("alive") : n.fim == Filogenia::Fim::Removido ? tr("removed") : tr("died");
        case CorCabeca: {
            std::string s;
            csv::cor(s, n.headcolor);
            return QString::fromStdString(s);
        }
        case MassaCabeca:
            return texto(n.headmass);
        case Membros:
            return texto(n.limbs);
        case Limiar:
            return texto(n.reproductionthreshold);
        case AnguloReproducao:
            return texto(n.reproductionangle);
        case Distribuicao:
            return texto(n.energydistribution);
        case AnguloColisao:
            return texto(n.colisionturnangle);
        default:
            return {};
        }
    case Qt::DecorationRole:
        // QColor takes components from 0 to 255 and is invalid outside them, so the swatch is
        // clamped: a component of 300 is painted as 255, and -5 as 0.
        if (i.column() == CorCabeca)
            return QColor(qBound(0, n.headcolor[0], 255), qBound(0, n.headcolor[1], 255),
                          qBound(0, n.headcolor[2], 255));
        return {};
    case Qt::FontRole:
        if (diferente) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::BackgroundRole:
        if (diferente)
            return QColor(255, 236, 150);
        return {};
    case Qt::ToolTipRole:
        if (diferente)
            return tr("Differs from its parent's");
        return {};
    case Qt::TextAlignmentRole:
        // The fate is a word and reads from the left; the other columns, the head colour among
        // them, are aligned to the right.
        return i.column() == Vivo ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                  : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ModeloCadeia::headerData(int secao, Qt::Orientation o, int papel) const
{
    // Only the horizontal titles are supplied here; other roles and the vertical header get Qt's
    // defaults.
    if (o != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, o, papel);
    switch (secao) {
    case Id:
        return tr("Id");
    case Nascimento:
        return tr("Born");
    case Geracao:
        return tr("Generation");
    case Vivo:
        return tr("Fate");
    case CorCabeca:
        return tr("Head colour");
    case MassaCabeca:
        return tr("Head mass");
    case Membros:
        return tr("Limbs");
    case Limiar:
        return tr("Reproduction threshold");
    case AnguloReproducao:
        return tr("Reproduction angle");
    case Distribuicao:
        return tr("Energy distribution");
    case AnguloColisao:
        return tr("Collision turn angle");
    default:
        return {};
    }
}

// Builds the widgets, connects them and fills them once. The timer is only set up here; showEvent
// starts it. The widgets created without a parent get one when the layouts are installed on
// conteudo and it becomes the dock's widget.
PainelFamilia::PainelFamilia(MundoQT *m, QWidget *pai)
    : QDockWidget(tr("Family"), pai), mundo(m), relogio(new QTimer(this)),
      resumo(new QLabel), tabela(new QTableView), cadeia(new ModeloCadeia(this)),
      selecionar(new QPushButton(tr("&Select"))), parente(new QPushButton(tr("Select &relative"))),
      acender(new QPushButton(tr("&Light up relatives"))), enquadrar(new QPushButton(tr("&Zoom to them"))),
      apagar(new QPushButton(tr("Light &off"))), seguir(new QPushButton(tr("&Follow this lineage")))
{
    setObjectName(QStringLiteral("painelFamilia"));
    QWidget *conteudo = new QWidget;
    QVBoxLayout *coluna = new QVBoxLayout(conteudo);
    resumo->setWordWrap(true);
    resumo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    coluna->addWidget(resumo);
    // Has to come before the connection to selectionModel() below: setModel gives the table a new
    // selection model, and a connection made to an earlier one would not follow it.
    tabela->setModel(cadeia);
    tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela->verticalHeader()->hide();
    tabela->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Room for a few generations at least.
    tabela->setMinimumHeight(tabela->horizontalHeader()->sizeHint().height() +
                             8 * tabela->verticalHeader()->defaultSectionSize());
    coluna->addWidget(tabela, 1);
    QHBoxLayout *linha1 = new QHBoxLayout;
    linha1->addWidget(selecionar);
    linha1->addWidget(parente);
    linha1->addWidget(seguir);
    coluna->addLayout(linha1);
    QHBoxLayout *linha2 = new QHBoxLayout;
    linha2->addWidget(acender);
    linha2->addWidget(enquadrar);
    linha2->addWidget(apagar);
    coluna->addLayout(linha2);
    setWidget(conteudo);

    selecionar->setObjectName(QStringLiteral("selecionarAntepassado"));
    parente->setObjectName(QStringLiteral("selecionarParente"));
    acender->setObjectName(QStringLiteral("acenderParentes"));
    enquadrar->setObjectName(QStringLiteral("enquadrarParentes"));
    apagar->setObjectName(QStringLiteral("apagarParentes"));
    seguir->setObjectName(QStringLiteral("seguirLinhagem"));
    seguir->setCheckable(true);
    selecionar->setToolTip(tr("Select the chosen ancestor, which lives"));
    parente->setToolTip(tr("Select the nearest living relative"));
    acender->setToolTip(tr("Outline in the world every living descendant of the chosen ancestor"));
    enquadrar->setToolTip(tr("Zoom the view to show every creature lit up"));
    seguir->setToolTip(tr("When this creature dies, select its oldest living descendant"));

    relogio->setInterval(intervalo);
    connect(relogio, &QTimer::timeout, this, &PainelFamilia::atualizar);
    connect(selecionar, &QPushButton::clicked, this, &PainelFamilia::selecionarEscolhido);
    connect(parente, &QPushButton::clicked, this, &PainelFamilia::selecionarParente);
    connect(acender, &QPushButton::clicked, this, &PainelFamilia::acenderEscolhido);
    connect(enquadrar, &QPushButton::clicked, mundo, [this] { mundo->enquadrarAcesos(); });
    connect(apagar, &QPushButton::clicked, mundo, &MundoQT::apagarParentes);
    // toggled is emitted for changes made by code as well as by clicks, which is why
    // atualizarBotoes blocks this button's signals while it sets it.
    connect(seguir, &QPushButton::toggled, this, [this](bool sim) {
        if (sim)
            mundo->seguirLinhagem();
        else
            mundo->pararDeSeguir();
        // Reads the state back from the world, so the button ends up showing whether a lineage is
        // really followed, not merely that it was pressed.
        atualizarBotoes();
    });
    connect(tabela, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        // The row is chosen first, since selecionarEscolhido takes its ancestor from the table's
        // current row and not from the index clicked.
        escolher(i.row());
        selecionarEscolhido();
    });
    connect(tabela->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { atualizarBotoes(); });
    connect(mundo, &MundoQT::aparenciaMudou, this, [this] { atualizarBotoes(); });
    atualizar();
}

void PainelFamilia::showEvent(QShowEvent *e)
{
    QDockWidget::showEvent(e);
    // Refreshes at once, because the timer's first timeout comes only after a whole interval and
    // the panel would show old data until then.
    atualizar();
    relogio->start();
}

void PainelFamilia::hideEvent(QHideEvent *e)
{
    // A hidden panel does no periodic work and does not take the world's mutex from the timer.
    relogio->stop();
    QDockWidget::hideEvent(e);
}

// Falls back to row 0, the creature itself, when no row is current. It gives 0 for an empty chain
// too, so a caller must check the size before using it as an index.
int PainelFamilia::escolhido() const
{
    const QModelIndex i = tabela->selectionModel()->currentIndex();
    return i.isValid() && i.row() < cadeia->rowCount() ? i.row() : 0;
}

void PainelFamilia::escolher(int linha)
{
    if (linha < 0 || linha >= cadeia->rowCount())
        return;
    // Moves the current index and the selection together: escolhido reads the current index, while
    // the highlighted row is the selection, and the two would otherwise disagree.
    tabela->selectionModel()->setCurrentIndex(cadeia->index(linha, 0),
                                              QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
}

// Takes a new copy of the selected creature's family and shows it. During a tick it returns early
// and leaves the previous copy, text and buttons as they were.
void PainelFamilia::atualizar()
{
    // The world is the tick's until it ends; the next refresh shows it.
    if (mundo->tickEmCurso())
        return;
    std::optional<std::uint64_t> antes = criatura;
    {
        // Held only while the world's selection and tree are read into criatura and dados. The
        // block ends before the widgets are touched, so the world is not kept locked while they
        // are updated.
        QMutexLocker trava(mundo->mutex);
        criatura.reset();
        if (mundo->selectedbiot)
            criatura = mundo->selectedbiot->id;
        // Without a creature, or when its family is not found, dados is emptied so that no action
        // uses the previous one's relatives. criatura stays set in the second case, which lets the
        // text below tell a creature missing from the tree from no selection.
        if (!criatura || !Parentes::familia(*mundo, ArvoreViva(mundo->filogenia), *criatura, dados))
            dados = Parentes::Familia();
    }
    if (criatura != antes) {
        // Another creature: the actions start again from itself.
        cadeia->mostrar({});
    }
    cadeia->mostrar(dados.cadeia);
    if (dados.cadeia.empty()) {
        resumo->setText(criatura ? tr("The selected creature is not in the tree.")
                                 : tr("No creature is selected."));
    } else {
        const Filogenia::No &n = dados.cadeia.front().no;
        // tr takes its count as an int, hence the casts. The count replaces %n and also picks the
        // singular or plural form from the installed translation.
        const int filhos = static_cast<int>(dados.filhos);
        const int vivos = static_cast<int>(dados.descendentesVivos);
        QString t =
            tr("Biot %1, born at cycle %2, generation %3.").arg(n.id).arg(n.origem).arg(n.generation);
        t += QLatin1Char(' ') + tr("%n offspring,", nullptr, filhos);
        t += QLatin1Char(' ') + tr("%n living descendants.", nullptr, vivos);
        t += QLatin1Char(' ');
        if (dados.temParente)
            t += tr("Nearest living relative: %1 (latest common ancestor %2).")
                     .arg(dados.parente)
                     .arg(dados.comum);
        else
            t += tr("No living relative.");
        resumo->setText(t);
    }
    atualizarBotoes();
}

// Sets the buttons from the chain shown, the chosen row and the world's present state. It changes
// no data, so it can be called after any of them changes.
void PainelFamilia::atualizarBotoes()
{
    const bool tem = !cadeia->cadeia().empty();
    const int e = escolhido();
    // Row 0 is excluded because it is the creature already selected; a later row must also have
    // been alive at the last refresh.
    selecionar->setEnabled(tem && e > 0 && cadeia->cadeia()[static_cast<std::size_t>(e)].vivo);
    parente->setEnabled(tem && dados.temParente);
    acender->setEnabled(tem);
    const bool aceso = mundo->parentesAcesos().has_value();
    enquadrar->setEnabled(aceso);
    apagar->setEnabled(aceso);
    seguir->setEnabled(tem);
    // setChecked would emit toggled, whose handler tells the world to follow or stop and then
    // calls this method again. The blocker lasts until the method returns.
    const QSignalBlocker calado(seguir);
    seguir->setChecked(mundo->linhagemSeguida().has_value());
}

void PainelFamilia::selecionarEscolhido()
{
    const int e = escolhido();
    // Covers the empty chain, where escolhido still gives 0: 0 >= 0 returns before the chain is
    // indexed.
    if (e >= static_cast<int>(cadeia->cadeia().size()))
        return;
    const auto &a = cadeia->cadeia()[static_cast<std::size_t>(e)];
    // vivo dates from the last refresh, so the world has its own say: the panel is refreshed only
    // if selecionarPorId reports success.
    if (a.vivo && mundo->selecionarPorId(a.no.id, true))
        atualizar();
}

void PainelFamilia::selecionarParente()
{
    // parente is read only when temParente says that a relative was found.
    if (dados.temParente && mundo->selecionarPorId(dados.parente, true))
        atualizar();
}

void PainelFamilia::acenderEscolhido()
{
    const int e = escolhido();
    // Unlike selecting, this does not ask for a living ancestor: a dead one can still have living
    // descendants to light up.
    if (e < static_cast<int>(cadeia->cadeia().size()))
        mundo->acenderParentes(cadeia->cadeia()[static_cast<std::size_t>(e)].no.id);
}
