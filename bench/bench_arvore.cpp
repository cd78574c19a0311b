// How long the tree of the living window takes to draw a large tree: 5,000 living creatures
// among 20,000 nodes, in a view of 1,000 x 700. `paint_fit` and `paint_zoomed` paint the tree
// already laid out (every redraw while the world has not changed, and every scroll or zoom);
// `look` is a look at a world whose tree changed: the tree laid out again, its clades cut, then
// painted. Each is repeated, and the median of the repetitions is what counts.

#include "core/arvoredobrada.h"
#include "core/arvoreviva.h"
#include "core/clades.h"
#include "core/filogenia.h"
#include "view/cores.h"
#include "view/vistaarvore.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr std::size_t vivosAlvo = 5000;
constexpr std::size_t nosAlvo = 20000;

// A birth-death process of one family per root: grown to 5,000 living, then each step a birth
// and a death, until the tree of the living (the ended creatures without living below them let
// go) holds 20,000 nodes.
Filogenia arvoreGrande()
{
    std::mt19937_64 sorte(20261231);
    std::vector<Filogenia::No> todos;
    std::vector<std::size_t> vivos;
    std::uint32_t ciclo = 0;
    const auto nascer = [&](std::size_t pai) {
        Filogenia::No n;
        n.id = todos.size();
        n.ancestral = pai == SIZE_MAX ? n.id : todos[pai].id;
        n.origem = ciclo;
        n.generation = pai == SIZE_MAX ? 1 : todos[pai].generation + 1;
        vivos.push_back(todos.size());
        todos.push_back(n);
    };
    for (int r = 0; r < 40; ++r)
        nascer(SIZE_MAX);
    const auto podada = [&] {
        std::vector<char> fica(todos.size(), 0);
        for (const std::size_t v : vivos)
            fica[v] = 1;
        for (std::size_t i = todos.size(); i-- > 0;) {
            if (fica[i] && !todos[i].raiz())
                fica[static_cast<std::size_t>(todos[i].ancestral)] = 1;
        }
        std::vector<Filogenia::No> nos;
        for (std::size_t i = 0; i < todos.size(); ++i) {
            if (fica[i])
                nos.push_back(todos[i]);
        }
        return nos;
    };
    for (std::size_t passo = 0;; ++passo) {
        ciclo += 3;
        nascer(vivos[sorte() % vivos.size()]);
        if (vivos.size() > vivosAlvo) {
            const std::size_t k = sorte() % vivos.size();
            Filogenia::No &morto = todos[vivos[k]];
            morto.fim = Filogenia::Fim::Morreu;
            morto.destruicao = ciclo;
            vivos[k] = vivos.back();
            vivos.pop_back();
        }
        if (passo % 2000 == 0 && vivos.size() >= vivosAlvo && podada().size() >= nosAlvo)
            break;
    }
    Filogenia t;
    t.restaurar(podada());
    return t;
}

struct Cena {
    Filogenia t = arvoreGrande();
    std::uint32_t agora = 0;
    VistaArvore vista;
    QImage imagem{1000, 700, QImage::Format_RGB32};

    Cena()
    {
        for (const Filogenia::No *n : t.porId())
            agora = std::max(agora, n->origem + 1);
        vista.resize(imagem.size() + QSize(vista.frameWidth() * 2, vista.frameWidth() * 2));
        vista.show();
        QApplication::processEvents();
        vista.mostrar(ArvoreDobrada(ArvoreViva(t), nullptr, agora), {}, {});
    }

    void olhar()
    {
        const ArvoreViva a(t);
        const Clades c(a, CoresClade::quantas);
        vista.mostrar(ArvoreDobrada(a, &c, agora), {}, {});
        pintar();
    }

    void pintar()
    {
        QPainter p(&imagem);
        vista.pintarEm(p);
    }
};

Cena &cena()
{
    static Cena c;
    return c;
}

void contar(benchmark::State &state)
{
    const ArvoreDobrada &a = cena().vista.arvore();
    state.counters["nodes"] = static_cast<double>(a.tamanho());
    state.counters["living"] = static_cast<double>(a.linhas());
    state.counters["tree_nodes"] = static_cast<double>(cena().t.tamanho());
}

void look(benchmark::State &state)
{
    Cena &c = cena();
    for (auto _ : state)
        c.olhar();
    contar(state);
}

void paint_fit(benchmark::State &state)
{
    Cena &c = cena();
    c.vista.caber();
    for (auto _ : state)
        c.pintar();
    contar(state);
}

void paint_zoomed(benchmark::State &state)
{
    Cena &c = cena();
    c.vista.caber();
    c.vista.ampliar(8.0, QPointF(500, 350));
    for (auto _ : state)
        c.pintar();
    c.vista.caber();
    contar(state);
}

}  // namespace

BENCHMARK(look)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(paint_fit)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(paint_zoomed)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
