/*
 * Indexes a Filogenia for walks in either direction, turning ancestor ids into positions and
 * counting the living below each node. The nodes are held by pointer, so they must outlive this
 * object. ramos and fimDoRamo rely on the counts to pass over extinct lines.
 */
#include "core/arvoreviva.h"

ArvoreViva::ArvoreViva(const Filogenia &t)
    : nos(t.porId()), pais(nos.size(), nenhum), listaFilhos(nos.size()), contagem(nos.size(), 0)
{
    indices.reserve(nos.size());
    for (std::size_t i = 0; i < nos.size(); ++i)
        indices.emplace(nos[i]->id, static_cast<int>(i));
    for (std::size_t i = 0; i < nos.size(); ++i) {
        // An ancestor missing from the map also gives nenhum, which makes the node a root.
        const int p = nos[i]->raiz() ? nenhum : indice(nos[i]->ancestral);
        pais[i] = p;
        if (p == nenhum)
            listaRaizes.push_back(static_cast<int>(i));
        else
            listaFilhos[static_cast<std::size_t>(p)].push_back(static_cast<int>(i));
    }
    // Children come after their parents, so one pass from the end sums each subtree.
    for (std::size_t i = nos.size(); i-- > 0;) {
        if (nos[i]->fim == Filogenia::Fim::Vivo)
            ++contagem[i];
        if (pais[i] != nenhum)
            contagem[static_cast<std::size_t>(pais[i])] += contagem[i];
    }
}

int ArvoreViva::indice(std::uint64_t id) const
{
    const auto it = indices.find(id);
    return it == indices.end() ? nenhum : it->second;
}

std::vector<int> ArvoreViva::ramos(int i) const
{
    std::vector<int> r;
    for (const int f : filhos(i)) {
        if (vivos(f) > 0)
            r.push_back(f);
    }
    return r;
}

int ArvoreViva::fimDoRamo(int i) const
{
    for (;;) {
        if (vivo(i))
            return i;
        int unico = nenhum;
        for (const int f : filhos(i)) {
            if (vivos(f) == 0)
                continue;
            // A second living child: the branch splits at i.
            if (unico != nenhum)
                return i;
            unico = f;
        }
        // Nothing lives below a dead i, so the extinct branch ends here.
        if (unico == nenhum)
            return i;
        i = unico;
    }
}
