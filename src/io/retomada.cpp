#include "io/retomada.h"

#include "core/biota.h"
#include "core/crc32.h"
#include "core/faixa.h"
#include "core/gerador.h"
#include "core/limites.h"
#include "core/mundo.h"
#include "io/tamanho.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>

// The body, every number little-endian, reals as their 32-bit patterns:
//   the run      seed, origin, every, save-every, checkpoint-every
//   lineages     the number the next creature made afresh takes
//   rand()       n, then n words (Gerador::estado)
//   parameters   width, height, grainenergy, energyceil, mutationprobability,
//                mutationintensity
//   counters     biotcount, graincount, cicles, deaths, borns
//   biots        n, then each creature from the front of the list: lineage, head colour (3),
//                headmass, reproductionthreshold, energydistribution, reproductionangle,
//                colisionturnangle, position (2), velocity (2), angularvelocity, anglecicle,
//                energy, age, generation, offsprings, number of limbs k, k limbs (arcangle,
//                length, mass, angle, colour (3), forces (2)), k phases
//   grains       n, then each grain from the oldest: x, y
//   walls        n, then each wall from the newest: p1 (2), p2 (2)
// From version 2 on:
//   identities   u64 the next id, then a u64 id per creature in list order
//   phylogeny    u32 1 when the world keeps its tree, else 0; when kept, u32 n and n nodes
//                (u64 id, u64 ancestor, origin, destruction, how it ended, generation,
//                lineage, offsprings, head colour (3), headmass, limbs, reproductionthreshold,
//                reproductionangle, energydistribution, colisionturnangle)
//   its file     u32 n and n bytes of the name, u64 bytes written, u32 their CRC-32
// From version 3 on:
//   genomes      the snapshot file and its limbs file, each as the phylogeny's file, then u32 1
//                when they end with the snapshot of the checkpoint's cycle, else 0
//   evolution    u32 1 when the world keeps measures of evolution, else 0; when kept, the
//                thresholds (lineages back, activity, persistence), the last sample (u32 1
//                when there is one, its cycle, new activity, change, novelty), the new
//                activity since, u32 n and n living genotypes (u64 the smallest id of its
//                creatures, u64 its activity's base, its start, its last persistent sample,
//                u32 1 when its activity passed the threshold + 2 when it was ever persistent),
//                u32 m and m genotypes that were persistent and died out (u64 key (2), their
//                last persistent sample); the first checkpoints of this version end before it
//   maths        only for a world that takes the program's own maths: u32 1 (a body that ends
//                before it is a world of the C library's)

namespace {

const char marca[] = "zentoka checkpoint\n";
constexpr std::size_t tamanhoMarca = sizeof marca - 1;
constexpr std::size_t tamanhoCabecalho = tamanhoMarca + 4 + 8;
// Far beyond the world of a million creatures that the options allow.
constexpr std::uint64_t corpoMaximo = std::uint64_t(1) << 32;

class Escrita {
public:
    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            texto.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
    }
    void i32(int v) { u32(static_cast<std::uint32_t>(v)); }
    void real(float v)
    {
        std::uint32_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        u32(b);
    }
    void vetor(Vetor v)
    {
        real(v.x);
        real(v.y);
    }
    void u64(std::uint64_t v)
    {
        u32(static_cast<std::uint32_t>(v & 0xFFFFFFFFu));
        u32(static_cast<std::uint32_t>(v >> 32));
    }

    std::string texto;
};

class Leitura {
public:
    Leitura(const unsigned char *p, std::size_t n) : atual(p), fim(p + n) {}

    bool ok() const { return bom; }
    bool noFim() const { return atual == fim; }
    // Whether n records of at least tamanho bytes each can still follow.
    bool cabem(std::uint32_t n, std::size_t tamanho)
    {
        bom = bom && static_cast<std::size_t>(fim - atual) / tamanho >= n;
        return bom;
    }

