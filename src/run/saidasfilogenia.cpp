#include "run/saidasfilogenia.h"

#include "run/opcoesexecucao.h"
#include "run/conferenciasaidas.h"
#include "core/mundo.h"
#include "io/tabelafilogenia.h"
#include "io/tabelagenomas.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString nomeQt(const std::string &nome)
{
    return QFile::decodeName(nome.c_str());
}

std::string absoluto(const std::string &nome)
{
    return QFile::encodeName(QFileInfo(nomeQt(nome)).absoluteFilePath()).toStdString();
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

bool SaidasFilogenia::precisaArvore(const OpcoesExecucao &a)
{
    return !a.filogenia.empty() || !a.newick.empty() || !a.retomadaSaida.empty();
}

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

bool SaidasFilogenia::escrever(FILE *f, const std::string &texto)
{
    return std::fputs(texto.c_str(), f) >= 0;
}

bool SaidasFilogenia::abrirTodos(const Retomada::Marca *lida)
{
    nomeTodos = naSaida(args.filogenia) ? args.filogenia
                                        : ConferenciaSaidas::nomeDeSaida(args.filogenia, semente, primeiro);
    if (naSaida(nomeTodos)) {
        fTodos = stdout;
        return escreverTodos(TabelaFilogenia::cabecalho() + '\n');
    }
    const QByteArray alvo = QFile::encodeName(nomeQt(nomeTodos));
    if (lida && !lida->nome.empty() && lida->nome == absoluto(nomeTodos)) {
        // The same file as before the checkpoint: its rows up to the checkpoint are kept and
        // what came after them is cut, in place, once the file proves to be that run's.
        const int fd = ::open(alvo.constData(), O_RDWR | O_CLOEXEC);
        FILE *f = fd < 0 ? nullptr : ::fdopen(fd, "r+");
        struct stat st;
        std::string prefixo;
        // A checkpoint may claim more than the file holds: no more is read than is there.
        if (f && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            static_cast<std::uint64_t>(st.st_size) >= lida->bytes) {
            prefixo.resize(static_cast<std::size_t>(lida->bytes));
            prefixo.resize(std::fread(&prefixo[0], 1, prefixo.size(), f));
        }
        const bool dela = f && prefixo.size() == lida->bytes &&
                          Crc32::de(prefixo.data(), prefixo.size()) == lida->crc;
        if (!dela || ::ftruncate(fd, static_cast<off_t>(lida->bytes)) != 0 ||
            std::fseek(f, 0, SEEK_END) != 0) {
            const int e = errno;
            if (f)
                std::fclose(f);
            else if (fd >= 0)
                ::close(fd);
            falhou = true;
            mensagem = dela ? "cannot write " + nomeTodos + ": " + std::strerror(e)
                            : "cannot continue " + nomeTodos +
                                  ": it does not hold the rows the checkpoint was written with "
                                  "(give --phylogeny a new name to start a new file)";
            return false;
        }
        fTodos = f;
        duravel = true;
        bytes = prefixo.size();
        crc.somar(prefixo.data(), prefixo.size());
        return true;
    }
    // A run with checkpoints writes in place, so that a kill loses no row up to its last
    // checkpoint; a pipe or a device is written as it goes in any case.
    struct stat st;
    duravel = !args.retomadaSaida.empty() &&
              (::stat(alvo.constData(), &st) != 0 || S_ISREG(st.st_mode));
    if (duravel) {
        const int fd = ::open(alvo.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        fTodos = fd < 0 ? nullptr : ::fdopen(fd, "w");
        if (!fTodos) {
            const int e = errno;
            if (fd >= 0)
                ::close(fd);
            return falhar(nomeTodos, std::strerror(e));
        }
    } else {
        todos = std::make_unique<ArquivoSeguro>(nomeQt(nomeTodos));
        fTodos = todos->abrir();
        if (!fTodos)
            return falhar(nomeTodos, todos->erro().toStdString());
    }
    return escreverTodos(TabelaFilogenia::cabecalho() + '\n');
}

bool SaidasFilogenia::escreverTodos(const std::string &texto)
{
    errno = 0;
    if (!escrever(fTodos, texto))
        return falhar(nomeTodos, std::strerror(errno ? errno : EIO));
    bytes += texto.size();
    crc.somar(texto.data(), texto.size());
    return true;
}

bool SaidasFilogenia::abrir(const Mundo &w, const Retomada::Marca *lida)
{
    if (!args.filogenia.empty() && !args.filogeniaViva && !abrirTodos(lida))
        return false;

    if (!args.genomas.empty()) {
        porTick = ConferenciaSaidas::temTick(args.genomas);
        if (!porTick) {
            const std::string nome = ConferenciaSaidas::nomeDeSaida(args.genomas, semente, primeiro);
            if (naSaida(nome)) {
                fGenomas = stdout;
            } else {
                genomas = std::make_unique<ArquivoSeguro>(nomeQt(nome));
                fGenomas = genomas->abrir();
                if (!fGenomas)
                    return falhar(nome, genomas->erro().toStdString());
                const std::string nm =
                    ConferenciaSaidas::nomeDeSaida(nomeMembros(args.genomas), semente, primeiro);
                membros = std::make_unique<ArquivoSeguro>(nomeQt(nm));
                fMembros = membros->abrir();
                if (!fMembros)
                    return falhar(nm, membros->erro().toStdString());
                escrever(fMembros, TabelaGenomas::cabecalhoMembros() + '\n');
            }
            escrever(fGenomas, TabelaGenomas::cabecalho() + '\n');
        }
        if (!instantaneo(w))
            return false;
    }
    return true;
}

bool SaidasFilogenia::instantaneo(const Mundo &w)
{
    if (!porTick) {
        TabelaGenomas::escrever(fGenomas, w);
        if (fMembros)
            TabelaGenomas::escreverMembros(fMembros, w);
        if (fGenomas == stdout && std::fflush(stdout) != 0)
            return falhar("standard output", std::strerror(errno));
        return true;
    }
    const auto arquivo = [&](const std::string &modelo, bool deMembros) {
        const std::string nome = ConferenciaSaidas::nomeDeSaida(modelo, semente, w.cicles);
        const std::string erro = ArquivoSeguro::gravar(nomeQt(nome), [&](FILE *f) {
            if (deMembros) {
                escrever(f, TabelaGenomas::cabecalhoMembros() + '\n');
                TabelaGenomas::escreverMembros(f, w);
            } else {
                escrever(f, TabelaGenomas::cabecalho() + '\n');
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
    if (fTodos && !fila.empty()) {
        for (const Filogenia::No &n : fila)
            escreverTodos(TabelaFilogenia::linha(n));
        if (fTodos == stdout && std::fflush(stdout) != 0 && !falhou)
            falhar("standard output", std::strerror(errno));
    }
    fila.clear();
    if (naGrade && !args.genomas.empty() && !instantaneo(w))
        return false;
    return !falhou;
}

void SaidasFilogenia::marcar(Retomada::Marca &e)
{
    errno = 0;
    if (fTodos && duravel && (std::fflush(fTodos) != 0 || ::fsync(::fileno(fTodos)) != 0))
        falhar(nomeTodos, std::strerror(errno ? errno : EIO));
    const bool arquivo = !nomeTodos.empty() && !naSaida(nomeTodos);
    e.nome = arquivo ? absoluto(nomeTodos) : std::string();
    e.bytes = arquivo ? bytes : 0;
    e.crc = arquivo ? crc.valor() : 0;
}

bool SaidasFilogenia::fechar(ArquivoSeguro *a, FILE *&f, const std::string &nome)
{
    if (!f)
        return true;
    FILE *g = f;
    f = nullptr;
    if (!a) {
        errno = 0;
        const bool proprio = g != stdout;
        bool bom = std::fflush(g) == 0 && !std::ferror(g) && (!proprio || ::fsync(::fileno(g)) == 0);
        const int e = errno ? errno : EIO;
        if (proprio)
            bom = std::fclose(g) == 0 && bom;
        if (!bom)
            return falhar(proprio ? nome : "standard output", std::strerror(e));
        return true;
    }
    return a->concluir() || falhar(nome, a->erro().toStdString());
}

bool SaidasFilogenia::concluir(const Mundo &w, bool snapshotFeito)
{
    bool bom = !falhou;
    if (!args.genomas.empty()) {
        if (!snapshotFeito)
            bom = instantaneo(w) && bom;
        bom = fechar(genomas.get(), fGenomas, ConferenciaSaidas::nomeDeSaida(args.genomas, semente, primeiro)) && bom;
        bom = fechar(membros.get(), fMembros,
                     ConferenciaSaidas::nomeDeSaida(nomeMembros(args.genomas), semente, primeiro)) && bom;
    }
    if (fTodos) {
        TabelaFilogenia::escreverVivos(fTodos, w);
        bom = fechar(todos.get(), fTodos, nomeTodos) && bom;
    }
    const auto inteiro = [&](const std::string &modelo, const std::function<void(FILE *)> &conteudo) {
        if (naSaida(modelo)) {
            conteudo(stdout);
            FILE *f = stdout;
            return fechar(nullptr, f, modelo);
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
                  if (args.newickNos)
                      TabelaFilogenia::escreverNewickNos(f, w.filogenia);
                  else
                      TabelaFilogenia::escreverNewick(f, w.filogenia, w.cicles);
              }) && bom;
    return bom;
}
