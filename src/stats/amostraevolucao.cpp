/*
 * Turns one moment of a world into a fixed record and writes that record as a CSV row. A
 * constructor first runs medir, which copies the counters, the optional evolution measures and the
 * gene quartiles, and then cortar, which fills the clades from the tree and links nested ones.
 * vivosCom later follows those links through their indexes. cabecalho and csv walk the same
 * columns in the same order, so a change to one needs the same change in the other.
 */
#include "stats/amostraevolucao.h"

#include "core/arvoreviva.h"
#include "core/clades.h"
#include "core/csv.h"
#include "core/mundo.h"
#include "core/percurso.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Puts at the places that quantil reads for the three quartiles the values sorted v would hold
// there, by selection. For whole numbers, equal values being the same bits, the quartiles are
// exactly those of sorting, in a fraction of its time.
void colocarQuartis(std::vector<double> &v)
{
    // Without this, v.size() - 1 would wrap round to a huge index.
    if (v.empty())
        return;
    std::size_t inicio = 0;
    for (const double q : {0.25, 0.5, 0.75}) {
        const auto i = static_cast<std::size_t>(std::floor(static_cast<double>(v.size() - 1) * q));
        // quantil reads the value at the floor and the one after it. With 9 values the places are
        // 2 and 3, 4 and 5, 6 and 7; with 4 values they overlap, and 0, 1, 2 and 3 are each placed
        // once.
        for (const std::size_t l : {i, std::min(i + 1, v.size() - 1)}) {
            if (l < inicio)
                continue;  // placed already
            // Everything before inicio is already no greater than what follows, so each selection
            // works only on the part still unplaced. This needs the quantiles in rising order.
            std::nth_element(v.begin() + static_cast<std::ptrdiff_t>(inicio),
                             v.begin() + static_cast<std::ptrdiff_t>(l), v.end());
            inicio = l + 1;
        }
    }
}

// Indexed by Gene, so the order must follow the enum. A gene added there without a name here would
// leave a null pointer, which cabecalho would append.
const char *const nomes[AmostraEvolucao::genes] = {"head_mass", "limbs", "reproduction_threshold",
                                                    "energy_distribution"};

}  // namespace

AmostraEvolucao::AmostraEvolucao(const Mundo &w, int clades)
{
    // Must come first: the branch without a tree takes resto from the biots that medir sets.
    medir(w);
    if (w.filogenia.ativa() && w.filogenia.tamanho() > 0)
        cortar(ArvoreViva(w.filogenia), clades);
    else
        resto = biots;
}

AmostraEvolucao::AmostraEvolucao(const Mundo &w, const ArvoreViva &a, int clades)
{
    medir(w);
    cortar(a, clades);
}

void AmostraEvolucao::medir(const Mundo &w)
{
    cycle = w.cicles;
    biots = w.biotcount;
    // When the world keeps no measures the three optionals stay empty, and csv leaves their fields
    // empty.
    if (w.evolucao.ativa()) {
        const MedidasEvolucao::Medidas m = w.evolucao.medir(w.cicles);
        diversidade = m.diversidade;
        idadeAncestral = m.idadeAncestral;
        genotipos = m.genotipos;
    }
    std::array<std::vector<double>, genes> valores;
    for (auto &v : valores)
        v.reserve(w.biotcount);
    thread_local Percurso percurso(sizeof(void *));
    percurso.comecar();
    for (const Biota &b : w.biots) {
        percurso.passar(&b, &b.headmass, &b.segmentos);
        valores[MassaCabeca].push_back(b.headmass);
        valores[Membros].push_back(b.numsegmentos());
        valores[Limiar].push_back(b.reproductionthreshold);
        valores[Distribuicao].push_back(static_cast<double>(b.energydistribution));
    }
    percurso.terminar();
    // NaN has to go before either ordering step, because it breaks the strict ordering that sort
    // and nth_element rely on. A gene with no values left gets three NaN quartiles from quantil.
    for (int g = 0; g < genes; ++g) {
        std::vector<double> &v = valores[static_cast<std::size_t>(g)];
        // A NaN has no place among the others: it is left out, as pandas leaves it out.
        v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return std::isnan(x); }), v.end());
        // A real gene may hold -0 beside 0, which compare equal but print apart.
        if (g == Distribuicao)
            std::sort(v.begin(), v.end());
        else
            colocarQuartis(v);
        Quartis &q = quartis[static_cast<std::size_t>(g)];
        q.q1 = quantil(v, 0.25);
        q.mediana = quantil(v, 0.5);
        q.q3 = quantil(v, 0.75);
    }
}

