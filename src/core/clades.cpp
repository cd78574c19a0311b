/*
 * Cuts a living tree into at most maximo clades and records which clade each living creature is
 * in. Founders come from a queue ordered by living count; taking one queues the branches where its
 * own ends. Membership is then counted down the tree, founders left empty are dropped and the loop
 * refills their places. Only when the set is settled are slots given out, the clades sorted and
 * the lookup by id filled.
 */
#include "core/clades.h"

#include "core/arvoreviva.h"

#include <algorithm>
#include <queue>

namespace {

// A fixed mix of the founder's id, so that its preferred slot does not follow the order in
// which founders come.
std::uint64_t misturar(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The priority queue serves the greatest element, so the comparison calls a higher id the lesser
// one.
struct Candidato {
    std::uint32_t vivos;
    std::uint64_t id;
    int no;
    // The largest first; ties go to the older.
    bool operator<(const Candidato &o) const { return vivos != o.vivos ? vivos < o.vivos : id > o.id; }
};

}  // namespace

Clades::Clades(const Filogenia &t, int maximo)
{
    // The temporary tree may go after this call, as cortar keeps only copied values and no
    // reference to it.
    cortar(ArvoreViva(t), maximo);
}

Clades::Clades(const ArvoreViva &a, int maximo)
{
    cortar(a, maximo);
}

// Appends to clades and cladeDoVivo without emptying them, so it has to run on a fresh object.
void Clades::cortar(const ArvoreViva &a, int maximo)
{
    maximo = std::max(maximo, 1);
    const auto candidato = [&a](int i) { return Candidato{a.vivos(i), a.no(i).id, i}; };
    std::priority_queue<Candidato> fila;
    for (const int r : a.raizes()) {
        if (a.vivos(r) > 0)
            fila.push(candidato(r));
    }
    // A founder all of whose branches became clades of their own has no living left, and
    // gives its slot to the next branch.
    std::vector<int> fundadores;
    std::vector<int> dono(a.tamanho(), resto);
    std::vector<std::uint32_t> membros(a.tamanho(), 0);
    for (;;) {
        // With maximo at 3 and a lone root forking into branches of 6 and 4, the root and both
        // branches are taken. If nobody living is left to the root itself, it is dropped below and
        // the next in the queue gets its place.
        while (!fila.empty() && static_cast<int>(fundadores.size()) < maximo) {
            const int f = fila.top().no;
            fila.pop();
            fundadores.push_back(f);
            for (const int r : a.ramos(a.fimDoRamo(f)))
                fila.push(candidato(r));
        }
        // Each creature belongs to the nearest founder at or above it; parents come first.
        std::fill(dono.begin(), dono.end(), resto);
        std::fill(membros.begin(), membros.end(), 0);
        for (const int f : fundadores)
            dono[static_cast<std::size_t>(f)] = f;
        noResto = 0;
        for (std::size_t i = 0; i < a.tamanho(); ++i) {
            const int p = a.pai(static_cast<int>(i));
            // One forward walk is enough, since a parent's owner is settled before its children
            // are reached.
            if (dono[i] == resto && p != ArvoreViva::nenhum)
                dono[i] = dono[static_cast<std::size_t>(p)];
            if (a.vivo(static_cast<int>(i))) {
                if (dono[i] == resto)
                    ++noResto;
                else
                    ++membros[static_cast<std::size_t>(dono[i])];
            }
        }
        const auto vazio = [&membros](int f) { return membros[static_cast<std::size_t>(f)] == 0; };
        const auto antes = fundadores.size();
        fundadores.erase(std::remove_if(fundadores.begin(), fundadores.end(), vazio), fundadores.end());
        // Dropping an empty founder moves no living creature, so the counts still hold on leaving
        // here.
        if (fundadores.size() == antes || fila.empty())
            break;
    }

    // The older founders choose their slots first.
    std::vector<int> porIdade = fundadores;
    std::sort(porIdade.begin(), porIdade.end());
    std::vector<int> slot(a.tamanho(), resto);
    std::vector<bool> tomado(static_cast<std::size_t>(maximo), false);
    for (const int f : porIdade) {
        auto s = static_cast<std::size_t>(misturar(a.no(f).id) % static_cast<std::uint64_t>(maximo));
        // Ends because there are never more founders than slots. With 8 slots, a founder that
        // prefers 7 when it is taken tries 0 next.
        while (tomado[s])
            s = (s + 1) % tomado.size();
        tomado[s] = true;
        slot[static_cast<std::size_t>(f)] = static_cast<int>(s);
    }

    std::sort(fundadores.begin(), fundadores.end(), [&](int x, int y) {
        const std::uint32_t mx = membros[static_cast<std::size_t>(x)];
        const std::uint32_t my = membros[static_cast<std::size_t>(y)];
        return mx != my ? mx > my : x < y;
    });
    // Maps a founder's node to its index in the sorted list, which is what de returns.
    std::unordered_map<int, int> posicao;
    for (const int f : fundadores) {
        posicao[f] = static_cast<int>(clades.size());
        clades.push_back({a.no(f).id, a.no(f).origem, membros[static_cast<std::size_t>(f)],
                          slot[static_cast<std::size_t>(f)]});
    }
    cladeDoVivo.reserve(a.tamanho());
    for (std::size_t i = 0; i < a.tamanho(); ++i) {
        // The living of the rest are left out, so de answers resto for them as for an unknown id.
        if (a.vivo(static_cast<int>(i)) && dono[i] != resto)
            cladeDoVivo.emplace(a.no(static_cast<int>(i)).id, posicao[dono[i]]);
    }
}

int Clades::de(std::uint64_t id) const
{
    const auto it = cladeDoVivo.find(id);
    return it == cladeDoVivo.end() ? resto : it->second;
}
