#include "core/arvoreviva.h"
#include "core/medidasevolucao.h"
#include "core/mundo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

using Medidas = MedidasEvolucao::Medidas;

// A crowded seeded world, measured from its first creature when medir: many births and
// deaths in a few hundred ticks.
void montar(Mundo &w, unsigned semente, bool medir = true)
{
    w.width = 1600;
    w.height = 1200;
    w.grainenergy = 200;
    w.energyceil = 40000;
    w.mutationprobability = 50;
    w.evolucao.ativar(medir);
    std::srand(semente);
    w.criarPopulacao(80);
}

// The genes as a reader of the genome files would compare them: every field to the bit.
std::vector<std::uint32_t> genes(const Biota &b)
{
    std::vector<std::uint32_t> g;
    const auto real = [&g](float v) {
        std::uint32_t u = 0;
        std::memcpy(&u, &v, sizeof u);
        g.push_back(u);
    };
    g.push_back(static_cast<std::uint32_t>(b.segmentos.size()));
    for (const Segmento &s : b.segmentos) {
        real(s.arcangle);
        real(s.angle);
        real(s.forces[0]);
        real(s.forces[1]);
        for (int v : {s.length, s.mass, s.color[0], s.color[1], s.color[2]})
            g.push_back(static_cast<std::uint32_t>(v));
    }
    for (int v : {b.headmass, b.reproductionthreshold, b.headcolor[0], b.headcolor[1], b.headcolor[2]})
        g.push_back(static_cast<std::uint32_t>(v));
    real(b.energydistribution);
    real(b.reproductionangle);
    real(b.colisionturnangle);
    return g;
}

// The measures of the tree taken the plain way, from the world's own tree: every path between
// two living creatures walked, every leaf's way to its root, the tree with its lines without a
// split folded built out as nodes.
struct Referencia {
    std::uint32_t raizes = 0;
    std::uint64_t diversidade = 0;
    std::optional<double> distancia;
    std::optional<std::uint32_t> idade, profundidade, linhagens;
    std::uint64_t sackin = 0;
    double colless = 0.0;
};

