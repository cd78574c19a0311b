#ifndef ZENTOKA_SAIDACONTINUA_H
#define ZENTOKA_SAIDACONTINUA_H

#include "core/crc32.h"
#include "io/arquivoseguro.h"
#include "io/retomada.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

// A file a run writes as it goes and a resumed run continues. In a run with checkpoints it is
// written in place and put on the disk at each one, so that a kill loses nothing up to the
// last; otherwise it takes its place only once complete. "-" is standard output. The bytes
// written through escrever() are what a checkpoint's mark counts.
class SaidaContinua {
public:
    // nome as the run writes it, {seed} and {tick} replaced; opcao names it in messages.
    SaidaContinua(std::string nome, std::string opcao);
    ~SaidaContinua();
    SaidaContinua(const SaidaContinua &) = delete;
    SaidaContinua &operator=(const SaidaContinua &) = delete;

    // Takes up the file a checkpoint marked (lida) when it bears the mark's name or holds what
    // the mark counted. Otherwise makes a new file, in place when noLugar. exigida: the file
    // must be the marked one. False, with erro(), when it cannot be written, or bears the mark's
    // name (or is exigida) without holding what it counted.
    bool abrir(const Retomada::Marca *lida, bool noLugar, bool exigida = false);
    // A new file for a run that leaves the marked one as it is (a fork): refused when it is
    // the marked file. With copiar, it starts with what the mark counted of the marked file,
    // which the caller found to hold it (confere()), and goes on as a file taken up
    // (continuada()).
    bool abrirOutro(const Retomada::Marca *lida, bool noLugar, const std::string &porque,
                    bool copiar = false);
    // Whether the file the mark names holds what the mark counted.
    static bool confere(const Retomada::Marca &m);
    bool continuada() const { return continua; }
    // Cuts what follows the marked bytes of a file taken up, to be continued: only once every
    // file of the run is found to be the checkpoint's.
    bool cortar();

    bool escrever(const std::string &texto);
    // Written as it goes where it is standard output.
    bool descarregar();
    // The stream, for what is written at the end and no mark counts.
    FILE *arquivo() const { return f; }
    // How far the file goes, put on the disk first where it is written in place.
    bool marcar(Retomada::Marca &m);
    // Puts the file in place.
    bool concluir();
    // "cannot write NAME: why", or "cannot continue NAME: ...".
    const std::string &erro() const { return mensagem; }

private:
    bool naSaida() const { return nome == "-"; }
    bool falhar(int numero);
    bool falhar(const std::string &porque);
    bool criar(bool noLugar);
    // The marked file taken up in place, when it holds what m counted.
    bool tomar(const Retomada::Marca &m);
    // Reads what m counted of the file g, giving each block to usar, while it holds it.
    static bool lerMarcado(FILE *g, const Retomada::Marca &m,
                           const std::function<void(const char *, std::size_t)> &usar);

    std::string nome, opcao;
    std::unique_ptr<ArquivoSeguro> seguro;
    FILE *f = nullptr;
    bool noLugar = false;
    bool continua = false;
    std::uint64_t bytes = 0;
    Crc32 crc;
    bool falhou = false;
    std::string mensagem;
};

#endif
