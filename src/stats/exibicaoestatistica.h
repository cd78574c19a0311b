#ifndef ZENTOKA_EXIBICAOESTATISTICA_H
#define ZENTOKA_EXIBICAOESTATISTICA_H

#include "stats/amostra.h"

#include <QPointer>
#include <QTimer>

#include <optional>

class Stat;

// What the statistics window shows of the samples: its labels and its two graphs, refreshed
// at most ten times a second. At Fastest samples come hundreds of times a second, and laying
// out and painting the window for each would take most of the run's time. The samples
// themselves, and the columns they draw into the graphs' pictures, are not delayed: only
// showing them is, and the last one of a burst is always shown.
class ExibicaoEstatistica {
public:
    static constexpr int intervalo = 100;  // ms between two refreshes of the window

    ExibicaoEstatistica();
    ExibicaoEstatistica(const ExibicaoEstatistica &) = delete;
    ExibicaoEstatistica &operator=(const ExibicaoEstatistica &) = delete;

    // Shows a in s at once when no refresh happened in the last interval, or else at that
    // interval's end, unless a later sample takes its place by then.
    void mostrar(Stat &s, const Amostra &a);
    // Shows a in s now, whatever the last refresh: the world the window showed is gone. Hidden,
    // the window takes the figures too once it has shown any, so that opening it shows them.
    void renovar(Stat &s, const Amostra &a);

private:
    // What the window shows of a sample; the lineages, which are not shown here, are not kept.
    struct Mostrado {
        Amostra::Valores media;
        Amostra::Maximos maximo;
        double graosPorBiota;
    };

    void exibir(bool mesmoOculta = false);

    QPointer<Stat> janela;
    std::optional<Mostrado> pendente;
    QTimer adiado;  // runs for an interval after each refresh
    bool exibiu = false;  // the labels hold a sample's figures, no longer the form's texts
};

#endif
