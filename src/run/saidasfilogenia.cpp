/*
 * Writes what a run tells of its creatures' descent and genomes: rows for finished tree nodes as
 * the ticks go, snapshots of the living with a second table for their limbs, and whole trees at
 * the end. abrir() comes first, aposTick() follows each tick, marcar() records for a checkpoint
 * how far the files go, and concluir() completes them. Tables that grow go through SaidaContinua,
 * while trees and snapshots with a file per tick are written whole in one step. When alheios is
 * set, the marked files belong to another run and are at most copied, never continued. The first
 * failure is kept in falhou and makes later results false.
 */
#include "run/saidasfilogenia.h"

#include "run/opcoesexecucao.h"
#include "run/conferenciasaidas.h"
#include "core/mundo.h"
#include "io/tabelafilogenia.h"
#include "io/tabelagenomas.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

QString nomeQt(const std::string &nome)
{
    return QFile::decodeName(nome.c_str());
}

bool naSaida(const std::string &nome)
{
    return nome == "-";
}

}  // namespace

SaidasFilogenia::SaidasFilogenia(const OpcoesExecucao &a, unsigned s, std::uint32_t p)
    : args(a), semente(s), primeiro(p)
{
}

SaidasFilogenia::~SaidasFilogenia() = default;

// Writing checkpoints is enough to need the tree, even with no tree output asked for; --genomes
// alone is not.
bool SaidasFilogenia::precisaArvore(const OpcoesExecucao &a)
{
    return !a.filogenia.empty() || !a.newick.empty() || !a.retomadaSaida.empty();
}

// The limbs table has no name of its own when the genomes go to standard output, which then
// carries the creatures' table alone.
std::string SaidasFilogenia::nomeMembros(const std::string &genomas)
{
    return genomas.empty() || naSaida(genomas) ? std::string() : TabelaGenomas::nomeMembros(genomas);
}

bool SaidasFilogenia::falhar(const std::string &nome, const std::string &porque)
{
    if (!falhou)
        mensagem = "cannot write " + nome + ": " + porque;
    falhou = true;
    return false;
}

bool SaidasFilogenia::falhar(const SaidaContinua &s)
{
    if (!falhou)
        mensagem = s.erro();
    falhou = true;
    return false;
}

bool SaidasFilogenia::abrir(const Mundo &w, const Retomada::Marcas *lidas)
{
    const bool noLugar = !args.retomadaSaida.empty();
    // With filogeniaViva nothing is written as the run goes: concluir() writes that table whole.
    if (!args.filogenia.empty() && !args.filogeniaViva) {
        const std::string nome = naSaida(args.filogenia)
                                     ? args.filogenia
                                     : ConferenciaSaidas::nomeDeSaida(args.filogenia, semente, primeiro);
        todos = std::make_unique<SaidaContinua>(nome, "--phylogeny");
        const Retomada::Marca *m = lidas ? &lidas->filogenia : nullptr;
        if (!(alheios.empty() ? todos->abrir(m, noLugar)
                              : todos->abrirOutro(m, noLugar, alheios, copia(m))))
            return falhar(*todos);
    }
    // With a tick in the name each snapshot has a file of its own, so there is no stream to open
    // and genomas and membros stay null.
    porTick = ConferenciaSaidas::temTick(args.genomas);
    if (!args.genomas.empty() && !porTick && !abrirGenomas(lidas))
        return false;
    // Every file continued is found to be the checkpoint's before any is cut.
    for (SaidaContinua *s : {todos.get(), genomas.get(), membros.get()}) {
        if (s && !s->cortar())
            return falhar(*s);
    }
    // A continued file already begins with its header; writing it again would put it among the
    // rows.
    if (todos && !todos->continuada() && !todos->escrever(TabelaFilogenia::cabecalho() + '\n'))
        return falhar(*todos);
    if (membros && !membros->continuada() && !membros->escrever(TabelaGenomas::cabecalhoMembros() + '\n'))
        return falhar(*membros);
    if (genomas && !genomas->continuada() && !genomas->escrever(TabelaGenomas::cabecalho() + '\n'))
        return falhar(*genomas);
    if (args.genomas.empty())
        return true;
    // A file continued holds the snapshots up to the checkpoint's cycle, that one's too when
    // it had one.
    if (genomas && genomas->continuada()) {
        // Stops concluir() from repeating rows: if the checkpoint of cycle 500 had its snapshot
        // and the run ends at 500, none is added. Without one, ultimoInstantaneo is left alone and
        // the end can still write it. lidas is not null here, since a file is continued only from
        // a mark.
        if (lidas->instantaneo)
            ultimoInstantaneo = w.cicles;
        return true;
    }
    return instantaneo(w);
}

