#include "core/parentes.h"

#include "core/arvoreviva.h"
#include "core/mundo.h"

#include <unordered_map>

namespace Parentes {

namespace {

// Whether node j lies below node i: ids grow with creation and descendants come after their
// ancestors, so a walk up from j stops as soon as it passes i.
std::vector<char> abaixoDe(const ArvoreViva &a, int i)
{
    std::vector<char> abaixo(a.tamanho(), 0);
    for (std::size_t j = static_cast<std::size_t>(i) + 1; j < a.tamanho(); ++j) {
        const int p = a.pai(static_cast<int>(j));
        abaixo[j] = p != ArvoreViva::nenhum && (p == i || abaixo[static_cast<std::size_t>(p)]);
    }
    return abaixo;
}

bool maisVelho(const Biota &x, const Biota &y)
{
    return x.age > y.age;
}

}  // namespace

std::vector<std::uint64_t> descendentesVivos(const ArvoreViva &a, std::uint64_t id)
{
    std::vector<std::uint64_t> ids;
    const int i = a.indice(id);
    if (i == ArvoreViva::nenhum || a.vivos(i) <= (a.vivo(i) ? 1u : 0u))
        return ids;
    const std::vector<char> abaixo = abaixoDe(a, i);
    for (std::size_t j = static_cast<std::size_t>(i) + 1; j < a.tamanho(); ++j) {
        if (abaixo[j] && a.vivo(static_cast<int>(j)))
            ids.push_back(a.no(static_cast<int>(j)).id);
    }
    return ids;
}

Biota *maisVelhoDescendente(Mundo &w, const ArvoreViva &a, std::uint64_t id)
{
    const int i = a.indice(id);
    if (i == ArvoreViva::nenhum || a.vivos(i) <= (a.vivo(i) ? 1u : 0u))
        return nullptr;
    const std::vector<char> abaixo = abaixoDe(a, i);
    Biota *achado = nullptr;
    for (Biota &b : w.biots) {
        const int j = a.indice(b.id);
        if (j == ArvoreViva::nenhum || !abaixo[static_cast<std::size_t>(j)])
            continue;
        if (!achado || maisVelho(b, *achado))
            achado = &b;
    }
    return achado;
}

unsigned diferencas(const Filogenia::No &n, const Filogenia::No *p)
{
    if (!p)
        return 0;
    unsigned d = 0;
    if (n.headcolor[0] != p->headcolor[0] || n.headcolor[1] != p->headcolor[1] ||
        n.headcolor[2] != p->headcolor[2])
        d |= CorCabeca;
    if (n.headmass != p->headmass)
        d |= MassaCabeca;
    if (n.limbs != p->limbs)
        d |= Membros;
    if (n.reproductionthreshold != p->reproductionthreshold)
        d |= Limiar;
    // As the files write them: a float that is not bit for bit the parent's changed.
    const auto outro = [](float x, float y) { return !(x == y) && !(x != x && y != y); };
    if (outro(n.reproductionangle, p->reproductionangle))
        d |= AnguloReproducao;
    if (outro(n.energydistribution, p->energydistribution))
        d |= Distribuicao;
    if (outro(n.colisionturnangle, p->colisionturnangle))
        d |= AnguloColisao;
    return d;
}

bool familia(Mundo &w, const ArvoreViva &a, std::uint64_t id, Familia &f)
{
    f = Familia();
    const int i = a.indice(id);
    if (i == ArvoreViva::nenhum)
        return false;

    // Each creature's index in the chain, for the chain and for all below a link of it but
    // not below the next younger link: its latest common ancestor with the creature.
    std::vector<int> elo(a.tamanho(), -1);
    for (int k = i; k != ArvoreViva::nenhum; k = a.pai(k)) {
        elo[static_cast<std::size_t>(k)] = static_cast<int>(f.cadeia.size());
        Familia::Antepassado an;
        an.no = a.no(k);
        an.vivo = a.vivo(k);
        const int p = a.pai(k);
        an.diferentes = diferencas(an.no, p == ArvoreViva::nenhum ? nullptr : &a.no(p));
        f.cadeia.push_back(an);
    }
    for (std::size_t j = 0; j < a.tamanho(); ++j) {
        const int p = a.pai(static_cast<int>(j));
        if (elo[j] < 0 && p != ArvoreViva::nenhum)
            elo[j] = elo[static_cast<std::size_t>(p)];
    }

    f.descendentesVivos = a.vivos(i) - (a.vivo(i) ? 1u : 0u);
    f.filhos = a.no(i).offsprings;
    int melhorElo = -1;
    Biota *melhor = nullptr;
    for (Biota &b : w.biots) {
        const int j = a.indice(b.id);
        if (j == ArvoreViva::nenhum)
            continue;
        if (j == i) {
            // The tree keeps a living creature's count as it was at its last birth.
            f.filhos = b.offsprings;
            continue;
        }
        const int e = elo[static_cast<std::size_t>(j)];
        if (e < 0)
            continue;
        if (!melhor || e < melhorElo || (e == melhorElo && maisVelho(b, *melhor))) {
            melhor = &b;
            melhorElo = e;
        }
    }
    if (melhor) {
        f.temParente = true;
        f.parente = melhor->id;
        f.comum = f.cadeia[static_cast<std::size_t>(melhorElo)].no.id;
    }
    return true;
}

}  // namespace Parentes
