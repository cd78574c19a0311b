#ifndef ZENTOKA_GRAFICO_H
#define ZENTOKA_GRAFICO_H

#include <QImage>
#include <QWidget>

// A scrolling graph: the widget only shows its image; the statistics sample draws into it.
class Grafico : public QWidget {
    Q_OBJECT

public:
    explicit Grafico(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Makes the white image of the widget's current size, once.
    void createImage();

    // The graph's history: each sample adds a column at the right edge.
    QImage image;

protected:
    void paintEvent(QPaintEvent *e) override;
};

#endif