    std::uint32_t u32()
    {
        if (!bom || fim - atual < 4) {
            bom = false;
            return 0;
        }
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(atual[i]) << (8 * i);
        atual += 4;
        return v;
    }
    int i32() { return static_cast<int>(u32()); }
    float real()
    {
        const std::uint32_t b = u32();
        float v = 0.0f;
        std::memcpy(&v, &b, sizeof v);
        return v;
    }
    Vetor vetor()
    {
        const float x = real();
        return Vetor(x, real());
    }
    std::uint64_t u64()
    {
        const std::uint64_t baixo = u32();
        return baixo | static_cast<std::uint64_t>(u32()) << 32;
    }
    std::string texto(std::uint32_t n)
    {
        if (!cabem(n, 1))
            return std::string();
        std::string t(reinterpret_cast<const char *>(atual), n);
        atual += n;
        return t;
    }

private:
    const unsigned char *atual;
    const unsigned char *fim;
    bool bom = true;
};

// The fewest words a creature and one limb with its phase take.
constexpr std::size_t palavrasBiota = 20;
constexpr std::size_t palavrasSegmento = 10;

void gravarBiota(Escrita &s, const Biota &b)
{
    s.u32(b.lineage);
    for (int c : b.headcolor)
        s.i32(c);
    s.i32(b.headmass);
    s.i32(b.reproductionthreshold);
    s.real(b.energydistribution);
    s.real(b.reproductionangle);
    s.real(b.colisionturnangle);
    s.vetor(b.position);
    s.vetor(b.velocity);
    s.real(b.angularvelocity);
    s.real(b.anglecicle);
    s.real(b.energy);
    s.u32(b.age);
    s.u32(b.generation);
    s.u32(b.offsprings);
    s.u32(static_cast<std::uint32_t>(b.segmentos.size()));
    for (const Segmento &g : b.segmentos) {
        s.real(g.arcangle);
        s.i32(g.length);
        s.i32(g.mass);
        s.real(g.angle);
        for (int c : g.color)
            s.i32(c);
        s.real(g.forces[0]);
        s.real(g.forces[1]);
    }
    for (std::size_t i = 0; i < b.segmentos.size(); ++i)
        s.real(i < b.angleposition.size() ? b.angleposition[i] : 0.0f);
}

void lerBiota(Leitura &l, Biota &b)
{
    b.lineage = l.u32();
    for (int &c : b.headcolor)
        c = l.i32();
    b.headmass = l.i32();
    b.reproductionthreshold = l.i32();
    b.energydistribution = l.real();
    b.reproductionangle = l.real();
    b.colisionturnangle = l.real();
    b.position = l.vetor();
    b.velocity = l.vetor();
    b.angularvelocity = l.real();
    b.anglecicle = l.real();
    b.energy = l.real();
    b.age = l.u32();
    b.generation = l.u32();
    b.offsprings = l.u32();
    const std::uint32_t k = l.u32();
    if (!l.cabem(k, palavrasSegmento * 4))
        return;
    b.segmentos.resize(k);
    for (Segmento &g : b.segmentos) {
        g.arcangle = l.real();
        g.length = l.i32();
        g.mass = l.i32();
        g.angle = l.real();
        for (int &c : g.color)
            c = l.i32();
        g.forces[0] = l.real();
        g.forces[1] = l.real();
    }
    b.angleposition.resize(k);
    for (float &f : b.angleposition)
        f = l.real();
}

constexpr std::size_t palavrasNo = 19;

void gravarMarca(Escrita &s, const Retomada::Marca &e)
{
    s.u32(static_cast<std::uint32_t>(e.nome.size()));
    s.texto += e.nome;
    s.u64(e.bytes);
    s.u32(e.crc);
}

bool lerMarca(Leitura &l, Retomada::Marca &e)
{
    e.nome = l.texto(l.u32());
    e.bytes = l.u64();
    e.crc = l.u32();
    return l.ok();
}

void gravarFilogenia(Escrita &s, const Mundo &w, const Retomada::Marca &e)
{
    s.u64(w.nextid);
    for (const Biota &b : w.biots)
        s.u64(b.id);
    s.u32(w.filogenia.ativa() ? 1 : 0);
    if (w.filogenia.ativa()) {
        const std::vector<const Filogenia::No *> nos = w.filogenia.porId();
        s.u32(static_cast<std::uint32_t>(nos.size()));
        for (const Filogenia::No *n : nos) {
            s.u64(n->id);
            s.u64(n->ancestral);
            s.u32(n->origem);
            s.u32(n->destruicao);
            s.u32(static_cast<std::uint32_t>(n->fim));
            s.u32(n->generation);
            s.u32(n->lineage);
            s.u32(n->offsprings);
            for (int c : n->headcolor)
                s.i32(c);
            s.i32(n->headmass);
            s.u32(n->limbs);
            s.i32(n->reproductionthreshold);
            s.real(n->reproductionangle);
            s.real(n->energydistribution);
            s.real(n->colisionturnangle);
        }
    }
    gravarMarca(s, e);
}

