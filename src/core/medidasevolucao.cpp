#include "core/medidasevolucao.h"

#include "core/filogenia.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

std::uint32_t bits(float v)
{
    std::uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Every gene of b as 32-bit words, reals as their patterns: two creatures have the same words
// exactly when their genes are identical to the bit.
void genesDe(const Biota &b, std::vector<std::uint32_t> &p)
{
    p.clear();
    for (int c : b.headcolor)
        p.push_back(static_cast<std::uint32_t>(c));
    p.push_back(static_cast<std::uint32_t>(b.headmass));
    p.push_back(static_cast<std::uint32_t>(b.reproductionthreshold));
    p.push_back(bits(b.energydistribution));
    p.push_back(bits(b.reproductionangle));
    p.push_back(bits(b.colisionturnangle));
    p.push_back(b.numsegmentos());
    for (const Segmento &s : b.segmentos) {
        p.push_back(bits(s.arcangle));
        p.push_back(static_cast<std::uint32_t>(s.length));
        p.push_back(static_cast<std::uint32_t>(s.mass));
        p.push_back(bits(s.angle));
        for (int c : s.color)
            p.push_back(static_cast<std::uint32_t>(c));
        p.push_back(bits(s.forces[0]));
        p.push_back(bits(s.forces[1]));
    }
}

std::uint64_t misturar(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

// Two independent 64-bit hashes of the words. The first finds a living genotype, whose genes
// are then compared; the pair keeps a genotype that has died out, whose genes are let go.
void chavesDe(const std::vector<std::uint32_t> &p, std::uint64_t c[2])
{
    std::uint64_t a = 0x9e3779b97f4a7c15ull ^ p.size();
    std::uint64_t b = 0xd1b54a32d192ed03ull + p.size();
    for (std::uint32_t w : p) {
        a = misturar(a ^ w);
        b = misturar((b + w) * 0xff51afd7ed558ccdull + 0x2545f4914f6cdd1dull);
    }
    c[0] = a;
    c[1] = b;
}

// The f of the Colless-like index, ln(n + e), for a node of n children; 1 for a leaf.
double tamanhoDoGrau(std::uint32_t grau)
{
    static const std::array<double, 64> tabela = [] {
        std::array<double, 64> t{};
        t[0] = 1.0;
        for (std::size_t n = 1; n < t.size(); ++n)
            t[n] = std::log(static_cast<double>(n) + 2.718281828459045);
        return t;
    }();
    return grau < tabela.size() ? tabela[grau]
                                : std::log(static_cast<double>(grau) + 2.718281828459045);
}

// The mean deviation from the median of the values, which it sorts.
double desvioDaMediana(double *x, std::size_t n)
{
    std::sort(x, x + n);
    const double mediana = n % 2 == 1 ? x[n / 2] : (x[n / 2 - 1] + x[n / 2]) / 2.0;
    double s = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        s += std::fabs(x[i] - mediana);
    return s / static_cast<double>(n);
}

// Shannon's H of the shares these counts make, which it sorts so that the sum does not depend
// on the order they came in.
double shannon(std::vector<std::uint32_t> &c)
{
    std::sort(c.begin(), c.end());
    std::uint64_t total = 0;
    double s = 0.0;
    for (std::uint32_t n : c) {
        total += n;
        s += static_cast<double>(n) * std::log(static_cast<double>(n));
    }
    const double t = static_cast<double>(total);
    return std::log(t) - s / t;
}

constexpr std::int64_t atividadeMaxima = std::int64_t(1) << 62;

}  // namespace

void MedidasEvolucao::ativar(bool sim)
{
    ligada = sim;
    limpar();
}

void MedidasEvolucao::limpar()
{
    nos.clear();
    presentes = 0;
    vivos = 0;
    genotipos.clear();
    livres.clear();
    porChave.clear();
    arquivo.clear();
    somaBases = 0;
    novosDesde = 0;
    amostrada = false;
    ultimaAmostra = 0;
    ultimoIntervalo = Intervalo();
}

int MedidasEvolucao::procurar(std::uint64_t id) const
{
    const auto it = std::lower_bound(nos.begin(), nos.end(), id,
                                     [](const No &n, std::uint64_t v) { return n.id < v; });
    if (it == nos.end() || it->id != id || it->situacao == Situacao::Fora)
        return -1;
    return static_cast<int>(it - nos.begin());
}

void MedidasEvolucao::acrescentar(const Biota &b, const Biota *pai, std::uint32_t ciclo)
{
    // Identities grow with creation, so a new one goes at the end; one that does not is put in
    // its place, the later nodes' parents moved along, unless it is already there.
    const bool noFim = nos.empty() || nos.back().id < b.id;
    if (!noFim && procurar(b.id) >= 0)
        return;
    No n;
    n.id = b.id;
    n.origem = ciclo;
    n.geracao = b.generation;
    // A parent the tree does not hold leaves a root, as in the world's tree.
    if (pai) {
        const int p = procurar(pai->id);
        if (p >= 0 && nos[static_cast<std::size_t>(p)].id < b.id) {
            n.pai = p;
            ++nos[static_cast<std::size_t>(p)].filhos;
        }
    }
    n.genotipo = chegar(b, ciclo);
    ++presentes;
    ++vivos;
    if (noFim) {
        nos.push_back(n);
        return;
    }
    const auto lugar = std::lower_bound(nos.begin(), nos.end(), n.id,
                                        [](const No &x, std::uint64_t v) { return x.id < v; });
    const auto k = static_cast<std::int32_t>(lugar - nos.begin());
    nos.insert(lugar, n);
    for (No &x : nos) {
        if (x.pai >= k)
            ++x.pai;
    }
}

void MedidasEvolucao::encerrar(const Biota &b, std::uint32_t ciclo)
{
    const int i = procurar(b.id);
    if (i < 0 || nos[static_cast<std::size_t>(i)].situacao != Situacao::Vivo)
        return;
    No &n = nos[static_cast<std::size_t>(i)];
    sair(n.genotipo, ciclo);
    n.situacao = Situacao::Ancestral;
    --vivos;
    podar(i);
    if (nos.size() > 64 && nos.size() - presentes > presentes)
        compactar();
}

void MedidasEvolucao::podar(int i)
{
    while (i >= 0) {
        No &n = nos[static_cast<std::size_t>(i)];
        if (n.situacao != Situacao::Ancestral || n.filhos > 0)
            return;
        n.situacao = Situacao::Fora;
        --presentes;
        i = n.pai;
        if (i >= 0)
            --nos[static_cast<std::size_t>(i)].filhos;
    }
}

void MedidasEvolucao::compactar()
{
    // Parents come before their children, so each one's new place is known when a child needs it.
    std::vector<std::int32_t> &novo = raiz;
    novo.assign(nos.size(), -1);
    std::size_t k = 0;
    for (std::size_t i = 0; i < nos.size(); ++i) {
        if (nos[i].situacao == Situacao::Fora)
            continue;
        No n = nos[i];
        if (n.pai >= 0)
            n.pai = novo[static_cast<std::size_t>(n.pai)];
        novo[i] = static_cast<std::int32_t>(k);
        nos[k++] = n;
    }
    nos.resize(k);
}

void MedidasEvolucao::verAtividade(Genotipo &g, std::uint32_t ciclo)
{
    const std::int64_t a = g.base + static_cast<std::int64_t>(g.quantos) * ciclo;
    if (!g.ativo && a >= 0 && static_cast<std::uint64_t>(a) >= lim.atividade) {
        g.ativo = true;
        ++novosDesde;
    }
}

std::uint32_t MedidasEvolucao::chegar(const Biota &b, std::uint32_t ciclo)
{
    genesDe(b, palavras);
    std::uint64_t c[2];
    chavesDe(palavras, c);
    const auto it = porChave.find(c[0]);
    std::int32_t g = it == porChave.end() ? -1 : static_cast<std::int32_t>(it->second);
    while (g >= 0 && genotipos[static_cast<std::size_t>(g)].genes != palavras)
        g = genotipos[static_cast<std::size_t>(g)].proximo;
    if (g >= 0) {
        Genotipo &x = genotipos[static_cast<std::size_t>(g)];
        verAtividade(x, ciclo);
        x.base -= ciclo;
        somaBases -= ciclo;
        ++x.quantos;
        return static_cast<std::uint32_t>(g);
    }

    std::uint32_t novo = 0;
    if (!livres.empty()) {
        novo = livres.back();
        livres.pop_back();
    } else {
        novo = static_cast<std::uint32_t>(genotipos.size());
        genotipos.emplace_back();
    }
    Genotipo &x = genotipos[novo];
    x.genes = palavras;
    x.chave[0] = c[0];
    x.chave[1] = c[1];
    x.base = -static_cast<std::int64_t>(ciclo);
    x.quantos = 1;
    x.desde = ciclo;
    x.membros = b.numsegmentos();
    x.ativo = false;
    x.jaPersistente = false;
    x.ultimaPersistente = 0;
    x.proximo = it == porChave.end() ? -1 : static_cast<std::int32_t>(it->second);
    porChave[c[0]] = novo;
    somaBases -= ciclo;
    // Back after dying out: what it passed before is remembered, its activity starts again.
    const auto a = arquivo.find(Chave{c[0], c[1]});
    if (a != arquivo.end()) {
        x.jaPersistente = true;
        x.ultimaPersistente = a->second;
        arquivo.erase(a);
    }
    verAtividade(x, ciclo);
    return novo;
}

void MedidasEvolucao::sair(std::uint32_t g, std::uint32_t ciclo)
{
    Genotipo &x = genotipos[g];
    verAtividade(x, ciclo);
    x.base += ciclo;
    somaBases += ciclo;
    if (--x.quantos > 0)
        return;
    somaBases -= x.base;
    if (x.jaPersistente)
        arquivo[Chave{x.chave[0], x.chave[1]}] = x.ultimaPersistente;
    const auto it = porChave.find(x.chave[0]);
    if (it->second == g) {
        if (x.proximo < 0)
            porChave.erase(it);
        else
            it->second = static_cast<std::uint32_t>(x.proximo);
    } else {
        std::int32_t p = static_cast<std::int32_t>(it->second);
        while (genotipos[static_cast<std::size_t>(p)].proximo != static_cast<std::int32_t>(g))
            p = genotipos[static_cast<std::size_t>(p)].proximo;
        genotipos[static_cast<std::size_t>(p)].proximo = x.proximo;
    }
    x.genes.clear();
    x.proximo = -1;
    livres.push_back(g);
}

void MedidasEvolucao::medirArvore(std::uint32_t agora, Medidas &m) const
{
    const std::size_t n = nos.size();
    contagem.assign(n, 0);
    soma.assign(n, 0.0);
    quadrados.assign(n, 0);
    inicio.resize(n);
    preenchido.assign(n, 0);
    // Each node's slots hold its children's sizes and, when it is alive, its own leaf's.
    std::uint32_t total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        inicio[i] = total;
        if (nos[i].situacao != Situacao::Fora)
            total += nos[i].filhos + (nos[i].situacao == Situacao::Vivo ? 1u : 0u);
    }
    valores.resize(total);

    const bool comLinhagens = agora >= lim.recuo;
    const std::uint32_t corte = agora - (comLinhagens ? lim.recuo : 0u);
    std::uint64_t diversidade = 0, linhagens = 0, sackin = 0;
    unsigned __int128 somaPares = 0, pares = 0;
    double colless = 0.0;
    // Children come after their parents: from the end, every subtree is complete when its root
    // is reached. A branch from a to b crosses the cycle c when a < c <= b.
    for (std::size_t i = n; i-- > 0;) {
        const No &x = nos[i];
        if (x.situacao == Situacao::Fora)
            continue;
        const bool vivo = x.situacao == Situacao::Vivo;
        std::uint32_t k = contagem[i];
        if (vivo) {
            const std::uint32_t ponta = agora - x.origem;
            ++k;
            diversidade += ponta;
            quadrados[i] += ponta;
            linhagens += comLinhagens && x.origem < corte && corte <= agora;
        }
        contagem[i] = k;
        // Its size in the tree where a line without a split is one branch: a leaf, a node
        // folded into its only branch, or a node of two children or more.
        double tamanho = 0.0;
        if (vivo && x.filhos == 0) {
            tamanho = tamanhoDoGrau(0);
        } else if (!vivo && x.filhos == 1) {
            tamanho = soma[i];
        } else {
            const std::uint32_t grau = x.filhos + (vivo ? 1u : 0u);
            double *v = valores.data() + inicio[i];
            if (vivo)
                v[preenchido[i]++] = tamanhoDoGrau(0);
            tamanho = tamanhoDoGrau(grau) + soma[i] + (vivo ? tamanhoDoGrau(0) : 0.0);
            sackin += k;
            colless += desvioDaMediana(v, grau);
        }
        if (x.pai >= 0) {
            const auto p = static_cast<std::size_t>(x.pai);
            const std::uint64_t ramo = x.origem - nos[p].origem;
            diversidade += ramo;
            contagem[p] += k;
            soma[p] += tamanho;
            quadrados[p] += quadrados[i] + static_cast<unsigned __int128>(ramo) * k * k;
            valores[inicio[p] + preenchido[p]++] = tamanho;
            linhagens += comLinhagens && nos[p].origem < corte && corte <= x.origem;
        } else {
            // Over the branches e of a tree of N living, the path lengths of its pairs add up
            // to the sum of L(e) k(e) (N - k(e)), and the sum of L(e) k(e) is N times the
            // distance from its root to the present.
            const unsigned __int128 vivosDaArvore = k;
            somaPares += vivosDaArvore * vivosDaArvore * (agora - x.origem) - quadrados[i];
            pares += vivosDaArvore * (vivosDaArvore - 1) / 2;
            ++m.raizes;
        }
    }

    // What joins no pair is not part of the smallest tree that joins the living: the line from
    // each root down to its living's common ancestor, and a lone creature's own branch.
    std::uint64_t haste = 0;
    std::int32_t ancestral = -1;
    raiz.assign(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        const No &x = nos[i];
        if (x.situacao == Situacao::Fora)
            continue;
        const std::int32_t r =
            x.pai < 0 ? static_cast<std::int32_t>(i) : raiz[static_cast<std::size_t>(x.pai)];
        raiz[i] = r;
        const std::uint32_t daArvore = contagem[static_cast<std::size_t>(r)];
        if (contagem[i] != daArvore)
            continue;
        if (x.pai >= 0)
            haste += x.origem - nos[static_cast<std::size_t>(x.pai)].origem;
        if (daArvore == 1 && x.situacao == Situacao::Vivo)
            haste += agora - x.origem;
        ancestral = static_cast<std::int32_t>(i);
    }

    m.diversidade = diversidade - haste;
    if (pares > 0)
        m.distancia = static_cast<double>(somaPares) / static_cast<double>(pares);
    if (m.raizes == 1 && ancestral >= 0) {
        const No &a = nos[static_cast<std::size_t>(ancestral)];
        m.idadeAncestral = agora - a.origem;
        m.profundidadeAncestral = a.geracao;
    }
    if (comLinhagens)
        m.linhagens = static_cast<std::uint32_t>(linhagens);
    m.sackin = sackin;
    m.colless = colless;
}

