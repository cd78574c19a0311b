/*
 * Turns the phylogeny into text: CSV rows for spreadsheet-like tools and Newick for tree viewers.
 * Both CSV writers take their rows from linha, but only escreverViva puts the header first. The
 * two Newick writers walk the tree with a stack of their own, whose top frame hands out one branch
 * at a time. A node's label and length follow its closing parenthesis, so they are added only when
 * its frame has no branch left. The tree text is gathered in a string and written once complete.
 */
#include "io/tabelafilogenia.h"

#include "core/arvoreviva.h"
#include "core/csv.h"
#include "core/mundo.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// Any value but Morreu and Removido reads as alive.
const char *destino(Filogenia::Fim f)
{
    switch (f) {
    case Filogenia::Fim::Morreu:
        return "died";
    case Filogenia::Fim::Removido:
        return "removed";
    default:
        return "alive";
    }
}

// One branch below a node of the tree of the living: a creature's own leaf at the present, or
// the node where a line of the tree splits or reaches a living creature.
struct Ramo {
    int no;
    bool folha;
};

// A living node with descendants comes out twice: as the inner node and, through the first entry
// here, as a leaf below itself. So a living 5 whose one branch ends at a living, childless 9 gives
// leaves 5 and 9.
std::vector<Ramo> abaixo(const ArvoreViva &a, int i)
{
    std::vector<Ramo> r;
    if (a.vivo(i))
        r.push_back({i, true});
    for (const int f : a.ramos(i)) {
        const int d = a.fimDoRamo(f);
        r.push_back({d, a.vivo(d) && a.ramos(d).empty()});
    }
    return r;
}

// i is a position in the ArvoreViva, not the creature's id; the id is looked up here.
void nome(std::string &s, const ArvoreViva &a, int i)
{
    s += 'b';
    csv::numero(s, a.no(i).id);
}

}  // namespace

std::string TabelaFilogenia::cabecalho()
{
    // The order must stay that of the fields appended in linha, which nothing checks.
    return "id,ancestor_list,origin_time,destruction_time,ancestor_id,generation,lineage,"
           "offsprings,fate,head_color,head_mass,limbs,reproduction_threshold,"
           "reproduction_angle,energy_distribution,collision_turn_angle";
}

std::string TabelaFilogenia::linha(const Filogenia::No &n)
{
    std::string s;
    s.reserve(160);
    csv::numero(s, n.id);
    s += ",[";
    // A root gets the empty list "[]", though its ancestral still goes out in the ancestor_id
    // column.
    if (!n.raiz())
        csv::numero(s, n.ancestral);
    s += "],";
    csv::numero(s, n.origem);
    s += ',';
    // A living creature leaves the field empty but keeps its comma: id 7, ancestor 3, born at 120
    // starts "7,[3],120,,3,".
    if (n.fim != Filogenia::Fim::Vivo)
        csv::numero(s, n.destruicao);
    s += ',';
    csv::numero(s, n.ancestral);
    for (std::uint32_t v : {n.generation, n.lineage, n.offsprings}) {
        s += ',';
        csv::numero(s, v);
    }
    s += ',';
    s += destino(n.fim);
    s += ',';
    csv::cor(s, n.headcolor);
    s += ',';
    csv::numero(s, n.headmass);
    s += ',';
    csv::numero(s, n.limbs);
    s += ',';
    csv::numero(s, n.reproductionthreshold);
    for (float v : {n.reproductionangle, n.energydistribution, n.colisionturnangle}) {
        s += ',';
        csv::numero(s, v);
    }
    s += '\n';
    return s;
}

void TabelaFilogenia::escreverViva(FILE *f, const Filogenia &t)
{
    const std::string c = cabecalho() + '\n';
    std::fputs(c.c_str(), f);
    for (const Filogenia::No *n : t.porId())
        std::fputs(linha(*n).c_str(), f);
}

void TabelaFilogenia::escreverVivos(FILE *f, const Mundo &w)
{
    for (const Biota &b : w.biots) {
        // A creature without a node in the phylogeny gets no row.
        if (const Filogenia::No *n = w.filogenia.no(b.id))
            std::fputs(linha(*n).c_str(), f);
    }
}