// False when the identities and the tree do not add up: every id below the next one and
// unique, the tree's living nodes exactly the world's creatures. mantida tells whether the
// checkpoint held a tree; it is read into w's only when w keeps one.
bool lerFilogenia(Leitura &l, Mundo &w, Retomada::Marca &e, bool &mantida)
{
    w.nextid = l.u64();
    std::vector<std::uint64_t> ids;
    for (Biota &b : w.biots) {
        b.id = l.u64();
        ids.push_back(b.id);
    }
    const std::uint32_t arvore = l.u32();
    if (!l.ok() || arvore > 1)
        return false;
    mantida = arvore == 1;
    std::sort(ids.begin(), ids.end());
    if (std::adjacent_find(ids.begin(), ids.end()) != ids.end() ||
        (!ids.empty() && ids.back() >= w.nextid))
        return false;
    if (mantida) {
        const std::uint32_t k = l.u32();
        if (!l.cabem(k, palavrasNo * 4))
            return false;
        std::vector<Filogenia::No> nos(k);
        std::size_t vivos = 0;
        for (Filogenia::No &n : nos) {
            n.id = l.u64();
            n.ancestral = l.u64();
            n.origem = l.u32();
            n.destruicao = l.u32();
            const std::uint32_t fim = l.u32();
            if (fim > static_cast<std::uint32_t>(Filogenia::Fim::Removido) || n.id >= w.nextid)
                return false;
            n.fim = static_cast<Filogenia::Fim>(fim);
            vivos += n.fim == Filogenia::Fim::Vivo;
            n.generation = l.u32();
            n.lineage = l.u32();
            n.offsprings = l.u32();
            for (int &c : n.headcolor)
                c = l.i32();
            n.headmass = l.i32();
            n.limbs = l.u32();
            n.reproductionthreshold = l.i32();
            n.reproductionangle = l.real();
            n.energydistribution = l.real();
            n.colisionturnangle = l.real();
        }
        if (!l.ok() || vivos != ids.size())
            return false;
        if (w.filogenia.ativa()) {
            if (!w.filogenia.restaurar(nos))
                return false;
            for (std::uint64_t id : ids) {
                const Filogenia::No *n = w.filogenia.no(id);
                if (!n || n->fim != Filogenia::Fim::Vivo)
                    return false;
            }
        }
    }
    return lerMarca(l, e);
}

void gravarEvolucao(Escrita &s, const MedidasEvolucao &m)
{
    s.u32(m.ativa() ? 1 : 0);
    if (!m.ativa())
        return;
    const MedidasEvolucao::Estado e = m.estado();
    for (std::uint32_t v : {e.limiares.recuo, e.limiares.atividade, e.limiares.persistencia,
                            e.amostrada ? 1u : 0u, e.ultimaAmostra, e.novos, e.mudanca,
                            e.novidade, e.novosDesde})
        s.u32(v);
    s.u32(static_cast<std::uint32_t>(e.vivos.size()));
    for (const MedidasEvolucao::Registro &r : e.vivos) {
        s.u64(r.representante);
        s.u64(static_cast<std::uint64_t>(r.base));
        s.u32(r.desde);
        s.u32(r.ultimaPersistente);
        s.u32((r.ativo ? 1u : 0u) | (r.jaPersistente ? 2u : 0u));
    }
    s.u32(static_cast<std::uint32_t>(e.arquivados.size()));
    for (const MedidasEvolucao::Arquivado &a : e.arquivados) {
        s.u64(a.chave[0]);
        s.u64(a.chave[1]);
        s.u32(a.ultimaPersistente);
    }
}

