#ifndef ZENTOKA_LEGENDA_H
#define ZENTOKA_LEGENDA_H

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QSize>
#include <QString>

#include <vector>

class Aparencia;
class QPainter;

// What a colour mode's legend says: for the clades each colour with its founder (id, birth
// cycle) and its living, then the rest; for a gradient its two ends. The genome's colours have
// none.
struct Legenda {
    Q_DECLARE_TR_FUNCTIONS(Legenda)

public:
    struct Linha {
        QRgb cor;
        QString texto;
    };

    QString titulo;
    std::vector<Linha> linhas;
    bool gradiente = false;
    QString menor;  // the gradient's ends, as numbers
    QString maior;

    bool vazia() const { return titulo.isEmpty(); }
    // Of the appearance as it was last prepared.
    static Legenda de(const Aparencia &a);

    // The size it takes when drawn with this font.
    QSize tamanho(const QFont &fonte) const;
    // Draws it with its top left corner at (x, y), on a light box, with the painter's font.
    void pintar(QPainter &p, int x, int y) const;
};

#endif
