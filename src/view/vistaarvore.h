#ifndef ZENTOKA_VISTAARVORE_H
#define ZENTOKA_VISTAARVORE_H

#include "core/arvoredobrada.h"
#include "view/pinturaarvore.h"

#include <QAbstractScrollArea>
#include <QPoint>

#include <cstdint>
#include <optional>

class QImage;

// The tree of the living as a view that zooms and scrolls: the wheel zooms about the pointer
// (with Ctrl only the time, with Shift only the rows), dragging pans, hovering names the node
// under the pointer and clicking reports it. It only shows the tree it is given.
class VistaArvore : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit VistaArvore(QWidget *parent = nullptr);

    // A new tree, or the same one at a later present, with the selected creature and the
    // ancestor lit up (ids, when any).
    void mostrar(ArvoreDobrada a, std::optional<std::uint64_t> selecionado,
                 std::optional<std::uint64_t> aceso);
    // The tree shown at a later present, with these marks.
    void avancar(std::uint32_t agora, std::optional<std::uint64_t> selecionado,
                 std::optional<std::uint64_t> aceso);
    const ArvoreDobrada &arvore() const { return dobrada; }

    // Shows the whole tree again, and keeps it whole as it grows.
    void caber();
    bool cabendo() const { return ajustada; }
    // Zooms by `fator` about a point of the viewport.
    void ampliar(double fator, QPointF ponto, bool tempo = true, bool linhas = true);
    // The mapping of the viewport as painted now.
    EscalaArvore escala() const;
    // The node at a point of the viewport, or ArvoreDobrada::nenhum.
    int noEm(QPointF ponto) const;
    // A node's description, as hovering shows it.
    QString descrever(int no) const;
    // The viewport as painted, at its size.
    QImage retrato() const;
    // Paints the viewport's picture on p, which may be a picture or an SVG file.
    void pintarEm(QPainter &p) const;

signals:
    void pairado(QString texto);
    void clicado(std::uint64_t id, bool vivo);

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The scroll bars' ranges for the tree at the present zoom, the view kept at the present
    // when it was there.
    void ajustarBarras();
    double larguraConteudo() const;
    double alturaConteudo() const;
    int alturaEixo() const;

    ArvoreDobrada dobrada;
    DestaqueArvore destaque;
    double porCiclo = 1.0;
    double porLinha = 1.0;
    bool ajustada = true;
    QPoint pressao;
    QPoint ultimo;
    bool arrastou = false;
    bool pressionado = false;
};

#endif