// The history kept, into e when there is one; false when the body does not hold it whole.
bool lerEvolucao(Leitura &l, MedidasEvolucao::Estado &e, bool &mantida)
{
    const std::uint32_t marca = l.u32();
    mantida = marca == 1;
    if (!l.ok() || marca > 1)
        return false;
    if (!mantida)
        return true;
    e.limiares.recuo = l.u32();
    e.limiares.atividade = l.u32();
    e.limiares.persistencia = l.u32();
    const std::uint32_t amostrada = l.u32();
    e.amostrada = amostrada == 1;
    e.ultimaAmostra = l.u32();
    e.novos = l.u32();
    e.mudanca = l.u32();
    e.novidade = l.u32();
    e.novosDesde = l.u32();
    if (amostrada > 1)
        return false;
    const std::uint32_t n = l.u32();
    if (!l.cabem(n, 28))
        return false;
    e.vivos.resize(n);
    for (MedidasEvolucao::Registro &r : e.vivos) {
        r.representante = l.u64();
        r.base = static_cast<std::int64_t>(l.u64());
        r.desde = l.u32();
        r.ultimaPersistente = l.u32();
        const std::uint32_t marcas = l.u32();
        if (marcas > 3)
            return false;
        r.ativo = (marcas & 1u) != 0;
        r.jaPersistente = (marcas & 2u) != 0;
    }
    const std::uint32_t m = l.u32();
    if (!l.cabem(m, 20))
        return false;
    e.arquivados.resize(m);
    for (MedidasEvolucao::Arquivado &a : e.arquivados) {
        a.chave[0] = l.u64();
        a.chave[1] = l.u64();
        a.ultimaPersistente = l.u32();
    }
    return l.ok();
}

std::string real(float v)
{
    char t[32];
    std::snprintf(t, sizeof t, "%g", double(v));
    return t;
}

// The fields of a creature that the readers bound, each by its name and its bit pattern.
std::vector<std::pair<std::string, std::uint32_t>> camposLimitados(const Biota &b)
{
    std::vector<std::pair<std::string, std::uint32_t>> c;
    const auto inteiro = [&c](std::string nome, int v) {
        c.emplace_back(std::move(nome), static_cast<std::uint32_t>(v));
    };
    const auto decimal = [&c](std::string nome, float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        c.emplace_back(std::move(nome), bits);
    };
    inteiro("headmass", b.headmass);
    inteiro("reproductionthreshold", b.reproductionthreshold);
    decimal("energydistribution", b.energydistribution);
    decimal("reproductionangle", b.reproductionangle);
    decimal("colisionturnangle", b.colisionturnangle);
    decimal("position x", b.position.x);
    decimal("position y", b.position.y);
    decimal("velocity x", b.velocity.x);
    decimal("velocity y", b.velocity.y);
    decimal("angularvelocity", b.angularvelocity);
    decimal("anglecicle", b.anglecicle);
    decimal("energy", b.energy);
    for (std::size_t i = 0; i < b.segmentos.size(); ++i) {
        const Segmento &g = b.segmentos[i];
        const std::string m = "limb " + std::to_string(i + 1) + " ";
        decimal(m + "arcangle", g.arcangle);
        inteiro(m + "length", g.length);
        inteiro(m + "mass", g.mass);
        decimal(m + "angle", g.angle);
        decimal(m + "force 1", g.forces[0]);
        decimal(m + "force 2", g.forces[1]);
        decimal(m + "angleposition", i < b.angleposition.size() ? b.angleposition[i] : 0.0f);
    }
    return c;
}

// The counters of the world against its lists, which every step trusts to agree.
std::string contagemErrada(const Mundo &w)
{
    const auto biotas = static_cast<std::uint64_t>(std::distance(w.biots.begin(), w.biots.end()));
    if (w.biotcount != biotas)
        return "its creature counter says " + std::to_string(w.biotcount) + ", its list holds " +
               std::to_string(biotas);
    if (w.graincount != w.grains.size())
        return "its grain counter says " + std::to_string(w.graincount) + ", its list holds " +
               std::to_string(w.grains.size());
    return {};
}

