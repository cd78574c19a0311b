#ifndef ZENTOKA_PAINELFAMILIA_H
#define ZENTOKA_PAINELFAMILIA_H

#include "core/parentes.h"

#include <QAbstractTableModel>
#include <QDockWidget>

#include <cstdint>
#include <optional>

class MundoQT;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;

// The chain of a creature's ancestors as a table: one row per ancestor, the creature first,
// the genes that differ from the parent's marked.
class ModeloCadeia : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Coluna {
        Id, Nascimento, Geracao, Vivo, CorCabeca, MassaCabeca, Membros, Limiar,
        AnguloReproducao, Distribuicao, AnguloColisao, Colunas
    };

    using QAbstractTableModel::QAbstractTableModel;

    void mostrar(const std::vector<Parentes::Familia::Antepassado> &cadeia);
    const std::vector<Parentes::Familia::Antepassado> &cadeia() const { return linhas; }

    // The gene bit a column shows, 0 for the columns that are no gene.
    static unsigned gene(int coluna);

    int rowCount(const QModelIndex &pai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pai = QModelIndex()) const override;
    QVariant data(const QModelIndex &i, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;

private:
    std::vector<Parentes::Familia::Antepassado> linhas;
};

// The Family panel: while it is shown, the selected creature's family, however it was
// selected, refreshed a few times a second at most; and the actions on its ancestors.
class PainelFamilia : public QDockWidget {
    Q_OBJECT

public:
    static constexpr int intervalo = 250;  // ms between two refreshes

    explicit PainelFamilia(MundoQT *mundo, QWidget *pai = nullptr);

    // The family of the world as it is now.
    void atualizar();

    // What it shows: the creature, and its family.
    std::optional<std::uint64_t> mostrado() const { return criatura; }
    const Parentes::Familia &familia() const { return dados; }
    const ModeloCadeia &modelo() const { return *cadeia; }
    // The ancestor the actions apply to: the row chosen, the creature itself when none is.
    int escolhido() const;
    void escolher(int linha);

    // The actions, as its buttons do them.
    void selecionarEscolhido();
    void selecionarParente();
    void acenderEscolhido();

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    void atualizarBotoes();

    MundoQT *mundo;
    QTimer *relogio;
    QLabel *resumo;
    QTableView *tabela;
    ModeloCadeia *cadeia;
    QPushButton *selecionar;
    QPushButton *parente;
    QPushButton *acender;
    QPushButton *enquadrar;
    QPushButton *apagar;
    QPushButton *seguir;
    std::optional<std::uint64_t> criatura;
    Parentes::Familia dados;
};

#endif