Referencia referencia(const Mundo &w, std::uint32_t recuo)
{
    const ArvoreViva a(w.filogenia);
    const std::uint32_t agora = w.cicles;
    // A branch is named by the node it ends at; a living creature's own branch by -1 - node.
    const auto comprimento = [&](int ramo) -> std::uint64_t {
        if (ramo < 0)
            return agora - a.no(-1 - ramo).origem;
        return a.no(ramo).origem - a.no(a.pai(ramo)).origem;
    };
    const auto subida = [&](int x) {
        std::vector<int> r{-1 - x};
        for (int i = x; a.pai(i) != ArvoreViva::nenhum; i = a.pai(i))
            r.push_back(i);
        return r;
    };
    const auto raizDe = [&](int x) {
        while (a.pai(x) != ArvoreViva::nenhum)
            x = a.pai(x);
        return x;
    };
    std::vector<int> vivos;
    for (std::size_t i = 0; i < a.tamanho(); ++i) {
        if (a.vivo(static_cast<int>(i)))
            vivos.push_back(static_cast<int>(i));
    }
    Referencia r;
    r.raizes = static_cast<std::uint32_t>(a.raizes().size());
    std::set<int> uniao;
    double soma = 0.0;
    std::uint64_t pares = 0;
    for (std::size_t i = 0; i < vivos.size(); ++i) {
        for (std::size_t j = i + 1; j < vivos.size(); ++j) {
            if (raizDe(vivos[i]) != raizDe(vivos[j]))
                continue;
            const std::vector<int> si = subida(vivos[i]), sj = subida(vivos[j]);
            std::set<int> a1(si.begin(), si.end()), caminho;
            for (int e : sj) {
                if (!a1.erase(e))
                    caminho.insert(e);
            }
            caminho.insert(a1.begin(), a1.end());
            std::uint64_t d = 0;
            for (int e : caminho) {
                d += comprimento(e);
                uniao.insert(e);
            }
            soma += static_cast<double>(d);
            ++pares;
        }
    }
    for (int e : uniao)
        r.diversidade += comprimento(e);
    if (pares > 0)
        r.distancia = soma / static_cast<double>(pares);
    if (r.raizes == 1) {
        // The common ancestor: the latest node on every living creature's way up.
        std::map<int, int> vezes;
        for (int x : vivos) {
            for (int i = x; i != ArvoreViva::nenhum; i = a.pai(i))
                ++vezes[i];
        }
        int ancestral = -1;
        for (const auto &par : vezes) {
            if (par.second == static_cast<int>(vivos.size()))
                ancestral = std::max(ancestral, par.first);
        }
        r.idade = agora - a.no(ancestral).origem;
        r.profundidade = a.no(ancestral).generation;
    }
    if (agora >= recuo) {
        const std::uint32_t c = agora - recuo;
        std::set<int> cruzam;
        for (int x : vivos) {
            for (int e : subida(x)) {
                const std::uint32_t fim = e < 0 ? agora : a.no(e).origem;
                const std::uint32_t comeco = e < 0 ? a.no(-1 - e).origem : a.no(a.pai(e)).origem;
                if (comeco < c && c <= fim)
                    cruzam.insert(e);
            }
        }
        r.linhagens = static_cast<std::uint32_t>(cruzam.size());
    }

    // The folded tree: each node's children, a living ancestor's own leaf among them.
    struct Dobrado {
        std::vector<int> filhos;
    };
    std::vector<Dobrado> dobrados;
    std::function<int(int)> dobrar = [&](int i) -> int {
        std::vector<int> f;
        if (a.vivo(i) && !a.filhos(i).empty()) {
            f.push_back(static_cast<int>(dobrados.size()));
            dobrados.push_back({});
        }
        for (int c : a.filhos(i))
            f.push_back(dobrar(c));
        if (f.size() == 1 && !a.vivo(i))
            return f[0];
        dobrados.push_back({f});
        return static_cast<int>(dobrados.size()) - 1;
    };
    std::function<double(int)> tamanho = [&](int i) -> double {
        const std::size_t n = dobrados[static_cast<std::size_t>(i)].filhos.size();
        double t = n == 0 ? 1.0 : std::log(static_cast<double>(n) + std::exp(1.0));
        for (int c : dobrados[static_cast<std::size_t>(i)].filhos)
            t += tamanho(c);
        return t;
    };
    std::function<std::uint64_t(int, std::uint64_t)> folhas = [&](int i, std::uint64_t acima) {
        const auto &f = dobrados[static_cast<std::size_t>(i)].filhos;
        if (f.empty()) {
            r.sackin += acima;
            return std::uint64_t(1);
        }
        std::uint64_t n = 0;
        for (int c : f)
            n += folhas(c, acima + 1);
        std::vector<double> v;
        for (int c : f)
            v.push_back(tamanho(c));
        std::sort(v.begin(), v.end());
        const double m = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
        double d = 0.0;
        for (double x : v)
            d += std::fabs(x - m);
        r.colless += d / static_cast<double>(v.size());
        return n;
    };
    for (int raiz : a.raizes())
        folhas(dobrar(raiz), 0);
    return r;
}

}  // namespace