// What of w a simulation file could not hold: the readers' bounds (those of every creature are
// the readers' own), run over every value read; the first value they would change, named, or
// an empty text.
std::string foraDasRegras(const Mundo &w)
{
    // Sides from the options or from a file: the wider of the two ranges.
    const auto lado = [](std::uint32_t l) { return l >= 1 && l <= tamanho::maiorLado; };
    if (!lado(w.width) || !lado(w.height))
        return "world size " + std::to_string(w.width) + "x" + std::to_string(w.height) +
               ", each side from 1 to " + std::to_string(tamanho::maiorLado);
    if (w.mutationintensity > intensidadeMaxima)
        return "mutation intensity " + std::to_string(w.mutationintensity) + ", at most " +
               std::to_string(intensidadeMaxima);
    const std::size_t paredes = faixa::paredes(&w);
    std::size_t i = 0;
    for (const Biota &b : w.biots) {
        ++i;
        // Nearly every creature is within range: the field by field account is made only for
        // one that is not.
        if (!faixa::foraDaFaixa(b, paredes))
            continue;
        Biota limitada = b;
        limitada.angleposition = b.angleposition;  // a copy starts its phases afresh
        faixa::ajustar(limitada, paredes);
        const auto lidos = camposLimitados(b);
        const auto certos = camposLimitados(limitada);
        for (std::size_t k = 0; k < lidos.size(); ++k) {
            if (lidos[k].second == certos[k].second)
                continue;
            float v = 0.0f;
            std::memcpy(&v, &lidos[k].second, sizeof v);
            const bool inteiro = lidos[k].first.find("mass") != std::string::npos ||
                                 lidos[k].first.find("length") != std::string::npos ||
                                 lidos[k].first == "reproductionthreshold";
            return "creature " + std::to_string(i) + ", " + lidos[k].first + " " +
                   (inteiro ? std::to_string(static_cast<int>(lidos[k].second)) : real(v));
        }
    }
    i = 0;
    for (const Vetor &g : w.grains) {
        ++i;
        if (!std::isfinite(g.x) || !std::isfinite(g.y))
            return "grain " + std::to_string(i) + " at " + real(g.x) + ";" + real(g.y);
    }
    // The simulation file's reader keeps a wall only when both ends lie within a side's
    // length beyond the world's borders.
    const auto dentro = [](float c, std::uint32_t lado) {
        return std::isfinite(c) && -double(lado) < c && c < 2.0 * double(lado);
    };
    i = 0;
    for (const Parede &p : w.walls) {
        ++i;
        if (!dentro(p.p1.x, w.width) || !dentro(p.p2.x, w.width) || !dentro(p.p1.y, w.height) ||
            !dentro(p.p2.y, w.height))
            return "wall " + std::to_string(i) + " from " + real(p.p1.x) + ";" + real(p.p1.y) +
                   " to " + real(p.p2.x) + ";" + real(p.p2.y) + ", beyond the world's borders";
    }
    return {};
}

// The header's mark, version and declared length, of lidos bytes (no more than a header): the
// reason they are refused, or an empty text.
std::string recusaDoCabecalho(const unsigned char *cab, std::size_t lidos, std::uint32_t &v,
                              std::uint64_t &n)
{
    const std::size_t comum = std::min(lidos, tamanhoMarca);
    if (comum > 0 && std::memcmp(cab, marca, comum) != 0)
        return "not a checkpoint file";
    if (lidos < tamanhoCabecalho)
        return "the checkpoint is truncated";
    Leitura cabecalho(cab + tamanhoMarca, tamanhoCabecalho - tamanhoMarca);
    v = cabecalho.u32();
    n = cabecalho.u64();
    if (v == 0)
        return "the checkpoint is corrupted (version 0)";
    if (n > corpoMaximo)
        return "the checkpoint is corrupted (it declares a body of " + std::to_string(n) +
               " bytes, more than 4 GiB)";
    return {};
}

std::size_t tamanhoEsperado(std::uint64_t n)
{
    return tamanhoCabecalho + static_cast<std::size_t>(n) + 4;
}

