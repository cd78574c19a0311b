#ifndef ZENTOKA_MUNDOPYTHON_H
#define ZENTOKA_MUNDOPYTHON_H

#include "core/mundo.h"
#include "core/parametros.h"
#include "io/retomada.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A world driven by a script. The core keeps two things once per process, rand()'s state and
// the lineage counter; each of these worlds keeps its own and puts them in place for its turn
// (Vez), so that worlds used in turns draw exactly what each would draw alone.
// Operations that draw or make creatures run inside a turn; the caller keeps turns apart.
class OpcoesMundo;

class MundoPython {
public:
    // While it lives, rand() and the lineage counter are the world's. They are left so
    // afterwards: the world's next turn puts its own state back only when rand() holds another
    // one by then (another world's turn, or anything else that drew), so that a world ticked
    // call after call swaps nothing.
    class Vez {
    public:
        explicit Vez(MundoPython &m);
        ~Vez();
        Vez(const Vez &) = delete;
        Vez &operator=(const Vez &) = delete;

    private:
        MundoPython &dono;
    };

    // A fresh world made as the batch runner makes one from its options: p over the runner's
    // defaults, a first population of populacao creatures when given.
    // What a world keeps of its ancestry besides its creatures' identities: nothing, as the
    // runner when it writes no phylogeny; the tree of the living and their ancestors; that and
    // the record of every creature that ends, as the runner's phylogeny of every creature,
    // which grows with the run.
    enum class Arvore { Nenhuma, Viva, Todas };

    // Its tick takes the maths m (the runner's --maths).
    static std::unique_ptr<MundoPython> criar(unsigned semente, const Parametros &p,
                                              std::optional<std::uint32_t> populacao, Arvore a,
                                              Matematica m = Matematica::Sistema);
    // A simulation file, read after seeding as the runner's --load does.
    static std::unique_ptr<MundoPython> carregar(const std::string &nome, unsigned semente,
                                                 Arvore a, Matematica m = Matematica::Sistema);
    // A checkpoint: the world, its seed, its generator and its tree continue where they were.
    // A name with {tick} is a series of checkpoints, of which the newest is read, or with ate
    // the newest at or before it; with ate the world then runs forward to that cycle, unless
    // parar() asks to stop (then null).
    static std::unique_ptr<MundoPython> retomar(const std::string &nome, Arvore a,
                                                std::optional<std::uint32_t> ate = {},
                                                const std::function<bool()> &parar = {});
    // The same from a checkpoint's bytes; with semente, its generator then seeded anew with it
    // as a fresh world's is (a fork), which becomes its seed.
    static std::unique_ptr<MundoPython> deBytes(std::string_view bytes, Arvore a,
                                                std::optional<unsigned> semente = {});
    // The world's checkpoint as bytes, in its turn.
    std::string emBytes();

    // After resuming a checkpoint that knows no ancestry, what became of its creatures.
    const std::string &aviso() const { return nota; }

    Mundo &mundo() { return *w; }
    const Mundo &mundo() const { return *w; }
    unsigned semente() const { return dados.semente; }

    // Editing as the window edits. A position, when given, replaces the random one. A new
    // creature's identity is returned.
    std::uint64_t novoBiota(const std::optional<Vetor> &p);
    std::uint64_t abrirBiota(const std::string &nome, Vetor p);
    void novoGrao(Vetor p);
    void novaParede(Vetor a, Vetor b);
    // linha counts from the front of the list, as the rows of the population table.
    void removerBiota(std::size_t linha);
    // False when no living creature has this identity.
    bool removerBiotaId(std::uint64_t id);
    std::size_t numeroDeBiotas() const;

    void salvar(const std::string &nome);
    void salvarBiota(std::size_t linha, const std::string &nome);
    void gravarRetomada(const std::string &nome);

    // One row of the population table: the creature's identity and its parent's, its scalar
    // genes and its state, each field in its type in the core, so that the values are the
    // core's to the bit.
    struct LinhaBiota {
        std::uint64_t id;
        std::uint64_t ancestor_id;  // its own id for a root
        std::uint32_t lineage;
        std::int32_t head_color_r;
        std::int32_t head_color_g;
        std::int32_t head_color_b;
        std::int32_t head_mass;
        std::uint32_t limbs;
        std::int32_t reproduction_threshold;
        float reproduction_angle;
        float energy_distribution;
        float collision_turn_angle;
        float position_x;
        float position_y;
        float velocity_x;
        float velocity_y;
        float angular_velocity;
        float angle_cycle;
        float energy;
        std::uint32_t age;
        std::uint32_t generation;
        std::uint32_t offsprings;
    };
    // One row of the limb table: the creature's identity and row, the limb's number, its seven
    // genes and its phase.
    struct LinhaMembro {
        std::uint64_t id;
        std::uint32_t row;
        std::uint32_t limb;
        float arc_angle;
        std::int32_t length;
        std::int32_t mass;
        float angle;
        std::int32_t color_r;
        std::int32_t color_g;
        std::int32_t color_b;
        float first_force;
        float second_force;
        float angle_position;
    };
    // A column: its name, its NumPy type code and where it lies in the row.
    struct Coluna {
        const char *nome;
        const char *tipo;
        std::size_t posicao;
    };
    static const std::vector<Coluna> &colunasBiota();
    static const std::vector<Coluna> &colunasMembro();

    std::size_t numeroDeMembros() const;
    // Each fills as many rows as the count above tells, in list order.
    void preencher(LinhaBiota *destino) const;
    void preencher(LinhaMembro *destino) const;
    void preencherGraos(float *destino) const;    // x, y of each grain, the oldest first
    void preencherParedes(float *destino) const;  // x1, y1, x2, y2 of each wall, the newest first

    // The phylogeny as the runner's CSV: the living and their ancestors sorted by id, or, with
    // todas, every creature since the world was made (or resumed), ended ones first.
    Arvore arvore() const { return guarda; }
    std::string filogenia(bool todas) const;

    // The column names and the values of one row of the runner's --stats file, as text.
    static std::vector<std::string> colunasEstatisticas();
    // The fields of a line of these CSV files, which quote nothing; empty ones kept.
    static std::vector<std::string> camposCsv(const std::string &linha);
    std::vector<std::string> estatisticas() const;
    // The same for a row of --evolution, the sample then taken: the measures are kept from
    // the first one on.
    static std::vector<std::string> colunasEvolucao();
    std::vector<std::string> evolucao();

    // What a run says when the world holds more creatures than maximo, or an empty text.
    std::string alemDoMaximo(std::uint32_t maximo) const;

private:
    explicit MundoPython(Arvore a) : guarda(a) {}
    // As the runner makes its world from its options: a fresh one or a simulation file.
    static std::unique_ptr<MundoPython> montar(const OpcoesMundo &o, unsigned semente,
                                               std::optional<std::uint32_t> populacao, Arvore a);
    void novoMundo();
    ListaBiotas::iterator biotaNaLinha(std::size_t linha);
    void escrever(const std::string &nome, const std::function<void(FILE *)> &conteudo);

    std::unique_ptr<Mundo> w;
    Retomada::Plano dados;
    std::vector<std::uint32_t> gerador;  // empty until the world has drawn
    std::uint32_t linhagens = 0;         // a new process starts at 0
    Arvore guarda;
    std::string nota;
};

#endif