// A small tree worked by hand: root 0 at cycle 0, its children 1 (cycle 10) and 2 (cycle 20),
// 3 a child of 1 (cycle 30), 0 and 1 dead; 4 a child of 2 (cycle 60), of 2's genes.
TEST(MedidasEvolucao, SmallTreeByHand)
{
    Mundo w;
    w.evolucao.ativar(true);
    w.evolucao.definir({75, 2000, 2000});
    const auto de = [&w](std::uint64_t id) -> Biota & {
        for (Biota &b : w.biots) {
            if (b.id == id)
                return b;
        }
        throw std::runtime_error("no such creature");
    };
    const auto nascer = [&](std::uint64_t pai, std::uint32_t ciclo, int massa) {
        w.cicles = ciclo - 1;
        Biota f = de(pai);
        f.headmass = massa;
        f.generation = de(pai).generation + 1;
        w.nascer(f, de(pai));
    };
    Biota raiz;
    raiz.headmass = 10;
    w.insertBiota(raiz);
    nascer(0, 10, 11);
    nascer(0, 20, 12);
    nascer(1, 30, 13);
    w.cicles = 40;
    w.removeBiota(&de(0));
    w.cicles = 50;
    w.removeBiota(&de(1));
    w.cicles = 100;

    Medidas m = w.evolucao.medir(100);
    EXPECT_EQ(m.vivos, 2u);
    EXPECT_EQ(m.raizes, 1u);
    // 10 + 20 to 3 and its 70 cycles, 20 to 2 and its 80.
    EXPECT_EQ(m.diversidade, 200u);
    EXPECT_EQ(m.distancia, 200.0);
    EXPECT_EQ(m.idadeAncestral, 100u);
    EXPECT_EQ(m.profundidadeAncestral, 1u);
    // At cycle 25: the branch from 1 to 3, and 2's own.
    EXPECT_EQ(m.linhagens, 2u);
    EXPECT_EQ(m.sackin, 2u);
    EXPECT_EQ(m.colless, 0.0);
    EXPECT_EQ(m.genotipos, 2u);
    EXPECT_EQ(m.shannon, std::log(2.0));
    EXPECT_EQ(m.equitabilidade, 1.0);

    nascer(2, 60, 12);
    w.cicles = 100;
    m = w.evolucao.medir(100);
    EXPECT_EQ(m.vivos, 3u);
    EXPECT_EQ(m.diversidade, 280u);
    // 3 to 2: 200; 2 to 4: 80 + 40 + 40; 3 to 4: 70 + 20 + 10 + 20 + 40 + 40.
    EXPECT_EQ(m.distancia, 560.0 / 3.0);
    EXPECT_EQ(m.idadeAncestral, 100u);
    // 0 holds 3 leaves below it, 2 holds its own and 4's.
    EXPECT_EQ(m.sackin, 5u);
    // At 2 the sizes 1 and 1; at 0 the sizes 1 (3's line) and ln(2 + e) + 2 (2 and its two
    // leaves): their deviation from the median is half their difference.
    EXPECT_DOUBLE_EQ(m.colless, (std::log(2.0 + std::exp(1.0)) + 1.0) / 2.0);
    EXPECT_EQ(m.genotipos, 2u);
    EXPECT_DOUBLE_EQ(*m.shannon, std::log(3.0) - 2.0 * std::log(2.0) / 3.0);

    // A second root makes a forest: no common ancestor, the distance over the pairs of a tree.
    Biota outra;
    outra.headmass = 20;
    w.insertBiota(outra);
    m = w.evolucao.medir(100);
    EXPECT_EQ(m.raizes, 2u);
    EXPECT_EQ(m.diversidade, 280u);
    EXPECT_EQ(m.distancia, 560.0 / 3.0);
    EXPECT_FALSE(m.idadeAncestral);
    EXPECT_FALSE(m.profundidadeAncestral);
}

