#ifndef ZENTOKA_MEDIDASEVOLUCAO_H
#define ZENTOKA_MEDIDASEVOLUCAO_H

#include "core/biota.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class Filogenia;

// The measures of evolution among a world's living: of their tree (diversity, distances, the
// common ancestor, lineages through time, balance) and of their genotypes (the creatures whose
// genes are identical to the bit: diversity, activity, change and novelty). What can be is kept
// up at each entry, birth and end, which draw nothing; the rest is taken at each sample, in one
// pass over the tree and one over the genotypes.
//
// The tree is the one the world's Filogenia keeps, the same nodes under the same rules, laid out
// here in id order for those passes: a branch from a parent to a child is as long as the cycles
// between their births, and a living creature's own branch reaches the present.
class MedidasEvolucao {
public:
    struct Limiares {
        // Lineages through time are counted this many cycles before the sample.
        std::uint32_t recuo = 1000;
        // A genotype's activity, in creature-cycles, counts as new once it reaches this.
        std::uint32_t atividade = 2000;
        // A genotype counts as persistent once present this many cycles without a break.
        std::uint32_t persistencia = 2000;
    };

    // One sample. Empty values are those the living do not define: the distances without a
    // pair, the common ancestor in a forest or without the living, lineages before the first
    // recuo cycles, the shares without creatures.
    struct Medidas {
        std::uint32_t ciclo = 0;
        std::uint32_t vivos = 0;
        std::uint32_t raizes = 0;
        std::uint64_t diversidade = 0;      // PD, tips at the present
        std::optional<double> distancia;    // MPD over the pairs that share a tree
        std::optional<std::uint32_t> idadeAncestral, profundidadeAncestral;
        std::optional<std::uint32_t> linhagens;
        std::uint64_t sackin = 0;
        double colless = 0.0;
        std::uint32_t genotipos = 0;
        std::optional<double> shannon, equitabilidade;
        std::uint32_t atividadeNova = 0;
        std::uint64_t atividadeAcumulada = 0;
        std::optional<double> atividadeMedia;
        std::uint32_t persistentes = 0;
        std::uint32_t mudanca = 0;
        std::uint32_t novidade = 0;
        std::optional<double> ecologia;
        std::optional<std::uint32_t> complexidade;
    };

    // What a checkpoint keeps beyond the world: per living genotype (known by the smallest id
    // of a creature that carries it), what its history gave it; the genotypes that passed the
    // persistence filter and have since died out, by their 128-bit key; and the last sample.
    struct Registro {
        std::uint64_t representante = 0;
        std::int64_t base = 0;
        std::uint32_t desde = 0;
        std::uint32_t ultimaPersistente = 0;
        bool ativo = false;
        bool jaPersistente = false;
    };
    struct Arquivado {
        std::uint64_t chave[2] = {0, 0};
        std::uint32_t ultimaPersistente = 0;
    };
    struct Estado {
        Limiares limiares;
        bool amostrada = false;
        std::uint32_t ultimaAmostra = 0;
        std::uint32_t novos = 0, mudanca = 0, novidade = 0;
        std::uint32_t novosDesde = 0;
        std::vector<Registro> vivos;        // by representante
        std::vector<Arquivado> arquivados;  // by key
    };

    // Off, as a world starts: the hooks cost a test each.
    bool ativa() const { return ligada; }
    void ativar(bool sim);
    const Limiares &limiares() const { return lim; }
    void definir(const Limiares &l) { lim = l; }

    void entrar(const Biota &b, std::uint32_t ciclo)
    {
        if (ligada)
            acrescentar(b, nullptr, ciclo);
    }
    void nascer(const Biota &filho, const Biota &pai, std::uint32_t ciclo)
    {
        if (ligada)
            acrescentar(filho, &pai, ciclo);
    }
    void terminar(const Biota &b, std::uint32_t ciclo)
    {
        if (ligada)
            encerrar(b, ciclo);
    }
    // Forgets the creatures and the history, keeping the thresholds.
    void limpar();

