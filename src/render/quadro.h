#ifndef ZENTOKA_QUADRO_H
#define ZENTOKA_QUADRO_H

#include "core/vetor.h"
#include "view/aparencia.h"

#include <QImage>
#include <QSize>

#include <cstdint>
#include <optional>

class HistoricoEvolucao;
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
        // A strip of the evolution graphs under the world, graficos' share of the height.
        bool graficos = false;
        // The creatures' fill, the relatives lit up, and the colour mode's legend in the upper
        // right corner.
        ModoCor cores = ModoCor::Genoma;
        std::optional<std::uint64_t> acender;
        bool legendaCores = false;
    };
    static constexpr double alturaGraficos = 0.3;

    explicit Quadro(const Vista &v);

    // Draws w, which it leaves as it is, and with the strip of graphs the samples given; the
    // image stays valid until the next frame.
    const QImage &desenhar(Mundo &w, const HistoricoEvolucao *evolucao = nullptr);
    // The part of the frame the world takes: all of it, or what the strip of graphs leaves.
    QSize tamanhoDoMundo() const;

    // The zoom and center the frame takes for w.
    float zoomPara(const Mundo &w) const;
    Vetor centerPara(const Mundo &w) const;
    // The center of the frames from now on.
    void centrar(Vetor c) { vista.center = c; }
    // What the last frame showed beyond the world.
    const Aparencia &aparenciaDesenhada() const { return aparencia; }

    // The largest step of the wheel at which a world of that size fits in the view, or the
    // smallest step when none does.
    static float zoomQueCabe(QSize vista, std::uint32_t largura, std::uint32_t altura);

private:
    void escreverLegenda(const Mundo &w);
    void escreverLegendaCores();
    // The size of text for the frame: the toolkit's, growing with a frame larger than the
    // default one.
    QFont fonte(const QFont &base) const;

    Vista vista;
    Aparencia aparencia;
    QImage imagem;
};

#endif
