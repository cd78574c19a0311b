#ifndef ZENTOKA_MUNDOPYTHON_H
#define ZENTOKA_MUNDOPYTHON_H

#include "mundo.h"
#include "parametros.h"
#include "retomada.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A world driven by a script. The core keeps two things once per process, rand()'s state and
// the lineage counter; each of these worlds keeps its own and puts them in place only for its
// turn (Vez), so that worlds used in turns draw exactly what each would draw alone.
// Operations that draw or make creatures run inside a turn; the caller keeps turns apart.
class MundoPython {
public:
    // While it lives, rand() and the lineage counter are the world's; then they are the
    // process's again.
    class Vez {
    public:
        explicit Vez(MundoPython &m);
        ~Vez();
        Vez(const Vez &) = delete;
        Vez &operator=(const Vez &) = delete;

    private:
        MundoPython &dono;
        std::vector<std::uint32_t> geradorFora;
        std::uint32_t linhagensFora;
    };

    // A fresh world made as the batch runner makes one from its options: p over the runner's
    // defaults, a first population of populacao creatures when given.
    static std::unique_ptr<MundoPython> criar(unsigned semente, const Parametros &p,
                                              std::optional<std::uint32_t> populacao);
    // A simulation file, read after seeding as the runner's --load does.
    static std::unique_ptr<MundoPython> carregar(const std::string &nome, unsigned semente);
    // A checkpoint: the world, its seed and its generator continue where they were.
    static std::unique_ptr<MundoPython> retomar(const std::string &nome);

    Mundo &mundo() { return *w; }
    const Mundo &mundo() const { return *w; }
    unsigned semente() const { return dados.semente; }

    // Editing as the window edits. A position, when given, replaces the random one.
    void novoBiota(const std::optional<Vetor> &p);
    void abrirBiota(const std::string &nome, Vetor p);
    void novoGrao(Vetor p);
    void novaParede(Vetor a, Vetor b);
    // linha counts from the front of the list, as the rows of the population table.
    void removerBiota(std::size_t linha);
    std::size_t numeroDeBiotas() const;

    void salvar(const std::string &nome);
    void salvarBiota(std::size_t linha, const std::string &nome);
    void gravarRetomada(const std::string &nome);

    // One row of the population table: the creature's state and scalar genes, each field in
    // its type in the core, so that the values are the core's to the bit.
    struct LinhaBiota {
        float position_x, position_y, velocity_x, velocity_y, angular_velocity, heading;
        float energy;
        std::uint32_t age, generation, offsprings, lineage;
        std::int32_t head_color_r, head_color_g, head_color_b, head_mass;
        std::int32_t reproduction_threshold;
        float reproduction_angle, energy_distribution, collision_turn_angle;
        std::uint32_t limbs;
    };
    // One row of the limb table: the creature's row, the limb's number and its seven genes.
    struct LinhaMembro {
        std::uint32_t row, limb;
        std::int32_t color_r, color_g, color_b, mass;
        float angle;
        std::int32_t length;
        float arc_angle, force_0, force_1;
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

    // The column names and the values of one row of the runner's --stats file, as text.
    static std::vector<std::string> colunasEstatisticas();
    std::vector<std::string> estatisticas() const;

private:
    MundoPython() = default;
    ListaBiotas::iterator biotaNaLinha(std::size_t linha);
    void escrever(const std::string &nome, const std::function<void(FILE *)> &conteudo);

    std::unique_ptr<Mundo> w;
    Retomada::Plano dados;
    std::vector<std::uint32_t> gerador;  // empty until the world has drawn
    std::uint32_t linhagens = 0;         // a new process starts at 0
};

#endif
