#ifndef ZENTOKA_EXECUCAO_H
#define ZENTOKA_EXECUCAO_H

#include "run/opcoesexecucao.h"
#include "io/retomada.h"

#include <QDateTime>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class EscritorCsv;
class Mundo;
class SaidasFilogenia;
class SerieRetomadas;

// One batch run: checks every input and output, makes the world, runs the ticks and writes
// the outputs. Every message goes to standard error in one line.
class Execucao {
public:
    // quieto: no progress bar and no summary on standard output.
    Execucao(const OpcoesExecucao &a, bool quieto, FILE *saida = stdout, FILE *erros = stderr);
    ~Execucao();
    int executar();

private:
    // The steps of executar(), in their order; the first fails before anything is written.
    bool preparar();
    void rodar();
    void terminar();
    void registrar();
    int resumir();

    bool lerRetomada();
    bool montarMundo();
    // The CSV of the option's name, continued after a checkpoint when it holds the run's rows
    // (of which linhaNoCiclo is the one of the checkpoint's cycle), or a new one; null, with
    // a message, when it cannot be, as when historico says why the checkpoint cannot go on
    // with its rows.
    std::unique_ptr<EscritorCsv> abrirTabela(const std::string &modelo, const std::string &titulo,
                                             const std::function<std::string()> &linhaNoCiclo,
                                             const std::string &historico = {});
    // A row in each table of the world now; on the grid of rows, the measures of evolution take
    // their sample.
    void linhas(bool naGradeDasLinhas);
    bool verificarSaidas(std::uint32_t tick);
    // Writes a file with the safe writer; false, with a message naming the reason, on failure.
    bool escrever(const std::string &nome, const std::function<void(FILE *)> &conteudo);
    bool salvarMundo(Mundo &w);
    bool gravarRetomada(const Mundo &w);
    // The checkpoint of the world's cycle, and the series' files over its bound let go.
    bool guardarRetomada();
    // Whether the run leaves the files its checkpoint's run continues as they are and writes
    // its own: a fork, or a run started at --at after the checkpoint's cycle.
    bool deOutraOrigem() const { return args.bifurcacao || avancou; }
    // Whether the world's cycle falls on a grid of cada cycles from the run's first one.
    bool naGrade(std::uint32_t cada) const;
    void avisar(const std::string &texto);

    // Whether the run draws its own seed, which it then tells.
    bool sementeSorteada() const { return !args.semente && args.retomadaEntrada.empty(); }
    // Whether a signal stopped the ticks before the last one.
    bool interrompido() const { return sinal != 0 && feitos < total && !extinto && alemDoMaximo.empty(); }
    double ritmo() const { return segundos > 0 ? static_cast<double>(feitos) / segundos : 0.0; }

    OpcoesExecucao args;
    bool quieto;
    FILE *erros;
    // Standard output, but standard error when the rows stream to standard output.
    FILE *info;
    unsigned semente = 0;
    Retomada::Plano plano;
    // The rows' interval of the run a checkpoint continues, before --every changes it.
    std::uint32_t cadaDasLinhas = 0;

    std::unique_ptr<Mundo> w;
    std::unique_ptr<EscritorCsv> csv;
    std::unique_ptr<EscritorCsv> tabelaEvolucao;
    std::unique_ptr<SaidasFilogenia> filogenia;
    std::unique_ptr<SerieRetomadas> serie;
    // The checkpoint read (of a series, the one chosen), its cycle and its run's seed.
    std::string arquivoRetomado;
    std::uint32_t cicloRetomado = 0;
    unsigned sementeRetomada = 0;
    bool avancou = false;  // whether --at ran the checkpoint forward
    // How far the files continued across checkpoints reached: at the checkpoint read, at the
    // one written.
    Retomada::Marcas marcasLidas, marcas;
    QDateTime comeco;
    std::uint32_t primeiro = 0;  // the world's cycle when the run starts
    std::uint64_t total = 0;     // the ticks asked for
    std::uint64_t feitos = 0;    // the ticks run
    double segundos = 0.0;
    bool linhaAtual = false;  // whether the CSVs' last rows are of the world's current cycle
    // Whether the checkpoint resumed held the measures of evolution's history.
    bool medidasLidas = false;
    bool extinto = false;
    std::string alemDoMaximo;  // what the run says when its population passed --max-biots
    bool falhou = false;
    int sinal = 0;
};

#endif