// The checksum and the version of a checkpoint whose bytes are all there.
std::string recusaDaSoma(const std::vector<unsigned char> &dados, std::uint32_t v, std::uint64_t n)
{
    // Version 1 summed its body alone; since then the sum covers the header too, so that a
    // damaged version or length is caught as damage.
    const unsigned char *corpo = dados.data() + tamanhoCabecalho;
    Leitura soma(corpo + n, 4);
    const std::uint32_t somaLida = soma.u32();
    const bool somado = v == 1 ? somaLida == Crc32::de(corpo, static_cast<std::size_t>(n))
                               : somaLida == Crc32::de(dados.data(), tamanhoEsperado(n) - 4);
    if (!somado)
        return "the checkpoint is corrupted (its checksum does not match)";
    if (v > Retomada::versao)
        return "a checkpoint of version " + std::to_string(v) + ", newer than this program reads (" +
               std::to_string(Retomada::versao) + ")";
    return {};
}

// The whole file into dados, header, body and checksum, checked as far as bytes go: what is no
// checkpoint is told by its first bytes, and no more is read than the header declares. Gives
// the version, or the reason the file is refused.
std::string lerBytes(FILE *f, std::vector<unsigned char> &dados, std::uint32_t &v)
{
    unsigned char cab[tamanhoCabecalho];
    const std::size_t lidos = std::fread(cab, 1, sizeof cab, f);
    if (std::ferror(f))
        return "it could not be read";
    std::uint64_t n = 0;
    if (std::string r = recusaDoCabecalho(cab, lidos, v, n); !r.empty())
        return r;

    // Read as it arrives, so that a header that lies about a short file costs only the file.
    dados.assign(cab, cab + tamanhoCabecalho);
    const std::size_t esperado = tamanhoEsperado(n);
    while (dados.size() < esperado) {
        const std::size_t antes = dados.size();
        const std::size_t bloco = std::min<std::size_t>(esperado - antes, 1u << 20);
        dados.resize(antes + bloco);
        const std::size_t chegou = std::fread(dados.data() + antes, 1, bloco, f);
        dados.resize(antes + chegou);
        if (chegou < bloco)
            break;
    }
    if (std::ferror(f))
        return "it could not be read";
    if (dados.size() < esperado)
        return "the checkpoint is truncated";
    if (std::fgetc(f) != EOF)
        return "the checkpoint is corrupted (bytes after its end)";
    return recusaDaSoma(dados, v, n);
}

// The same of bytes in memory.
std::string lerBytes(std::string_view bytes, std::vector<unsigned char> &dados, std::uint32_t &v)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    std::uint64_t n = 0;
    if (std::string r = recusaDoCabecalho(p, std::min(bytes.size(), tamanhoCabecalho), v, n);
        !r.empty())
        return r;
    const std::size_t esperado = tamanhoEsperado(n);
    if (bytes.size() < esperado)
        return "the checkpoint is truncated";
    if (bytes.size() > esperado)
        return "the checkpoint is corrupted (bytes after its end)";
    dados.assign(p, p + esperado);
    return recusaDaSoma(dados, v, n);
}

// The run's plan, the lineage counter and rand()'s state; false when the state is no valid one.
bool lerPlano(Leitura &l, Retomada::Plano &e, std::uint32_t &linhagens,
              std::vector<std::uint32_t> &gerador)
{
    for (std::uint32_t *c : {&e.semente, &e.origem, &e.cada, &e.salvarCada, &e.retomadaCada})
        *c = l.u32();
    linhagens = l.u32();
    const std::uint32_t k = l.u32();
    if (l.cabem(k, 4)) {
        gerador.resize(k);
        for (std::uint32_t &g : gerador)
            g = l.u32();
    }
    return l.ok() && !gerador.empty() && Gerador::palavras(gerador[0]) == gerador.size();
}

