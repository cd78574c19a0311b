#include "execucao.h"

#include "arquivoseguro.h"
#include "barraprogresso.h"
#include "escritorcsv.h"
#include "interrupcao.h"
#include "mundo.h"
#include "partida.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <ctime>
#include <memory>
#include <unistd.h>

namespace {

QString nomeQt(const std::string &nome)
{
    return QFile::decodeName(nome.c_str());
}

bool mesmoArquivo(const std::string &a, const std::string &b)
{
    return !a.empty() && !b.empty() &&
           QFileInfo(nomeQt(a)).absoluteFilePath() == QFileInfo(nomeQt(b)).absoluteFilePath();
}

}  // namespace

Execucao::Execucao(const Argumentos &a, FILE *s, FILE *e) : args(a), saida(s), erros(e) {}

void Execucao::avisar(const std::string &texto)
{
    std::fprintf(erros, "zentoka-batch: %s\n", texto.c_str());
}

bool Execucao::verificarSaidas()
{
    if (mesmoArquivo(args.estatisticas, args.salvar)) {
        avisar("--stats and --save name the same file");
        return false;
    }
    if (mesmoArquivo(args.estatisticas, args.carregar)) {
        avisar("--stats would replace the simulation file given to --load");
        return false;
    }
    if (!args.salvar.empty()) {
        if (QFileInfo(nomeQt(args.salvar)).isDir()) {
            avisar("cannot write " + args.salvar + ": it is a folder");
            return false;
        }
        // A trial of the safe writer: what it creates is dropped unfinished, so the file
        // already there stays as it is until the run's first save, and a pipe is not opened.
        ArquivoSeguro ensaio(nomeQt(args.salvar));
        if (!ensaio.ensaiar()) {
            avisar("cannot write " + args.salvar + ": " + ensaio.erro().toStdString());
            return false;
        }
    }
    if (!args.estatisticas.empty() && QFileInfo(nomeQt(args.estatisticas)).isDir()) {
        avisar("cannot write " + args.estatisticas + ": it is a folder");
        return false;
    }
    return true;
}

bool Execucao::salvarMundo(Mundo &w)
{
    ArquivoSeguro arquivo(nomeQt(args.salvar));
    FILE *f = arquivo.abrir();
    if (!f) {
        avisar("cannot write " + args.salvar + ": " + arquivo.erro().toStdString());
        return false;
    }
    w.save(f);
    if (std::fflush(f) != 0 || std::ferror(f)) {
        avisar("cannot write " + args.salvar + ": write error");
        return false;
    }
    if (!arquivo.concluir()) {
        avisar("cannot write " + args.salvar + ": " + arquivo.erro().toStdString());
        return false;
    }
    return true;
}

int Execucao::executar()
{
    // From here on an interruption only stops the ticks, so no temporary file is left behind.
    Interrupcao::instalar();
    Partida partida;
    if (!partida.verificar(args)) {
        avisar(partida.erro());
        return Falha;
    }
    if (!verificarSaidas())
        return Falha;
    std::unique_ptr<EscritorCsv> csv;
    if (!args.estatisticas.empty()) {
        csv = std::make_unique<EscritorCsv>(args.estatisticas);
        if (!csv->abrir()) {
            avisar(csv->erro());
            return Falha;
        }
    }

    const unsigned semente =
        args.semente ? *args.semente : static_cast<unsigned>(std::time(nullptr));
    if (!args.semente) {
        std::fprintf(saida, "zentoka-batch: seed %u\n", semente);
        std::fflush(saida);
    }

    // The world seeds rand() from the clock as it is built; the run's seed comes after that.
    auto w = std::make_unique<Mundo>();
    if (!partida.montar(*w, semente)) {
        avisar(partida.erro());
        return Falha;
    }

    const std::uint64_t total = *args.ticks;
    BarraProgresso barra(total, !args.quieto && isatty(fileno(erros)), erros);
    const auto inicio = std::chrono::steady_clock::now();

    if (csv)
        csv->linha(*w);
    std::uint64_t feitos = 0;
    std::uint64_t ultimaLinha = 0;
    bool falhou = false;
    while (feitos < total && !Interrupcao::pedida()) {
        w->tick();
        ++feitos;
        if (csv && feitos % args.cada == 0) {
            csv->linha(*w);
            ultimaLinha = feitos;
        }
        if (args.salvarCada && feitos % args.salvarCada == 0 && feitos != total &&
            !salvarMundo(*w)) {
            falhou = true;
            break;
        }
        barra.atualizar(feitos);
    }
    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    barra.terminar();

    // The last state reached always ends the outputs, also when the run was cut short.
    if (csv && ultimaLinha != feitos)
        csv->linha(*w);
    if (!falhou && !args.salvar.empty() && !salvarMundo(*w))
        falhou = true;
    if (csv && !csv->concluir()) {
        avisar(csv->erro());
        falhou = true;
    }

    const double ritmo = segundos > 0 ? static_cast<double>(feitos) / segundos : 0.0;
    if (Interrupcao::pedida() && feitos < total) {
        std::fprintf(erros,
                     "zentoka-batch: interrupted after %llu of %llu ticks in %.3f s, %.1f "
                     "ticks/s, seed %u\n",
                     static_cast<unsigned long long>(feitos),
                     static_cast<unsigned long long>(total), segundos, ritmo, semente);
        return falhou ? Falha : 128 + Interrupcao::sinal();
    }
    if (!args.quieto)
        std::fprintf(saida, "zentoka-batch: %llu ticks in %.3f s, %.1f ticks/s, seed %u\n",
                     static_cast<unsigned long long>(feitos), segundos, ritmo, semente);
    return falhou ? Falha : Pronto;
}