// A lone creature: no pair, no branch joining anything, itself its common ancestor.
TEST(MedidasEvolucao, LoneCreatureAndEmptyWorld)
{
    Mundo w;
    w.evolucao.ativar(true);
    w.insertBiota(Biota());
    w.cicles = 1500;
    Medidas m = w.evolucao.medir(1500);
    EXPECT_EQ(m.diversidade, 0u);
    EXPECT_FALSE(m.distancia);
    EXPECT_EQ(m.idadeAncestral, 1500u);
    EXPECT_EQ(m.linhagens, 1u);
    EXPECT_EQ(m.sackin, 0u);
    EXPECT_EQ(m.shannon, 0.0);
    EXPECT_FALSE(m.equitabilidade);

    w.removeBiota(&w.biots.front());
    m = w.evolucao.medir(1500);
    EXPECT_EQ(m.vivos, 0u);
    EXPECT_EQ(m.raizes, 0u);
    EXPECT_FALSE(m.idadeAncestral);
    EXPECT_EQ(m.linhagens, 0u);
    EXPECT_EQ(m.genotipos, 0u);
    EXPECT_FALSE(m.shannon);
    EXPECT_FALSE(m.atividadeMedia);
    EXPECT_FALSE(m.ecologia);
    // Before the first recuo cycles there is no cycle to count lineages at.
    EXPECT_FALSE(w.evolucao.medir(999).linhagens);
}

// Activity in creature-cycles, the persistence filter, change and novelty, along a script of
// entries and removals: genotype A twice from cycles 0 and 10, B once from 10.
TEST(MedidasEvolucao, ActivityPersistenceChangeNovelty)
{
    Mundo w;
    w.evolucao.ativar(true);
    w.evolucao.definir({1000, 50, 30});
    Biota a, b;
    a.headmass = 1;
    b.headmass = 2;
    const auto remover = [&w](int massa, std::uint32_t ciclo) {
        w.cicles = ciclo;
        for (Biota &x : w.biots) {
            if (x.headmass == massa) {
                w.removeBiota(&x);
                return;
            }
        }
    };
    w.insertBiota(a);
    Medidas m = w.evolucao.amostrar(0);
    EXPECT_EQ(m.atividadeAcumulada, 0u);
    w.cicles = 10;
    w.insertBiota(a);
    w.insertBiota(b);
    m = w.evolucao.amostrar(20);
    EXPECT_EQ(m.atividadeAcumulada, 40u);  // A: 20 + 10, B: 10
    EXPECT_EQ(m.atividadeMedia, 20.0);
    EXPECT_EQ(m.atividadeNova, 0u);
    EXPECT_EQ(m.persistentes, 0u);

    m = w.evolucao.amostrar(30);
    EXPECT_EQ(m.atividadeAcumulada, 70u);
    EXPECT_EQ(m.atividadeNova, 1u);  // A reached 50
    EXPECT_EQ(m.persistentes, 1u);   // A, present since 0
    EXPECT_EQ(m.mudanca, 1u);
    EXPECT_EQ(m.novidade, 1u);
    EXPECT_EQ(m.ecologia, 0.0);
    EXPECT_EQ(m.complexidade, 0u);
    // The same cycle again repeats the sample.
    const Medidas outra = w.evolucao.amostrar(30);
    EXPECT_EQ(outra.atividadeNova, 1u);
    EXPECT_EQ(outra.mudanca, 1u);
    EXPECT_EQ(outra.novidade, 1u);

    // B dies out unremembered; A dies out and comes back: what it passed is remembered, its
    // activity and its presence start again.
    remover(2, 35);
    remover(1, 36);
    remover(1, 36);
    EXPECT_EQ(w.evolucao.genotiposArquivados(), 1u);
    w.cicles = 37;
    w.insertBiota(a);
    EXPECT_EQ(w.evolucao.genotiposArquivados(), 0u);
    m = w.evolucao.amostrar(60);
    EXPECT_EQ(m.atividadeAcumulada, 23u);
    EXPECT_EQ(m.atividadeNova, 0u);
    EXPECT_EQ(m.persistentes, 0u);
    m = w.evolucao.amostrar(80);
    EXPECT_EQ(m.persistentes, 1u);
    EXPECT_EQ(m.novidade, 0u);  // persistent before
    EXPECT_EQ(m.mudanca, 1u);   // not at the sample before
    m = w.evolucao.amostrar(90);
    EXPECT_EQ(m.atividadeNova, 1u);  // 53 creature-cycles since it came back
    EXPECT_EQ(m.mudanca, 0u);
    EXPECT_EQ(m.novidade, 0u);
}