void TabelaFilogenia::escreverNewickNos(FILE *f, const Filogenia &t)
{
    const std::vector<const Filogenia::No *> nos = t.porId();
    // Children listed by id, since the nodes come sorted.
    std::unordered_map<std::uint64_t, std::vector<const Filogenia::No *>> filhos;
    for (const Filogenia::No *n : nos) {
        if (!n->raiz())
            filhos[n->ancestral].push_back(n);
    }
    // Without recursion: a trunk may be many thousand generations deep.
    struct Passo {
        const Filogenia::No *no;
        std::size_t proximo;
    };
    std::string s;
    std::vector<Passo> pilha;
    for (const Filogenia::No *raiz : nos) {
        if (!raiz->raiz())
            continue;
        s.clear();
        pilha.push_back({raiz, 0});
        while (!pilha.empty()) {
            // p points into pilha, so the push below may leave it dangling: proximo is advanced
            // and the child copied out first, and p isn't used after the push.
            Passo &p = pilha.back();
            const auto it = filhos.find(p.no->id);
            const std::size_t k = it == filhos.end() ? 0 : it->second.size();
            if (p.proximo < k) {
                s += p.proximo == 0 ? '(' : ',';
                const Filogenia::No *c = it->second[p.proximo++];
                pilha.push_back({c, 0});
                continue;
            }
            if (k > 0)
                s += ')';
            csv::numero(s, p.no->id);
            if (!p.no->raiz()) {
                s += ':';
                // A node is reached only through its ancestor's list, so the ancestor is in the
                // tree. Root 1 born at 0 with children 2 and 5 born at 10 and 25 gives
                // "(2:10,5:25)1;".
                csv::numero(s, p.no->origem - t.no(p.no->ancestral)->origem);
            }
            pilha.pop_back();
        }
        s += ";\n";
        std::fputs(s.c_str(), f);
    }
}

void TabelaFilogenia::escreverNewick(FILE *f, const Filogenia &t, std::uint32_t agora)
{
    const ArvoreViva a(t);
    std::vector<Ramo> raizes;
    std::uint32_t inicio = agora;
    for (const int r : a.raizes()) {
        if (a.vivos(r) > 0) {
            // Never marked as a leaf, so even a childless living root gets a frame of its own and
            // its birth is kept.
            raizes.push_back({r, false});
            inicio = std::min(inicio, a.no(r).origem);
        }
    }
    if (raizes.empty())
        return;
    // A node being written: where it stands, what hangs below it and how far that has got.
    struct Quadro {
        int no;  // ArvoreViva::nenhum for the forest
        std::uint32_t ciclo;
        std::uint32_t comprimento;
        std::vector<Ramo> ramos;
        std::size_t proximo;
    };
    std::vector<Quadro> pilha;
    // A single root is the outermost node itself. Alone, born at 30 and seen at 100, creature 1
    // gives "(b1:70)[&&NHX:name=b1];".
    if (raizes.size() == 1)
        pilha.push_back({raizes[0].no, a.no(raizes[0].no).origem, 0, abaixo(a, raizes[0].no), 0});
    else
        pilha.push_back({ArvoreViva::nenhum, inicio, 0, std::move(raizes), 0});
    // Without recursion, as deep as the tree is.
    std::string s;
    while (!pilha.empty()) {
        Quadro &q = pilha.back();
        if (q.proximo < q.ramos.size()) {
            s += q.proximo == 0 ? '(' : ',';
            // The branch and the cycle are copies, since pushing a frame may move the one q refers
            // to.
            const Ramo r = q.ramos[q.proximo++];
            const std::uint32_t ciclo = q.ciclo;
            if (r.folha) {
                nome(s, a, r.no);
                s += ':';
                csv::numero(s, agora - ciclo);
            } else {
                const std::uint32_t origem = a.no(r.no).origem;
                pilha.push_back({r.no, origem, origem - ciclo, abaixo(a, r.no), 0});
            }
            continue;
        }
        // Written without a test, so each frame must hold at least one branch to have opened the
        // parenthesis.
        s += ')';
        // The outermost frame has nothing above it, hence no length.
        if (pilha.size() > 1) {
            s += ':';
            csv::numero(s, q.comprimento);
        }
        s += "[&&NHX:name=";
        if (q.no == ArvoreViva::nenhum)
            s += "forest";
        else
            nome(s, a, q.no);
        s += ']';
        pilha.pop_back();
    }
    s += ";\n";
    std::fputs(s.c_str(), f);
}
