#ifndef ZENTOKA_JANELAARVORE_H
#define ZENTOKA_JANELAARVORE_H

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <optional>

class MundoQT;
class QLabel;
class QAction;
class VistaArvore;

// The "Tree of the living" window: the tree the world keeps, drawn live while the window is
// shown, at most a few times a second and only when the world has moved on. Clicking a living
// creature selects it in the world; clicking an ancestor lights up its living descendants. It
// exports the picture (PNG, SVG) and the tree (the runner's CSV of the living and Newick).
class JanelaArvore : public QWidget {
    Q_OBJECT

public:
    static constexpr int intervalo = 250;  // ms between two looks at the world

    JanelaArvore(MundoQT &mundo, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    VistaArvore *vista() const { return arvore; }
    // Looks at the world now: takes the tree again when it changed, and the selection and the
    // relatives lit up. Skipped, till the next look, while another thread holds the world.
    void renovar();

    void salvarImagem();
    void salvarSvg();
    void salvarCsv();
    void salvarNewick();

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    MundoQT &mundo;
    VistaArvore *arvore;
    QLabel *rodape;
    QTimer relogio;
    std::uint64_t versao = 0;  // of the tree shown
    std::optional<std::uint64_t> selecionado;
    std::optional<std::uint64_t> aceso;
    bool mostrou = false;
};

#endif