// Decides whether a new file may begin with the marked file's rows. A marked file that changed or
// went missing is not a failure: the run goes on without those rows and a note says so.
bool SaidasFilogenia::copia(const Retomada::Marca *m)
{
    if (!copiarAlheios || !m || m->nome.empty())
        return false;
    if (SaidaContinua::confere(*m))
        return true;
    notas.push_back(m->nome + ", which the checkpoint records, is not there as it was then: " +
                    alheios + " writes only what follows the checkpoint");
    return false;
}

bool SaidasFilogenia::abrirGenomas(const Retomada::Marcas *lidas)
{
    const bool noLugar = !args.retomadaSaida.empty();
    const std::string nome = ConferenciaSaidas::nomeDeSaida(args.genomas, semente, primeiro);
    genomas = std::make_unique<SaidaContinua>(nome, "--genomes");
    const std::string nomeDosMembros =
        ConferenciaSaidas::nomeDeSaida(nomeMembros(args.genomas), semente, primeiro);
    if (!alheios.empty()) {
        // Both files begin with the run's snapshots, or neither does.
        const bool copiar = !naSaida(nome) && copia(lidas ? &lidas->genomas : nullptr) &&
                            copia(lidas ? &lidas->membros : nullptr);
        if (!genomas->abrirOutro(lidas ? &lidas->genomas : nullptr, noLugar, alheios, copiar))
            return falhar(*genomas);
        if (naSaida(nome))
            return true;
        membros = std::make_unique<SaidaContinua>(nomeDosMembros, "--genomes");
        return membros->abrirOutro(lidas ? &lidas->membros : nullptr, noLugar, alheios, copiar) ||
               falhar(*membros);
    }
    if (!genomas->abrir(lidas ? &lidas->genomas : nullptr, noLugar))
        return falhar(*genomas);
    if (naSaida(nome))
        return true;
    // The limbs file goes with the creatures' file: both continue, or both start anew.
    const bool continua = genomas->continuada();
    membros = std::make_unique<SaidaContinua>(nomeDosMembros, "--genomes");
    // Once the creatures' file is continued, the limbs file must be the marked one too, and a
    // mismatch is an error. Otherwise no mark is passed and it starts anew.
    return membros->abrir(continua ? &lidas->membros : nullptr, noLugar, continua) || falhar(*membros);
}

bool SaidasFilogenia::instantaneo(const Mundo &w)
{
    // Set before the writing, so concluir() does not try the same cycle again after a failure.
    ultimoInstantaneo = w.cicles;
    if (!porTick) {
        bool bom = true;
        TabelaGenomas::linhas(w, [&](const std::string &l) { bom = genomas->escrever(l) && bom; });
        if (membros)
            TabelaGenomas::linhasMembros(w, [&](const std::string &l) { bom = membros->escrever(l) && bom; });
        // If genomas has no error, the failure came from membros, which must then exist.
        if (!bom || !genomas->descarregar())
            return falhar(!genomas->erro().empty() ? *genomas : *membros);
        return true;
    }
    // Named with the current cycle rather than the run's first, so that successive snapshots do
    // not replace each other.
    const auto arquivo = [&](const std::string &modelo, bool deMembros) {
        const std::string nome = ConferenciaSaidas::nomeDeSaida(modelo, semente, w.cicles);
        const std::string erro = ArquivoSeguro::gravar(nomeQt(nome), [&](FILE *f) {
            if (deMembros) {
                std::fputs((TabelaGenomas::cabecalhoMembros() + '\n').c_str(), f);
                TabelaGenomas::escreverMembros(f, w);
            } else {
                std::fputs((TabelaGenomas::cabecalho() + '\n').c_str(), f);
                TabelaGenomas::escrever(f, w);
            }
        }).toStdString();
        return erro.empty() || falhar(nome, erro);
    };
    return arquivo(args.genomas, false) && arquivo(nomeMembros(args.genomas), true);
}

