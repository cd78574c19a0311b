#include "io/tabelafilogenia.h"

#include "core/csv.h"
#include "core/mundo.h"

#include <unordered_map>
#include <vector>

namespace {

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

}  // namespace

std::string TabelaFilogenia::cabecalho()
{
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
    if (!n.raiz())
        csv::numero(s, n.ancestral);
    s += "],";
    csv::numero(s, n.origem);
    s += ',';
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
        if (const Filogenia::No *n = w.filogenia.no(b.id))
            std::fputs(linha(*n).c_str(), f);
    }
}

void TabelaFilogenia::escreverNewick(FILE *f, const Filogenia &t)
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
                csv::numero(s, p.no->origem - t.no(p.no->ancestral)->origem);
            }
            pilha.pop_back();
        }
        s += ";\n";
        std::fputs(s.c_str(), f);
    }
}
