/*
 * Folds an ArvoreViva into the smaller tree that is drawn and lays its living creatures out on
 * rows. One pass in id order spreads clade colours downwards, drops extinct lines and merges
 * ancestors that do not branch; a second links the kept nodes, and dispor then gives the rows.
 * That order matters, since each step reads what the one before it stored.
 */
#include "core/arvoredobrada.h"

#include "core/arvoreviva.h"
#include "core/clades.h"

#include <algorithm>

ArvoreDobrada::ArvoreDobrada(const ArvoreViva &a, const Clades *clades, std::uint32_t agora)
    : presente(agora), primeiroNascimento(agora)
{
    const std::size_t n = a.tamanho();
    // The colour of the nearest founder at or above each node: parents come first.
    std::vector<int> cor(n, -1);
    if (clades) {
        for (const Clades::Clade &c : clades->lista()) {
            const int i = a.indice(c.fundador);
            if (i != ArvoreViva::nenhum)
                cor[static_cast<std::size_t>(i)] = c.cor;
        }
    }
    std::vector<int> dobrado(n, nenhum);  // each node's index here, or that of the one it folds into
    for (std::size_t i = 0; i < n; ++i) {
        const int ii = static_cast<int>(i);
        const int p = a.pai(ii);
        // A founder's own colour stays, so a clade nested in another overrides it for everything
        // below.
        if (p != ArvoreViva::nenhum && cor[i] < 0)
            cor[i] = cor[static_cast<std::size_t>(p)];
        // Nothing below is kept either, so the nenhum left in dobrado is never read as a parent.
        if (a.vivos(ii) == 0)
            continue;
        int partes = 0;
        for (const int f : a.filhos(ii))
            partes += a.vivos(f) > 0 ? 1 : 0;
        const int acima = p == ArvoreViva::nenhum ? nenhum : dobrado[static_cast<std::size_t>(p)];
        // With A above B above C, and B dead with C its only living branch, B takes A's index and
        // C then hangs at A. Roots are kept even when they do not branch.
        if (p != ArvoreViva::nenhum && !a.vivo(ii) && partes == 1) {
            dobrado[i] = acima;
            continue;
        }
        No no;
        const auto &f = a.no(ii);
        no.id = f.id;
        no.pai = acima;
        no.origem = f.origem;
        no.generation = f.generation;
        no.vivos = a.vivos(ii);
        no.vivo = a.vivo(ii);
        no.cor = cor[i];
        dobrado[i] = static_cast<int>(nos.size());
        indices.emplace(no.id, dobrado[i]);
        nos.push_back(no);
    }
    listaFilhos.resize(nos.size());
    for (std::size_t i = 0; i < nos.size(); ++i) {
        if (nos[i].pai == nenhum)
            listaRaizes.push_back(static_cast<int>(i));
        else
            listaFilhos[static_cast<std::size_t>(nos[i].pai)].push_back(static_cast<int>(i));
        primeiroNascimento = std::min(primeiroNascimento, nos[i].origem);
    }
    dispor();
}

// Rows in the order of a walk from the roots by id, a living creature's own tip before its
// children's; done without recursion, since a tree may nest as deep as its branchings.
void ArvoreDobrada::dispor()
{
    std::uint32_t proxima = 0;
    struct Passo {
        int no;
        std::size_t filho;
    };
    std::vector<Passo> pilha;
    for (const int r : listaRaizes) {
        pilha.push_back({r, 0});
        while (!pilha.empty()) {
            Passo &topo = pilha.back();
            No &no = nos[static_cast<std::size_t>(topo.no)];
            const std::vector<int> &fs = listaFilhos[static_cast<std::size_t>(topo.no)];
            // filho is 0 only on the first visit, as a leaf is popped in that same visit, so each
            // tip gets one row.
            if (topo.filho == 0 && no.vivo) {
                no.linha = proxima++;
                no.primeira = no.ultima = no.linha;
            }
            if (topo.filho < fs.size()) {
                const int f = fs[topo.filho++];
                // push_back may move the stack and invalidate topo, so filho advances before it
                // and topo is fetched again after.
                pilha.push_back({f, 0});
                continue;
            }
            if (!fs.empty()) {
                const No &primeiro = nos[static_cast<std::size_t>(fs.front())];
                const No &ultimo = nos[static_cast<std::size_t>(fs.back())];
                no.ultima = ultimo.linha;
                if (!no.vivo) {
                    no.primeira = primeiro.linha;
                    // Midpoint of the outer two children, whose rows are final by now: rows 0, 1
                    // and 5 give 2.5.
                    no.linha = (no.primeira + no.ultima) / 2.0;
                }
            }
            pilha.pop_back();
        }
    }
    totalLinhas = proxima;
}

int ArvoreDobrada::indice(std::uint64_t id) const
{
    const auto it = indices.find(id);
    return it == indices.end() ? nenhum : it->second;
}

std::vector<int> ArvoreDobrada::caminho(int i) const
{
    std::vector<int> c;
    for (; i != nenhum; i = nos[static_cast<std::size_t>(i)].pai)
        c.push_back(i);
    return c;
}