// Seeded crowded runs, measured at several cycles, against the plain computation from the
// world's own tree and creatures.
TEST(MedidasEvolucao, SeededRunsMatchThePlainWay)
{
    for (unsigned semente : {1u, 2u, 3u, 4u}) {
        Mundo w;
        montar(w, semente);
        w.evolucao.definir({150, 2000, 2000});
        std::size_t forestas = 0, arvores = 0;
        for (int t = 1; t <= 600; ++t) {
            w.tick();
            if (t % 100 != 0)
                continue;
            const Medidas m = w.evolucao.medir(w.cicles);
            const Referencia r = referencia(w, 150);
            SCOPED_TRACE("seed " + std::to_string(semente) + ", cycle " + std::to_string(t));
            ASSERT_EQ(m.vivos, w.biotcount);
            EXPECT_EQ(m.raizes, r.raizes);
            EXPECT_EQ(m.diversidade, r.diversidade);
            ASSERT_EQ(bool(m.distancia), bool(r.distancia));
            if (m.distancia) {
                EXPECT_NEAR(*m.distancia, *r.distancia, 1e-9 * *r.distancia);
            }
            EXPECT_EQ(m.idadeAncestral, r.idade);
            EXPECT_EQ(m.profundidadeAncestral, r.profundidade);
            EXPECT_EQ(m.linhagens, r.linhagens);
            EXPECT_EQ(m.sackin, r.sackin);
            EXPECT_NEAR(m.colless, r.colless, 1e-9 * (1.0 + r.colless));
            (m.raizes > 1 ? forestas : arvores) += 1;

            std::map<std::vector<std::uint32_t>, std::uint32_t> grupos;
            for (const Biota &b : w.biots)
                ++grupos[genes(b)];
            EXPECT_EQ(m.genotipos, grupos.size());
            double h = 0.0;
            for (const auto &g : grupos) {
                const double p = static_cast<double>(g.second) / w.biotcount;
                h -= p * std::log(p);
            }
            ASSERT_TRUE(m.shannon);
            EXPECT_NEAR(*m.shannon, h, 1e-12);
        }
        EXPECT_GT(w.borns, 300u);
        EXPECT_GT(forestas + arvores, 0u);
    }
}

// Activity and persistence kept up at births and deaths equal the plain count, tick by tick, of
// the creatures each genotype had at the start of each tick and how long it has been present.
TEST(MedidasEvolucao, ActivityIsTheCreatureCyclesOfEachGenotype)
{
    Mundo w;
    montar(w, 11);
    w.evolucao.definir({1000, 400, 150});
    struct Plano {
        std::uint64_t atividade = 0;
        std::uint32_t desde = 0;
        bool ativo = false;
        bool jaPersistente = false;
        bool persistenteAntes = false;
    };
    std::map<std::vector<std::uint32_t>, Plano> planos;
    std::set<std::vector<std::uint32_t>> persistentesAntes, alguma;
    for (const Biota &b : w.biots)
        planos[genes(b)];
    std::uint32_t novos = 0;
    for (int t = 1; t <= 800; ++t) {
        std::map<std::vector<std::uint32_t>, std::uint32_t> antes;
        for (const Biota &b : w.biots)
            ++antes[genes(b)];
        w.tick();
        std::map<std::vector<std::uint32_t>, std::uint32_t> depois;
        for (const Biota &b : w.biots)
            ++depois[genes(b)];
        for (auto it = planos.begin(); it != planos.end();) {
            const auto d = depois.find(it->first);
            const auto a = antes.find(it->first);
            if (a != antes.end())
                it->second.atividade += a->second;
            if (!it->second.ativo && it->second.atividade >= 400) {
                it->second.ativo = true;
                ++novos;
            }
            if (d == depois.end())
                it = planos.erase(it);
            else
                ++it;
        }
        for (const auto &d : depois) {
            if (!planos.count(d.first))
                planos[d.first].desde = w.cicles;
        }
        if (t % 50 != 0)
            continue;
        const Medidas m = w.evolucao.amostrar(w.cicles);
        SCOPED_TRACE("cycle " + std::to_string(t));
        std::uint64_t acumulada = 0;
        std::uint32_t persistentes = 0, mudanca = 0, novidade = 0;
        std::set<std::vector<std::uint32_t>> agora;
        for (const auto &p : planos) {
            acumulada += p.second.atividade;
            if (w.cicles - p.second.desde >= 150) {
                ++persistentes;
                agora.insert(p.first);
                mudanca += !persistentesAntes.count(p.first);
                novidade += !alguma.count(p.first);
            }
        }
        EXPECT_EQ(m.atividadeAcumulada, acumulada);
        EXPECT_EQ(m.atividadeNova, novos);
        EXPECT_EQ(m.persistentes, persistentes);
        EXPECT_EQ(m.mudanca, mudanca);
        EXPECT_EQ(m.novidade, novidade);
        persistentesAntes = agora;
        alguma.insert(agora.begin(), agora.end());
        novos = 0;
    }
    EXPECT_GT(w.borns, 300u);
    EXPECT_GT(w.evolucao.genotiposArquivados(), 0u);
}