MedidasEvolucao::Intervalo MedidasEvolucao::medirGenotipos(std::uint32_t agora, Medidas &m) const
{
    Intervalo iv;
    iv.novos = novosDesde;
    tamanhos.clear();
    tamanhosPersistentes.clear();
    std::uint32_t complexidade = 0;
    for (const Genotipo &g : genotipos) {
        if (g.quantos == 0)
            continue;
        tamanhos.push_back(g.quantos);
        const std::int64_t a = g.base + static_cast<std::int64_t>(g.quantos) * agora;
        iv.novos += !g.ativo && a >= 0 && static_cast<std::uint64_t>(a) >= lim.atividade;
        if (agora < g.desde || agora - g.desde < lim.persistencia)
            continue;
        tamanhosPersistentes.push_back(g.quantos);
        complexidade = std::max(complexidade, g.membros);
        iv.novidade += !g.jaPersistente;
        iv.mudanca += !(g.jaPersistente && amostrada && g.ultimaPersistente == ultimaAmostra);
    }
    m.genotipos = static_cast<std::uint32_t>(tamanhos.size());
    if (!tamanhos.empty()) {
        const double h = shannon(tamanhos);
        m.shannon = h;
        if (tamanhos.size() > 1)
            m.equitabilidade = h / std::log(static_cast<double>(tamanhos.size()));
        const std::int64_t acumulada = somaBases + static_cast<std::int64_t>(vivos) * agora;
        m.atividadeAcumulada = acumulada > 0 ? static_cast<std::uint64_t>(acumulada) : 0;
        m.atividadeMedia =
            static_cast<double>(m.atividadeAcumulada) / static_cast<double>(tamanhos.size());
    }
    m.persistentes = static_cast<std::uint32_t>(tamanhosPersistentes.size());
    if (!tamanhosPersistentes.empty()) {
        m.ecologia = shannon(tamanhosPersistentes);
        m.complexidade = complexidade;
    }
    return iv;
}

