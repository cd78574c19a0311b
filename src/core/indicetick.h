#ifndef ZENTOKA_INDICETICK_H
#define ZENTOKA_INDICETICK_H

#include "biota.h"
#include "mundo.h"
#include "parede.h"
#include "vetor.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// Whether wall w hides the grain g from a creature at p: g and p lie on different sides of the
// wall's line and the wall's ends on different sides of the line g->p. Free of branches, so that
// a loop over many walls may take several at once with each wall's arithmetic as it is.
inline bool paredeEsconde(const Parede &w, Vetor g, Vetor p)
{
    const bool ladoG = Biota::orientacao(w.p1, w.p2, g) > 0.0f;
    const bool ladoP = Biota::orientacao(w.p1, w.p2, p) > 0.0f;
    const bool ladoA = Biota::orientacao(g, p, w.p1) > 0.0f;
    const bool ladoB = Biota::orientacao(g, p, w.p2) > 0.0f;
    return (ladoG != ladoP) & (ladoA != ladoB);
}

// A reach measured in single precision can come out a few units in the last place above the
// true one, so a creature, grain or wall is left out only when it lies clearly beyond reach.
inline double alcanceSeguro(double r)
{
    return r * (1.0 + 1e-5) + 1.0;
}

// What one tick's creature steps need to find, fast, the walls, the creatures and the grains
// that can touch a creature, so that each step examines only those and still decides exactly
// what a step examining everything decides. Rebuilt at the start of every tick, so nothing the
// window or a file does to the world between ticks can leave it stale.
//
// The order rules it keeps, which make it exact:
// - Creatures are numbered in list order when the tick starts. The creatures after the one
//   stepping are exactly those with higher numbers: births go to the front and are not stepped
//   in their birth tick, and the only creature unlinked during the walk is the one that just
//   stepped. A contact moves both creatures, so every push updates the pushed creature's cell:
//   later creatures are always found where they are now.
// - Contacts are examined in list order, and each may move the stepping creature. Candidates are
//   gathered around where it stood, with a slack; once it has moved farther than the slack, the
//   rest are gathered afresh around where it stands. Every creature left out lies, in x or in y,
//   farther than the two heads (with a margin for rounding) plus the slack, so the plain test of
//   it would have found no contact. A creature gathered for too often, or reaching most of the
//   rest, has the rest examined in turn, each from where it then stands, as the plain way does.
// - Grains are only removed (eaten) during the walk; positions do not change. The eaten grain is
//   the first in list order within reach, and the steering target is the nearest unblocked grain
//   in sight among those before it, ties to the first in list order: neither depends on the order
//   the candidates are found in.
// - Walls do not change during the tick. A wall is skipped only when its bounding box lies, in x
//   or in y, farther than the reach: the point of the wall the step measures to lies in that box.
// - Head masses of the creatures still to step cannot change during the tick (only newborns get
//   new genes), so the largest one, taken at the start, bounds every contact reach.
class IndiceTick {
public:
    void montar(Mundo &w);

    // Creature i begins its step: from now on it is no longer after anyone.
    void iniciarPasso(std::size_t i);
    // Step 5 of creature p, numbered i: every contact with the creatures after it, in order.
    void contatos(Biota &p, std::size_t i, float &omega);

    // Step 4 of a creature whose head reaches raio: contato(wall) for every wall in list order
    // that may touch it, contato.posicao() being where the last contact left it.
    template <class Contato>
    void paredes(Vetor p, float raio, Contato &&contato);

    // Step 6 for a head of headmass at p: the eaten grain is removed from w and true returned;
    // alvo and t give the steering target as the plain scan does.
    bool graos(Mundo &w, Vetor p, int headmass, bool &alvo, float &t);

private:
    struct Grade {
        double lado = 1.0;
        double porLado = 1.0;
        int nx = 1;
        int ny = 1;

        void ajustar(double ladoMinimo, std::uint32_t largura, std::uint32_t altura, int maximo);
        int coluna(double x) const;
        int linha(double y) const;
        int celulaNoEixo(double v, int n) const;
        int celula(double x, double y) const { return linha(y) * nx + coluna(x); }
        bool operator==(const Grade &o) const { return lado == o.lado && nx == o.nx && ny == o.ny; }
    };
    struct Caixa {
        double x0, x1, y0, y1;
    };

    void ligar(int j, int c);
    void desligar(int j);
    void mover(int j);
    void coletarBiotas(Vetor p0, double h, double folga, std::size_t depois);
    void contatosEmOrdem(Biota &p, std::size_t depois, float &omega);
    void montarParedes(Mundo &w);
    bool visadaBloqueada(Vetor g, Vetor p) const;
    void coletarParedes(Vetor p0, double r, int depois);
    bool paredeLonge(std::size_t k, Vetor p, double r) const
    {
        const Caixa &c = caixas[k];
        const double x = p.x;
        const double y = p.y;
        return x < c.x0 - r || x > c.x1 + r || y < c.y0 - r || y > c.y1 + r;
    }

    // Creatures, by their place in the list when the tick began.
    Grade gradeBiotas;
    std::vector<Biota *> biotas;
    std::vector<double> bx, by;
    std::vector<int> massas;
    std::vector<int> cabeca, prox, ant, celulaDe;
    std::size_t ligados = 0;
    std::vector<int> grandes, especiais;
    double maiorMassa = 0.0;
    std::vector<int> candidatos;

    // Walls, in list order, each listed in every cell its bounding box covers.
    Grade gradeParedes;
    std::vector<Parede> paredes_;
    std::vector<Caixa> caixas;
    std::vector<int> inicioParedes, paredesPorCelula, semprePerto, selo, paredesCandidatas;
    int consulta = 0;

    // Grains, by their place in the queue when the tick began, sorted into cells.
    Grade gradeGraos;
    std::vector<ListaGraos::iterator> graosLista;
    std::vector<float> gx, gy;
    std::vector<char> vivo;
    std::vector<int> cabecaGrao, proxGrao, celulaDoGrao;
    struct Visto {
        std::uint32_t dist;
        int k;
    };
    std::vector<Visto> vistos;
};

template <class Contato>
void IndiceTick::paredes(Vetor p, float raio, Contato &&contato)
{
    if (paredes_.empty())
        return;
    const double r = alcanceSeguro(raio);
    constexpr double folga = 2.0;
    constexpr int maximoDeColetas = 4;
    int depois = -1;
    for (int coletas = 1;; ++coletas) {
        const Vetor p0 = p;
        if (coletas > maximoDeColetas) {
            // Pushed on and on: the rest in turn, each from where the creature then stands.
            for (std::size_t k = static_cast<std::size_t>(depois + 1); k < paredes_.size(); ++k)
                if (!paredeLonge(k, p, r)) {
                    contato(paredes_[k]);
                    p = contato.posicao();
                }
            return;
        }
        coletarParedes(p0, r + folga, depois);
        bool deNovo = false;
        for (int k : paredesCandidatas) {
            const std::size_t kk = static_cast<std::size_t>(k);
            // Each contact moves the creature, so each wall is judged from where it is now.
            if (!paredeLonge(kk, p, r)) {
                contato(paredes_[kk]);
                p = contato.posicao();
            }
            depois = k;
            if (!(std::fabs(static_cast<double>(p.x) - p0.x) <= folga &&
                  std::fabs(static_cast<double>(p.y) - p0.y) <= folga)) {
                deNovo = static_cast<std::size_t>(depois) + 1 < paredes_.size();
                break;
            }
        }
        if (!deNovo)
            return;
    }
}

#endif