    // The measures at cycle agora, against the last sample taken; a sample at that sample's own
    // cycle repeats its counts of new activity, change and novelty.
    Medidas medir(std::uint32_t agora) const;
    // The same, the sample then taken: the one the next measures are made against.
    Medidas amostrar(std::uint32_t agora);

    Estado estado() const;
    // Starts again from a world's tree and creatures at cycle agora (each creature a root when
    // the tree is off) and, when given, the history a checkpoint kept; false, leaving nothing,
    // when that history does not fit the creatures.
    bool reconstruir(const Filogenia &t, const ListaBiotas &biotas, std::uint32_t agora,
                     const Estado *e);

    // The sizes that the memory follows: the tree's nodes, the living genotypes, the genotypes
    // remembered for having passed the persistence filter.
    std::size_t nosArvore() const { return presentes; }
    std::size_t genotiposVivos() const { return genotipos.size() - livres.size(); }
    std::size_t genotiposArquivados() const { return arquivo.size(); }

private:
    enum class Situacao : std::uint8_t { Vivo, Ancestral, Fora };
    struct No {
        std::uint64_t id = 0;
        std::int32_t pai = -1;
        std::uint32_t origem = 0;
        std::uint32_t geracao = 0;
        std::uint32_t filhos = 0;
        std::uint32_t genotipo = 0;
        Situacao situacao = Situacao::Vivo;
    };
    struct Genotipo {
        std::vector<std::uint32_t> genes;
        std::uint64_t chave[2] = {0, 0};
        // Its activity at cycle t is base + quantos * t.
        std::int64_t base = 0;
        std::uint32_t quantos = 0;
        std::uint32_t desde = 0;
        std::uint32_t membros = 0;
        std::uint32_t ultimaPersistente = 0;
        std::int32_t proximo = -1;  // the next of the same first key
        bool ativo = false;
        bool jaPersistente = false;
    };
    struct Chave {
        std::uint64_t a, b;
        bool operator==(const Chave &o) const { return a == o.a && b == o.b; }
    };
    struct HashChave {
        std::size_t operator()(const Chave &c) const { return static_cast<std::size_t>(c.a); }
    };
    struct Intervalo {
        std::uint32_t novos = 0, mudanca = 0, novidade = 0;
    };

    void acrescentar(const Biota &b, const Biota *pai, std::uint32_t ciclo);
    void encerrar(const Biota &b, std::uint32_t ciclo);
    int procurar(std::uint64_t id) const;
    void podar(int i);
    void compactar();
    std::uint32_t chegar(const Biota &b, std::uint32_t ciclo);
    void sair(std::uint32_t g, std::uint32_t ciclo);
    void verAtividade(Genotipo &g, std::uint32_t ciclo);
    void medirArvore(std::uint32_t agora, Medidas &m) const;
    Intervalo medirGenotipos(std::uint32_t agora, Medidas &m) const;

    bool ligada = false;
    Limiares lim;

    std::vector<No> nos;  // in id order, those Fora left for a later compaction
    std::size_t presentes = 0;
    std::uint32_t vivos = 0;

    std::vector<Genotipo> genotipos;
    std::vector<std::uint32_t> livres;
    std::unordered_map<std::uint64_t, std::uint32_t> porChave;
    std::unordered_map<Chave, std::uint32_t, HashChave> arquivo;  // its last persistent sample
    std::int64_t somaBases = 0;  // over the genotypes present
    std::uint32_t novosDesde = 0;

    bool amostrada = false;
    std::uint32_t ultimaAmostra = 0;
    Intervalo ultimoIntervalo;

    // Reused from pass to pass.
    std::vector<std::uint32_t> palavras;
    mutable std::vector<std::uint32_t> contagem, inicio, preenchido;
    mutable std::vector<std::int32_t> raiz;
    mutable std::vector<double> soma, valores;
    mutable std::vector<unsigned __int128> quadrados;
    mutable std::vector<std::uint32_t> tamanhos, tamanhosPersistentes;
};

#endif
