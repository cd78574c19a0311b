/*
 * Makes the world a run starts from and keeps the reason when it cannot. For a new run verificar()
 * settles the values and the simulation file's name, which montar() then uses, so it must come
 * first; criar() does both in that order and draws a seed when none is given. For a resumed run
 * retomar() picks a checkpoint, reads it and checks it against the options.
 */
#include "run/partida.h"

#include "io/arquivoseguro.h"
#include "io/configuracao.h"
#include "io/formato.h"
#include "core/gerador.h"
#include "core/mundo.h"
#include "run/opcoesmundo.h"
#include "run/serieretomadas.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sys/random.h>
#include <unistd.h>

namespace {

std::string semAbrir(const std::string &nome, const char *porque)
{
    return "cannot read " + nome + ": " + porque;
}

const char *porque(int numero)
{
    return numero == EISDIR ? "it is a folder" : std::strerror(numero);
}

}  // namespace

unsigned Partida::sortearSemente()
{
    // When the system gives fewer bytes than asked, the clock and the process number serve
    // instead. The product is taken first and wraps at 32 bits, so process 2 gives 1013904226; the
    // multiplier is odd, so two processes that read the same clock value still get different
    // seeds.
    unsigned s = 0;
    if (::getrandom(&s, sizeof s, 0) == static_cast<ssize_t>(sizeof s))
        return s;
    const auto agora = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<unsigned>(agora) ^ static_cast<unsigned>(::getpid()) * 2654435761u;
}

bool Partida::criar(const OpcoesMundo &o, bool quieto, Mundo &w, unsigned &semente,
                    const std::function<void(const std::string &)> &avisar)
{
    if (!verificar(o))
        return false;
    if (!relato.empty() && (faltou || !quieto))
        avisar(relato);
    // Set before montar(), so the caller can name the seed even when the simulation file is then
    // refused. A --seed of 0 counts as given.
    semente = o.semente ? *o.semente : sortearSemente();
    return montar(w, semente, o.populacao);
}

bool Partida::falhar(std::string texto)
{
    mensagem = std::move(texto);
    return false;
}

Parametros Partida::lerConfiguracao(FILE *f, int *lidos)
{
    Parametros p = Parametros::embutidos();
    const int n = Configuracao::ler(f, p);
    if (lidos)
        *lidos = n;
    return p;
}

void Partida::relatar(const std::string &nome, int lidos)
{
    const auto nomes = Parametros::nomes();
    const auto numeros = valores.valores();
    std::string lido, falta;
    // With 2 numbers read, the first two names go to lido and the other four to falta, with the
    // built-in values lerConfiguracao() left there.
    for (int i = 0; i < 6; ++i) {
        std::string &destino = i < lidos ? lido : falta;
        destino += (destino.empty() ? "" : ", ") + std::string(nomes[i]) + " " +
                   std::to_string(numeros[i]);
    }
    relato = nome + ": read " + lido;
    faltou = lidos < 6;
    if (faltou)
        relato += "; missing " + falta +
                  " (these are the world's built-in values; options given override them)";
}

bool Partida::verificar(const OpcoesMundo &a)
{
    if (!a.configuracao.empty()) {
        const std::string &nome = a.configuracao;
        int numero = 0;
        FILE *f = ArquivoSeguro::abrirParaLer(nome.c_str(), numero);
        if (!f)
            return falhar(semAbrir(nome, porque(numero)));
        int lidos = 0;
        valores = lerConfiguracao(f, &lidos);
        std::fclose(f);
        if (lidos == 0)
            return falhar(nome + ": not a configuration file (it holds no number; it should "
                                 "hold six, one per line: width, height, grainenergy, "
                                 "energyceil, mutationprobability, mutationintensity)");
        const auto fora = [](std::uint32_t lado) {
            return lado < OpcoesMundo::ladoMinimo || lado > OpcoesMundo::ladoMaximo;
        };
        // This comes before sobrepor(), so a size out of range in the file is refused even when
        // the options give another.
        if (fora(valores.width) || fora(valores.height))
            return falhar(nome + ": the world size " + std::to_string(valores.width) + "x" +
                          std::to_string(valores.height) + " is out of range (each side from " +
                          std::to_string(OpcoesMundo::ladoMinimo) + " to " +
                          std::to_string(OpcoesMundo::ladoMaximo) + ")");
        relatar(nome, lidos);
    }
    a.sobrepor(valores);

    carregar = a.carregar;
    if (!carregar.empty()) {
        int numero = 0;
        FILE *f = ArquivoSeguro::abrirParaLer(carregar.c_str(), numero);
        if (!f)
            return falhar(semAbrir(carregar, porque(numero)));
        // Opened just to see that it can be: montar() opens it again by the name kept in carregar.
        std::fclose(f);
    }
    return true;
}

bool Partida::ler(Mundo &w, const std::string &nome, bool fasesDoArquivo)
{
    recusado = false;
    FILE *f = std::fopen(nome.c_str(), "r");
    if (!f)
        return falhar(semAbrir(nome, std::strerror(errno)));
    // Read once: what the file is shows while the world is made from it.
    std::string raiz;
    const bool lido = w.load(f, &raiz, fasesDoArquivo);
    std::fclose(f);
    // The root's name is known once load() has run, so w may already have changed when the file is
    // refused.
    recusado = !lido || raiz != "simulation";
    if (!lido)
        return falhar(nome + ": not a simulation file (it is not well-formed XML)");
    if (raiz != "simulation")
        return falhar(nome + ": not a simulation file (its root element is '" + raiz + "')");
    return true;
}

bool Partida::montar(Mundo &w, unsigned semente, std::optional<std::uint32_t> populacao)
{
    // w must have its maths before this call, since they choose the generator that is seeded.
    Gerador::semear(semente, w.maths);
    if (!carregar.empty())
        return ler(w, carregar);
    valores.aplicar(w);
    w.clear();
    if (populacao)
        w.criarPopulacao(*populacao);
    else
        w.criarPopulacao();
    return true;
}

bool Partida::retomar(const OpcoesMundo &o, Mundo &w, Retomada &r, Retomada::Plano &plano)
{
    std::string erro;
    arquivoLido = SerieRetomadas::escolher(o.retomadaEntrada, o.ate, erro);
    if (arquivoLido.empty())
        return falhar(erro);
    if (!r.lerArquivo(arquivoLido, w, plano))
        return falhar(r.erro());
    // The checks follow the reading because the maths and the cycle come from the checkpoint, so
    // on a refusal w already holds it.
    if (const std::string m = o.conferirMatematica(w.maths); !m.empty())
        return falhar(m);
    // With --at 500 a checkpoint of cycle 600 is refused, while one of cycle 500 passes.
    if (o.ate && *o.ate < w.cicles)
        return falhar("--at " + std::to_string(*o.ate) + ": the checkpoint " + arquivoLido +
                      " is of cycle " + std::to_string(w.cicles) + ", after it");
    return true;
}