// A world rebuilt from its tree, creatures and the history kept measures on as the unbroken one.
TEST(MedidasEvolucao, RebuiltFromItsStateGoesOnTheSame)
{
    std::vector<Medidas> unico, partido;
    for (bool partir : {false, true}) {
        Mundo w;
        montar(w, 5);
        w.evolucao.definir({200, 300, 100});
        for (int t = 1; t <= 700; ++t) {
            w.tick();
            if (t % 50 == 0)
                (partir ? partido : unico).push_back(w.evolucao.amostrar(w.cicles));
            if (partir && t == 325) {
                const MedidasEvolucao::Estado e = w.evolucao.estado();
                MedidasEvolucao outra;
                outra.ativar(true);
                ASSERT_TRUE(outra.reconstruir(w.filogenia, w.biots, w.cicles, &e));
                w.evolucao = outra;
            }
        }
    }
    ASSERT_EQ(unico.size(), partido.size());
    for (std::size_t i = 0; i < unico.size(); ++i) {
        SCOPED_TRACE("sample " + std::to_string(i));
        const Medidas &a = unico[i], &b = partido[i];
        EXPECT_EQ(std::memcmp(&a.colless, &b.colless, sizeof a.colless), 0);
        EXPECT_EQ(a.diversidade, b.diversidade);
        EXPECT_EQ(a.atividadeAcumulada, b.atividadeAcumulada);
        EXPECT_EQ(a.atividadeNova, b.atividadeNova);
        EXPECT_EQ(a.mudanca, b.mudanca);
        EXPECT_EQ(a.novidade, b.novidade);
        EXPECT_EQ(a.persistentes, b.persistentes);
        EXPECT_EQ(a.shannon, b.shannon);
        EXPECT_EQ(a.ecologia, b.ecologia);
    }
}

// The measures draw nothing: the same seed gives the same world with them or without.
TEST(MedidasEvolucao, OnOrOffSameWorld)
{
    Mundo com, sem;
    for (Mundo *w : {&com, &sem}) {
        montar(*w, 7, w == &com);
        for (int t = 0; t < 400; ++t) {
            w->tick();
            if (t % 10 == 0)
                w->evolucao.amostrar(w->cicles);
        }
    }
    ASSERT_EQ(com.biotcount, sem.biotcount);
    auto b = sem.biots.begin();
    for (const Biota &a : com.biots) {
        ASSERT_EQ(a.id, b->id);
        EXPECT_EQ(std::memcmp(&a.position, &b->position, sizeof a.position), 0);
        EXPECT_EQ(std::memcmp(&a.energy, &b->energy, sizeof a.energy), 0);
        ++b;
    }
    EXPECT_EQ(sem.evolucao.nosArvore(), 0u);
}
