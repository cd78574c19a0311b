/*
 * Brings the fills and the lit descendants up to date with the world, both drawing on one layout
 * of the living tree, made only when either needs it.
 */
#include "view/aparencia.h"

#include "core/arvoreviva.h"
#include "core/mundo.h"
#include "core/parentes.h"

void Aparencia::preparar(const Mundo &w)
{
    const std::uint64_t versao = w.filogenia.versao();
    const bool acender = ancestral && (versao != versaoAcesos || ancestral != ancestralAcesos);
    std::optional<ArvoreViva> arvore;
    if (acender || coloracao.cortaria(w, modo))
        arvore.emplace(w.filogenia);
    coloracao.preparar(w, modo, arvore ? &*arvore : nullptr);
    // Forgetting the ancestor with the list makes choosing the same one later count as a change.
    if (!ancestral) {
        listaAcesos.clear();
        ancestralAcesos.reset();
        versaoAcesos = 0;
    } else if (acender) {
        const std::vector<std::uint64_t> ids = Parentes::descendentesVivos(*arvore, *ancestral);
        listaAcesos = std::unordered_set<std::uint64_t>(ids.begin(), ids.end());
        ancestralAcesos = ancestral;
        versaoAcesos = versao;
    }
}