// The parameters, the counters and the lists, into w emptied; a short body leaves l not ok().
void lerMundo(Leitura &l, Mundo &w)
{
    for (std::uint32_t *c : {&w.width, &w.height, &w.grainenergy, &w.energyceil,
                             &w.mutationprobability, &w.mutationintensity, &w.biotcount,
                             &w.graincount, &w.cicles, &w.deaths, &w.borns})
        *c = l.u32();

    const std::uint32_t nb = l.u32();
    if (l.cabem(nb, palavrasBiota * 4)) {
        auto fim = w.biots.before_begin();
        for (std::uint32_t i = 0; i < nb && l.ok(); ++i) {
            fim = w.biots.emplace_after(fim);
            lerBiota(l, *fim);
            fim->mundo = &w;
        }
    }
    const std::uint32_t ng = l.u32();
    if (l.cabem(ng, 8)) {
        for (std::uint32_t i = 0; i < ng; ++i)
            w.grains.push_back(l.vetor());
    }
    const std::uint32_t np = l.u32();
    if (l.cabem(np, 16)) {
        auto fim = w.walls.before_begin();
        for (std::uint32_t i = 0; i < np; ++i) {
            const Vetor a = l.vetor();
            fim = w.walls.emplace_after(fim, a, l.vetor());
        }
    }
}

// The genome files' marks; false when the flag is neither 0 nor 1.
bool lerGenomas(Leitura &l, Retomada::Marcas &m)
{
    if (!lerMarca(l, m.genomas) || !lerMarca(l, m.membros))
        return false;
    const std::uint32_t instantaneo = l.u32();
    m.instantaneo = instantaneo == 1;
    return l.ok() && instantaneo <= 1;
}

// Why a world read whole is refused, or an empty text: a body that does not add up, counters
// against the lists, values no file reader accepts.
std::string recusaDoMundo(const Leitura &l, bool ancestralidade, const Mundo &w)
{
    if (!ancestralidade || !l.ok() || !l.noFim())
        return "the checkpoint is corrupted (its contents do not add up)";
    if (const std::string c = contagemErrada(w); !c.empty())
        return "the checkpoint is corrupted (" + c + ")";
    if (const std::string r = foraDasRegras(w); !r.empty())
        return "the checkpoint holds a value no file reader accepts (" + r + ")";
    return {};
}

}  // namespace

void Retomada::gravar(FILE *f, const Mundo &w, const Plano &e)
{
    gravar(f, w, e, Marcas());
}

void Retomada::gravar(FILE *f, const Mundo &w, const Plano &e, const Marcas &arquivos)
{
    const std::string bytes = gravar(w, e, arquivos);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
}

std::string Retomada::gravar(const Mundo &w, const Plano &e)
{
    return gravar(w, e, Marcas());
}

std::string Retomada::gravar(const Mundo &w, const Plano &e, const Marcas &arquivos)
{
    Escrita s;
    for (std::uint32_t v : {e.semente, e.origem, e.cada, e.salvarCada, e.retomadaCada})
        s.u32(v);
    s.u32(Biota::linhagensCriadas());
    const std::vector<std::uint32_t> gerador = Gerador::estado();
    s.u32(static_cast<std::uint32_t>(gerador.size()));
    for (std::uint32_t v : gerador)
        s.u32(v);
    for (std::uint32_t v : {w.width, w.height, w.grainenergy, w.energyceil, w.mutationprobability,
                            w.mutationintensity, w.biotcount, w.graincount, w.cicles, w.deaths,
                            w.borns})
        s.u32(v);

    s.u32(static_cast<std::uint32_t>(std::distance(w.biots.begin(), w.biots.end())));
    for (const Biota &b : w.biots)
        gravarBiota(s, b);
    s.u32(static_cast<std::uint32_t>(w.grains.size()));
    for (const Vetor &g : w.grains)
        s.vetor(g);
    s.u32(static_cast<std::uint32_t>(std::distance(w.walls.begin(), w.walls.end())));
    for (const Parede &p : w.walls) {
        s.vetor(p.p1);
        s.vetor(p.p2);
    }
    gravarFilogenia(s, w, arquivos.filogenia);
    gravarMarca(s, arquivos.genomas);
    gravarMarca(s, arquivos.membros);
    s.u32(arquivos.instantaneo ? 1 : 0);
    gravarEvolucao(s, w.evolucao);
    if (w.maths == Matematica::Portatil)
        s.u32(1);

    Escrita cabecalho;
    cabecalho.texto.assign(marca, tamanhoMarca);
    cabecalho.u32(versao);
    cabecalho.u64(s.texto.size());
    Crc32 crc;
    crc.somar(cabecalho.texto.data(), cabecalho.texto.size());
    crc.somar(s.texto.data(), s.texto.size());
    Escrita soma;
    soma.u32(crc.valor());
    std::string bytes;
    bytes.reserve(cabecalho.texto.size() + s.texto.size() + soma.texto.size());
    for (const std::string *parte : {&cabecalho.texto, &s.texto, &soma.texto})
        bytes += *parte;
    return bytes;
}