void AmostraEvolucao::cortar(const ArvoreViva &a, int maximo)
{
    // Keeps the indexes used below inside the fixed array clades, and asks for at least one clade.
    maximo = std::clamp(maximo, 1, cladesMaximas);
    const Clades c(a, maximo);
    quantasClades = static_cast<int>(c.lista().size());
    resto = c.restantes();
    // Each clade nests in the clade of the nearest founder above its own.
    std::vector<int> clade(a.tamanho(), -1);
    for (int i = 0; i < quantasClades; ++i) {
        const Clades::Clade &k = c.lista()[static_cast<std::size_t>(i)];
        const int no = a.indice(k.fundador);
        if (no != ArvoreViva::nenhum)
            clade[static_cast<std::size_t>(no)] = i;
        Clade &d = clades[static_cast<std::size_t>(i)];
        d.fundador = k.fundador;
        d.origem = k.origem;
        d.vivos = k.vivos;
        d.cor = static_cast<std::int8_t>(k.cor);
    }
    // A second pass, because a nested clade may be listed before the one around it, so all
    // founders must be marked first. The walk starts at the parent, or a clade would find itself.
    // If node 7 founds clade 1, its parent 5 founds none and 5's parent 2 founds clade 0, the walk
    // goes 5, 2 and sets dentro to 0.
    for (int i = 0; i < quantasClades; ++i) {
        const int no = a.indice(clades[static_cast<std::size_t>(i)].fundador);
        for (int p = no == ArvoreViva::nenhum ? ArvoreViva::nenhum : a.pai(no); p != ArvoreViva::nenhum;
             p = a.pai(p)) {
            if (clade[static_cast<std::size_t>(p)] >= 0) {
                clades[static_cast<std::size_t>(i)].dentro =
                    static_cast<std::int8_t>(clade[static_cast<std::size_t>(p)]);
                break;
            }
        }
    }
}

// Adds the clade's own living to those of each clade directly inside it, by recursion. With 10 in
// clade 0, 4 in clade 1 within 0, and 3 in clade 2 within 1, vivosCom(0) gives 17. It ends because
// dentro points only to a founder higher in the tree.
std::uint32_t AmostraEvolucao::vivosCom(int i) const
{
    std::uint32_t n = clades[static_cast<std::size_t>(i)].vivos;
    for (int j = 0; j < quantasClades; ++j) {
        if (clades[static_cast<std::size_t>(j)].dentro == i)
            n += vivosCom(j);
    }
    return n;
}

// Needs v ordered at least at the two places it reads, which colocarQuartis ensures for the
// quartiles. For 1, 2, 4, 8 and q 0.25, h is 0.75, so it lies between 1 and 2 with t 0.75 and
// gives 2 - 1 * 0.25 = 1.75.
double AmostraEvolucao::quantil(const std::vector<double> &v, double q)
{
    if (v.empty())
        return NAN;
    const double h = static_cast<double>(v.size() - 1) * q;
    const double baixo = std::floor(h);
    const auto i = static_cast<std::size_t>(baixo);
    const double t = h - baixo;
    const double a = v[i];
    // At q = 1 the next index would lie past the end, so the last value stands for both.
    const double b = v[std::min(i + 1, v.size() - 1)];
    // NumPy's way between two values, from the nearer end.
    const double d = b - a;
    return t >= 0.5 ? b - d * (1.0 - t) : a + d * t;
}

const char *AmostraEvolucao::nomeGene(Gene g)
{
    return nomes[g];
}

// Gives 18 columns plus five for each clade, so 28 for two clades.
std::string AmostraEvolucao::cabecalho(int colunas)
{
    std::string s = "cycle,biots";
    for (const char *g : nomes) {
        for (const char *q : {"_q1", "_median", "_q3"}) {
            s += ',';
            s += g;
            s += q;
        }
    }
    s += ",pd,mrca_age,genotypes,other_biots";
    for (int i = 1; i <= colunas; ++i) {
        const std::string k = "clade" + std::to_string(i) + '_';
        for (const char *c : {"founder", "origin", "biots", "slot", "within"})
            s += ',' + k + c;
    }
    return s;
}

// Clades beyond colunas are not written, so the row adds up to its biots only when colunas covers
// quantasClades.
std::string AmostraEvolucao::csv(int colunas) const
{
    std::string s;
    csv::numero(s, cycle);
    csv::campo(s, biots);
    for (const Quartis &q : quartis) {
        for (const double x : {q.q1, q.mediana, q.q3}) {
            if (std::isnan(x))
                s += ',';
            else
                csv::campo(s, x);
        }
    }
    const auto opcional = [&s](const auto &v) {
        if (v)
            csv::campo(s, *v);
        else
            s += ',';
    };
    opcional(diversidade);
    opcional(idadeAncestral);
    opcional(genotipos);
    csv::campo(s, resto);
    for (int i = 0; i < colunas; ++i) {
        // Also keeps the index inside the array when colunas is above cladesMaximas. The five
        // commas hold the place of the clade's five fields.
        if (i >= quantasClades) {
            s += ",,,,,";
            continue;
        }
        const Clade &c = clades[static_cast<std::size_t>(i)];
        csv::campo(s, c.fundador);
        csv::campo(s, c.origem);
        csv::campo(s, c.vivos);
        csv::campo(s, static_cast<int>(c.cor));
        // The comma is written even for a clade nested in none, which leaves its last field empty
        // and the columns aligned.
        s += ',';
        if (c.dentro >= 0)
            csv::numero(s, clades[static_cast<std::size_t>(c.dentro)].fundador);
    }
    return s;
}