MedidasEvolucao::Medidas MedidasEvolucao::medir(std::uint32_t agora) const
{
    Medidas m;
    m.ciclo = agora;
    m.vivos = vivos;
    medirArvore(agora, m);
    Intervalo iv = medirGenotipos(agora, m);
    if (amostrada && agora == ultimaAmostra)
        iv = ultimoIntervalo;
    m.atividadeNova = iv.novos;
    m.mudanca = iv.mudanca;
    m.novidade = iv.novidade;
    return m;
}

MedidasEvolucao::Medidas MedidasEvolucao::amostrar(std::uint32_t agora)
{
    const Medidas m = medir(agora);
    if (amostrada && agora == ultimaAmostra)
        return m;
    for (Genotipo &g : genotipos) {
        if (g.quantos == 0)
            continue;
        const std::int64_t a = g.base + static_cast<std::int64_t>(g.quantos) * agora;
        if (a >= 0 && static_cast<std::uint64_t>(a) >= lim.atividade)
            g.ativo = true;
        if (agora >= g.desde && agora - g.desde >= lim.persistencia) {
            g.jaPersistente = true;
            g.ultimaPersistente = agora;
        }
    }
    novosDesde = 0;
    amostrada = true;
    ultimaAmostra = agora;
    ultimoIntervalo = {m.atividadeNova, m.mudanca, m.novidade};
    return m;
}