bool SaidasFilogenia::aposTick(Mundo &w, bool naGrade)
{
    std::vector<Filogenia::No> &fila = w.filogenia.terminados();
    if (todos && !fila.empty()) {
        bool bom = true;
        for (const Filogenia::No &n : fila)
            bom = todos->escrever(TabelaFilogenia::linha(n)) && bom;
        if (!(bom && todos->descarregar()))
            falhar(*todos);
    }
    // Emptied even when no table is written, so the queue does not grow over the run and no node
    // is written twice.
    fila.clear();
    if (naGrade && !args.genomas.empty() && !instantaneo(w))
        return false;
    // Also false for an earlier failure, such as one in marcar(), which returns nothing itself.
    return !falhou;
}

void SaidasFilogenia::marcar(const Mundo &w, Retomada::Marcas &m)
{
    // Starts from empty marks, so an output not in use is recorded as having none.
    m = Retomada::Marcas();
    if (todos && !todos->marcar(m.filogenia))
        falhar(*todos);
    if (genomas && !genomas->marcar(m.genomas))
        falhar(*genomas);
    if (membros && !membros->marcar(m.membros))
        falhar(*membros);
    // Tells a resumed run whether the file already holds this cycle's snapshot. It is false with a
    // file per tick, where genomas is null.
    m.instantaneo = genomas && ultimoInstantaneo == w.cicles;
}

bool SaidasFilogenia::fechar(SaidaContinua *s)
{
    return !s || s->concluir() || falhar(*s);
}

// Each step runs before its result is joined to bom, so a failure in one output does not keep the
// others from being closed or written.
bool SaidasFilogenia::concluir(const Mundo &w)
{
    bool bom = !falhou;
    if (!args.genomas.empty()) {
        if (ultimoInstantaneo != w.cicles)
            bom = instantaneo(w) && bom;
        bom = fechar(genomas.get()) && bom;
        bom = fechar(membros.get()) && bom;
    }
    if (todos) {
        // The living go straight to the stream, past the count the marks use: a run resumed from
        // an earlier checkpoint cuts these rows off and writes them afresh at its own end. This
        // must precede fechar(), after which the stream is gone.
        if (todos->arquivo())
            TabelaFilogenia::escreverVivos(todos->arquivo(), w);
        bom = fechar(todos.get()) && bom;
    }
    const auto inteiro = [&](const std::string &modelo, const std::function<void(FILE *)> &conteudo) {
        if (naSaida(modelo)) {
            conteudo(stdout);
            // Cleared after the content is written, so that an old errno is not given as the
            // reason; ferror still catches a write that failed earlier.
            errno = 0;
            return (std::fflush(stdout) == 0 && !std::ferror(stdout)) ||
                   falhar("standard output", std::strerror(errno ? errno : EIO));
        }
        const std::string nome = ConferenciaSaidas::nomeDeSaida(modelo, semente, primeiro);
        const std::string erro = ArquivoSeguro::gravar(nomeQt(nome), conteudo).toStdString();
        return erro.empty() || falhar(nome, erro);
    };
    if (!args.filogenia.empty() && args.filogeniaViva)
        bom = inteiro(args.filogenia,
                      [&w](FILE *f) { TabelaFilogenia::escreverViva(f, w.filogenia); }) && bom;
    if (!args.newick.empty())
        bom = inteiro(args.newick, [&](FILE *f) {
                  // The form by nodes takes the tree alone, while the other also needs the cycle
                  // the run ended at.
                  if (args.newickNos)
                      TabelaFilogenia::escreverNewickNos(f, w.filogenia);
                  else
                      TabelaFilogenia::escreverNewick(f, w.filogenia, w.cicles);
              }) && bom;
    return bom;
}
