#ifndef ZENTOKA_EXIBICAOESTATISTICA_H
#define ZENTOKA_EXIBICAOESTATISTICA_H

#include "amostra.h"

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
    // How many times the window was refreshed.
    unsigned long long refrescos() const { return vezes; }

private:
    void exibir();

    QPointer<Stat> janela;
    std::optional<Amostra> pendente;
    QTimer adiado;  // runs for an interval after each refresh
    unsigned long long vezes = 0;
};

#endif