MedidasEvolucao::Estado MedidasEvolucao::estado() const
{
    Estado e;
    e.limiares = lim;
    e.amostrada = amostrada;
    e.ultimaAmostra = ultimaAmostra;
    e.novos = ultimoIntervalo.novos;
    e.mudanca = ultimoIntervalo.mudanca;
    e.novidade = ultimoIntervalo.novidade;
    e.novosDesde = novosDesde;
    // In id order, the first creature met of each genotype is the one of the smallest id.
    std::vector<bool> visto(genotipos.size(), false);
    for (const No &n : nos) {
        if (n.situacao != Situacao::Vivo || visto[n.genotipo])
            continue;
        visto[n.genotipo] = true;
        const Genotipo &g = genotipos[n.genotipo];
        Registro r;
        r.representante = n.id;
        r.base = g.base;
        r.desde = g.desde;
        r.ultimaPersistente = g.ultimaPersistente;
        r.ativo = g.ativo;
        r.jaPersistente = g.jaPersistente;
        e.vivos.push_back(r);
    }
    for (const auto &par : arquivo) {
        Arquivado a;
        a.chave[0] = par.first.a;
        a.chave[1] = par.first.b;
        a.ultimaPersistente = par.second;
        e.arquivados.push_back(a);
    }
    std::sort(e.arquivados.begin(), e.arquivados.end(), [](const Arquivado &x, const Arquivado &y) {
        return x.chave[0] != y.chave[0] ? x.chave[0] < y.chave[0] : x.chave[1] < y.chave[1];
    });
    return e;
}

