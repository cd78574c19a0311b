#ifndef ZENTOKA_QUADRO_H
#define ZENTOKA_QUADRO_H

#include "core/vetor.h"

#include <QImage>
#include <QSize>

#include <cstdint>
#include <optional>

class Mundo;

// One frame of a world as the world view shows it in a widget of the frame's size, drawn
// without changing the world, with the status line's text in a corner when asked.
class Quadro {
public:
    struct Vista {
        QSize tamanho{1280, 900};
        // Without a zoom, the largest of the wheel's steps at which the whole world fits; without
        // a center, the world's middle, as the window starts.
        std::optional<float> zoom;
        std::optional<Vetor> center;
        bool legenda = false;
    };

    explicit Quadro(const Vista &v);

    // Draws w, which it leaves as it is; the image stays valid until the next frame.
    const QImage &desenhar(Mundo &w);

    // The zoom and center the frame takes for w.
    float zoomPara(const Mundo &w) const;
    Vetor centerPara(const Mundo &w) const;

    // The largest step of the wheel at which a world of that size fits in the view, or the
    // smallest step when none does.
    static float zoomQueCabe(QSize vista, std::uint32_t largura, std::uint32_t altura);

private:
    void escreverLegenda(const Mundo &w);

    Vista vista;
    QImage imagem;
};

#endif