bool Retomada::lerArquivo(const std::string &nome, Mundo &w, Plano &e)
{
    if (QFileInfo(QFile::decodeName(nome.c_str())).isDir())
        return falhar("cannot read " + nome + ": it is a folder");
    FILE *f = std::fopen(nome.c_str(), "rb");
    if (!f)
        return falhar("cannot read " + nome + ": " + std::strerror(errno));
    const bool lida = ler(f, w, e);
    std::fclose(f);
    if (!lida)
        mensagem = nome + ": " + mensagem;
    return lida;
}

bool Retomada::falhar(std::string texto)
{
    mensagem = std::move(texto);
    return false;
}

bool Retomada::ler(FILE *f, Mundo &w, Plano &e)
{
    std::vector<unsigned char> dados;
    std::uint32_t v = 0;
    if (const std::string r = lerBytes(f, dados, v); !r.empty())
        return falhar(r);
    return lerCorpo(dados, v, w, e);
}

bool Retomada::ler(std::string_view bytes, Mundo &w, Plano &e)
{
    std::vector<unsigned char> dados;
    std::uint32_t v = 0;
    if (const std::string r = lerBytes(bytes, dados, v); !r.empty())
        return falhar(r);
    return lerCorpo(dados, v, w, e);
}

bool Retomada::lerCorpo(const std::vector<unsigned char> &dados, std::uint32_t v, Mundo &w, Plano &e)
{
    Leitura l(dados.data() + tamanhoCabecalho, dados.size() - tamanhoCabecalho - 4);
    Plano lida;
    std::uint32_t linhagens = 0;
    std::vector<std::uint32_t> gerador;
    if (!lerPlano(l, lida, linhagens, gerador))
        return falhar("the checkpoint is corrupted (no valid generator state)");

    // Every creature read is built first, which takes lineage numbers.
    const std::uint32_t antes = Biota::linhagensCriadas();
    w.clear();
    lerMundo(l, w);
    bool mantida = false;
    bool ancestralidade = true;
    Marcas arquivos;
    if (v < 2) {
        for (Biota &b : w.biots)
            b.id = w.nextid++;
    } else {
        ancestralidade = lerFilogenia(l, w, arquivos.filogenia, mantida);
    }
    if (v >= 3 && ancestralidade)
        ancestralidade = lerGenomas(l, arquivos);
    MedidasEvolucao::Estado evolucao;
    bool comMedidas = false;
    if (v >= 3 && ancestralidade && !l.noFim())
        ancestralidade = lerEvolucao(l, evolucao, comMedidas);
    w.maths = Matematica::Sistema;
    if (v >= 3 && ancestralidade && !l.noFim()) {
        ancestralidade = l.u32() == 1;
        w.maths = Matematica::Portatil;
    }
    // A world that keeps a tree and gets none starts one with the creatures as roots.
    antigo = w.filogenia.ativa() && !mantida;
    if (const std::string recusa = recusaDoMundo(l, ancestralidade, w); !recusa.empty()) {
        w.clear();
        Biota::definirLinhagensCriadas(antes);
        return falhar(recusa);
    }
    if (antigo) {
        for (const Biota &b : w.biots)
            w.filogenia.entrar(b, w.cicles);
    }
    // The measures go on from the tree and the creatures with the history kept; without one,
    // they start afresh here.
    medidas = w.evolucao.ativa() && comMedidas;
    if (w.evolucao.ativa() &&
        !w.evolucao.reconstruir(w.filogenia, w.biots, w.cicles, medidas ? &evolucao : nullptr)) {
        w.clear();
        Biota::definirLinhagensCriadas(antes);
        return falhar("the checkpoint is corrupted (its measures of evolution do not add up)");
    }

    Biota::definirLinhagensCriadas(linhagens);
    Gerador::restaurar(gerador, w.maths);
    e = lida;
    lidas = arquivos;
    return true;
}