bool MedidasEvolucao::reconstruir(const Filogenia &t, const ListaBiotas &biotas,
                                  std::uint32_t agora, const Estado *e)
{
    limpar();
    if (e)
        lim = e->limiares;
    for (const Filogenia::No *f : t.porId()) {
        No n;
        n.id = f->id;
        n.origem = f->origem;
        n.geracao = f->generation;
        n.situacao = f->fim == Filogenia::Fim::Vivo ? Situacao::Vivo : Situacao::Ancestral;
        if (!f->raiz()) {
            const int p = procurar(f->ancestral);
            if (p >= 0) {
                n.pai = p;
                ++nos[static_cast<std::size_t>(p)].filhos;
            }
        }
        nos.push_back(n);
        ++presentes;
    }
    // Each creature meets its node once; those the tree does not hold, which is then off,
    // become roots from now on, in id order.
    std::vector<const Biota *> fora;
    std::vector<bool> atribuido(nos.size(), false);
    for (const Biota &b : biotas) {
        const int i = procurar(b.id);
        if (i < 0) {
            fora.push_back(&b);
            continue;
        }
        const auto k = static_cast<std::size_t>(i);
        if (nos[k].situacao != Situacao::Vivo || atribuido[k]) {
            limpar();
            return false;
        }
        atribuido[k] = true;
        nos[k].genotipo = chegar(b, agora);
        ++vivos;
    }
    for (std::size_t k = 0; k < nos.size(); ++k) {
        if (nos[k].situacao == Situacao::Vivo && !atribuido[k]) {
            limpar();
            return false;
        }
    }
    std::sort(fora.begin(), fora.end(), [](const Biota *a, const Biota *b) { return a->id < b->id; });
    for (const Biota *b : fora) {
        if (procurar(b->id) >= 0) {
            limpar();
            return false;
        }
        acrescentar(*b, nullptr, agora);
    }
    if (!e)
        return true;

    std::vector<bool> visto(genotipos.size(), false);
    for (const Registro &r : e->vivos) {
        const int i = procurar(r.representante);
        if (i < 0 || nos[static_cast<std::size_t>(i)].situacao != Situacao::Vivo) {
            limpar();
            return false;
        }
        const std::uint32_t g = nos[static_cast<std::size_t>(i)].genotipo;
        Genotipo &x = genotipos[g];
        const std::int64_t q = x.quantos;
        if (visto[g] || r.base < -atividadeMaxima || r.base > atividadeMaxima ||
            r.base + q * agora < 0 || r.base + q * agora > atividadeMaxima || r.desde > agora) {
            limpar();
            return false;
        }
        visto[g] = true;
        x.base = r.base;
        x.desde = r.desde;
        x.ultimaPersistente = r.ultimaPersistente;
        x.ativo = r.ativo;
        x.jaPersistente = r.jaPersistente;
    }
    somaBases = 0;
    for (std::size_t g = 0; g < genotipos.size(); ++g) {
        if (genotipos[g].quantos == 0)
            continue;
        if (!visto[g]) {
            limpar();
            return false;
        }
        somaBases += genotipos[g].base;
    }
    for (const Arquivado &a : e->arquivados)
        arquivo[Chave{a.chave[0], a.chave[1]}] = a.ultimaPersistente;
    amostrada = e->amostrada;
    ultimaAmostra = e->ultimaAmostra;
    ultimoIntervalo = {e->novos, e->mudanca, e->novidade};
    novosDesde = e->novosDesde;
    return true;
}
