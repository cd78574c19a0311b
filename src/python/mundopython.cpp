/*
 * Makes script-driven worlds from options, a simulation file or a checkpoint, and lets a script
 * edit, save and measure them. Each factory creates the object, opens a Vez on it, calls novoMundo
 * and only then fills the world, so that whatever the filling draws ends up in that world's own
 * generator state. Later calls that make creatures or write a checkpoint open a Vez of their own.
 * A file that cannot be opened or written comes out as ErroArquivo, refused content as
 * std::invalid_argument.
 */
#include "python/mundopython.h"

#include "stats/amostra.h"
#include "run/opcoesexecucao.h"
#include "io/arquivoseguro.h"
#include "core/biota.h"
#include "run/escritorcsv.h"
#include "io/formato.h"
#include "core/gerador.h"
#include "io/leitorxml.h"
#include "run/opcoesmundo.h"
#include "run/partida.h"
#include "run/serieretomadas.h"
#include "io/tabelafilogenia.h"
#include "run/tabelaevolucao.h"

#include "python/erroarquivo.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

std::string razao(int numero)
{
    // Copied into a string at once, since a later strerror call may overwrite the text it points
    // to.
    return std::strerror(numero);
}

// Opens a file to read, or says why not; a folder opens but holds nothing to read.
FILE *abrirParaLer(const std::string &nome, const char *modo)
{
    int numero = 0;
    FILE *f = ArquivoSeguro::abrirParaLer(nome.c_str(), numero, modo);
    if (!f)
        throw ErroArquivo(numero, nome, "cannot read " + nome + ": " + razao(numero));
    return f;
}

// Owns an open file and closes it when the scope ends, by a throw too. The pointer must not be
// null, which abrirParaLer ensures by throwing instead; a copy would close the same file twice.
class Fechar {
public:
    explicit Fechar(FILE *a) : f(a) {}
    ~Fechar() { std::fclose(f); }
    Fechar(const Fechar &) = delete;
    Fechar &operator=(const Fechar &) = delete;

private:
    FILE *f;
};

}  // namespace

// An empty gerador means that no turn has ended yet, so rand() is left as it stands. Ticking one
// world twice in a row finds its own state still in place and restores nothing; a turn of another
// world in between makes the comparison differ.
MundoPython::Vez::Vez(MundoPython &m) : dono(m)
{
    // A state equal to the world's, word for word, draws what the world's own would.
    if (!dono.gerador.empty() &&
        (Gerador::emUso() != dono.geradorDe || Gerador::estado() != dono.gerador))
        Gerador::restaurar(dono.gerador, dono.geradorDe);
    // Set without comparing, as it is a single number. On a world's first turn this is 0, so its
    // lineages do not count on from another world's.
    Biota::definirLinhagensCriadas(dono.linhagens);
}

// Runs when the turn ends by an exception too. The factories declare the Vez after the pointer to
// its world, so the world is still there to receive the state.
MundoPython::Vez::~Vez()
{
    dono.gerador = Gerador::estado();
    dono.geradorDe = Gerador::emUso();
    dono.linhagens = Biota::linhagensCriadas();
}

// The factories call this before any content is read, so that the tree's settings already hold
// when the first creatures come in.
void MundoPython::novoMundo()
{
    w = std::make_unique<Mundo>();
    w->filogenia.ativar(guarda != Arvore::Nenhuma);
    w->filogenia.guardarTerminados(guarda == Arvore::Todas);
}

std::unique_ptr<MundoPython> MundoPython::montar(const OpcoesMundo &o, unsigned semente,
                                                 std::optional<std::uint32_t> populacao, Arvore a)
{
    Partida partida;
    if (!partida.verificar(o))
        throw std::invalid_argument(partida.erro());
    std::unique_ptr<MundoPython> m(new MundoPython(a));
    Vez vez(*m);
    m->novoMundo();
    // Set before partida.montar, so that the world already has its maths while it is seeded and
    // filled.
    m->w->maths = o.matematicaDoMundo();
    if (!partida.montar(*m->w, semente, populacao)) {
        if (partida.conteudoRecusado())
            throw std::invalid_argument(partida.erro());
        throw ErroArquivo(0, o.carregar, partida.erro());
    }
    // The cycle is read after the mounting, so that the plan starts from wherever a loaded
    // simulation left the world.
    m->dados = {semente, m->w->cicles, OpcoesExecucao::cadaPadrao, 0, 0};
    return m;
}

std::unique_ptr<MundoPython> MundoPython::criar(unsigned semente, const Parametros &p,
                                                std::optional<std::uint32_t> populacao, Arvore a,
                                                Matematica m)
{
    OpcoesMundo o;
    o.matematica = m;
    o.largura = p.width;
    o.altura = p.height;
    o.grainenergy = p.grainenergy;
    o.energyceil = p.energyceil;
    o.mutationprobability = p.mutationprobability;
    o.mutationintensity = p.mutationintensity;
    return montar(o, semente, populacao, a);
}

std::unique_ptr<MundoPython> MundoPython::carregar(const std::string &nome, unsigned semente,
                                                   Arvore a, Matematica m)
{
    // Opened only to be closed: a name that cannot be read fails here with the system's error
    // number, whereas a file failure inside montar carries 0.
    std::fclose(abrirParaLer(nome, "r"));
    OpcoesMundo o;
    o.matematica = m;
    o.carregar = nome;
    return montar(o, semente, std::nullopt, a);
}

namespace {

// The world's measures of evolution go on when the checkpoint kept them.
bool lerRetomada(Retomada &r, Mundo &w, Retomada::Plano &dados,
                 const std::function<bool(Retomada &, Mundo &, Retomada::Plano &)> &ler)
{
    // The measures must be on while the checkpoint is read, to receive what it holds. If it held
    // none they go off again, and the first evolucao() rebuilds them from the tree. After a
    // failure they stay on, but both callers then throw and drop the world.
    w.evolucao.ativar(true);
    if (!ler(r, w, dados))
        return false;
    if (!r.medidasLidas())
        w.evolucao.ativar(false);
    return true;
}

}  // namespace

std::unique_ptr<MundoPython> MundoPython::retomar(const std::string &modelo, Arvore a,
                                                  std::optional<std::uint32_t> ate,
                                                  const std::function<bool()> &parar)
{
    std::string erro;
    const std::string nome = SerieRetomadas::escolher(modelo, ate, erro, "", "at=");
    if (nome.empty())
        throw std::invalid_argument(erro);
    FILE *f = abrirParaLer(nome, "rb");
    // Takes the file over at once, so that each throw below still closes it.
    const Fechar fechar(f);
    std::unique_ptr<MundoPython> m(new MundoPython(a));
    Vez vez(*m);
    m->novoMundo();
    Retomada r;
    if (!lerRetomada(r, *m->w, m->dados,
                     [f](Retomada &q, Mundo &w, Retomada::Plano &d) { return q.ler(f, w, d); }))
        throw std::invalid_argument(nome + ": " + r.erro());
    if (r.semAncestralidade())
        m->nota = nome + ": the checkpoint holds no ancestry; its " +
                  std::to_string(m->w->biotcount) +
                  " biots become roots, numbered as it lists them";
    // With ate=500, a checkpoint of cycle 400 goes on to be advanced, while one of cycle 600 is
    // refused, since a world cannot run backwards.
    if (ate && *ate < m->w->cicles)
        throw std::invalid_argument("at=" + std::to_string(*ate) + ": the checkpoint " + nome +
                                    " is of cycle " + std::to_string(m->w->cicles) + ", after it");
    // An empty std::function throws when called, so one that never stops stands in for it.
    if (ate && !SerieRetomadas::avancar(*m->w, m->dados, *ate, a == Arvore::Todas,
                                        parar ? parar : [] { return false; }))
        return nullptr;
    return m;
}

std::unique_ptr<MundoPython> MundoPython::deBytes(std::string_view bytes, Arvore a,
                                                  std::optional<unsigned> semente)
{
    std::unique_ptr<MundoPython> m(new MundoPython(a));
    Vez vez(*m);
    m->novoMundo();
    Retomada r;
    // The lambda copies the view, not the bytes, so the caller's buffer must last until the
    // reading ends.
    if (!lerRetomada(r, *m->w, m->dados, [bytes](Retomada &q, Mundo &w, Retomada::Plano &d) {
            return q.ler(bytes, w, d);
        }))
        throw std::invalid_argument("not a world's checkpoint: " + r.erro());
    if (semente) {
        // As a fresh world's seed goes in: the generator started afresh from it.
        Gerador::semear(*semente, m->w->maths);
        m->dados.semente = *semente;
        m->dados.origem = m->w->cicles;
    }
    return m;
}

std::string MundoPython::emBytes()
{
    // Retomada::gravar is handed the world and the plan but not the generator's state, so the turn
    // must put that in place first.
    const Vez vez(*this);
    return Retomada::gravar(*w, dados);
}

std::uint64_t MundoPython::novoBiota(const std::optional<Vetor> &p)
{
    const Vez vez(*this);
    // The creature is made whole before its position is replaced, so giving one does not change
    // what is drawn.
    Biota b(w.get());
    if (p)
        b.position = *p;
    w->insertBiota(b);
    // Relies on insertBiota putting the new creature at the front of the list.
    return w->biots.front().id;
}

std::uint64_t MundoPython::abrirBiota(const std::string &nome, Vetor p)
{
    // A file that is not a creature would still make a random one; refuse it before any draw.
    FILE *f = abrirParaLer(nome, "r");
    const Fechar fechar(f);
    std::string raiz;
    if (!LeitorXml::conferir(f, &raiz))
        throw std::invalid_argument(nome + ": not a creature file (it is not well-formed XML)");
    if (raiz != "biot")
        throw std::invalid_argument(nome + ": not a creature file (its root element is '" + raiz + "')");
    // The check has already read from the file, so the creature's reading must start again from
    // the top.
    std::rewind(f);
    const Vez vez(*this);
    w->insertBiota(Biota(w.get(), p, f));
    return w->biots.front().id;
}

void MundoPython::novoGrao(Vetor p)
{
    w->addGrain(p);
}

void MundoPython::novaParede(Vetor a, Vetor b)
{
    // Put at the front, which gives the newest-first order that preencherParedes hands out.
    w->walls.push_front(Parede(a, b));
}

std::size_t MundoPython::numeroDeBiotas() const
{
    return static_cast<std::size_t>(std::distance(w->biots.begin(), w->biots.end()));
}

ListaBiotas::iterator MundoPython::biotaNaLinha(std::size_t linha)
{
    // The walk stops at the end of the list, however large linha is. With three creatures, row 2
    // is the last and row 3 throws, as does row 0 of an empty world.
    auto b = w->biots.begin();
    for (std::size_t i = 0; i < linha && b != w->biots.end(); ++i)
        ++b;
    if (b == w->biots.end())
        throw std::out_of_range("no creature in row " + std::to_string(linha));
    return b;
}

void MundoPython::removerBiota(std::size_t linha)
{
    // A row holds only until the list changes: after novoBiota, the creature of row 0 is in row 1.
    w->removeBiota(&*biotaNaLinha(linha));
}

bool MundoPython::removerBiotaId(std::uint64_t id)
{
    for (const Biota &b : w->biots) {
        // Returns straight after the removal, so the loop never steps on from an element that has
        // gone.
        if (b.id == id)
            return w->removeBiota(&b);
    }
    return false;
}

std::string MundoPython::filogenia(bool todasAsLinhas) const
{
    char *texto = nullptr;
    std::size_t tamanho = 0;
    FILE *f = open_memstream(&texto, &tamanho);
    if (!f)
        throw std::bad_alloc();
    if (todasAsLinhas) {
        std::fputs((TabelaFilogenia::cabecalho() + '\n').c_str(), f);
        for (const Filogenia::No &n : w->filogenia.terminados())
            std::fputs(TabelaFilogenia::linha(n).c_str(), f);
        TabelaFilogenia::escreverVivos(f, *w);
    } else {
        TabelaFilogenia::escreverViva(f, w->filogenia);
    }
    // Closing flushes the stream and makes texto and tamanho final; they must not be read before.
    // The buffer is then the caller's to free.
    std::fclose(f);
    std::string t(texto, tamanho);
    std::free(texto);
    return t;
}

void MundoPython::escrever(const std::string &nome, const std::function<void(FILE *)> &conteudo)
{
    int numero = 0;
    // An empty text means success; otherwise numero goes with the message into the exception.
    const QString erro = ArquivoSeguro::gravar(QFile::decodeName(nome.c_str()), conteudo, &numero);
    if (!erro.isEmpty())
        throw ErroArquivo(numero, nome, "cannot write " + nome + ": " + erro.toStdString());
}

void MundoPython::salvar(const std::string &nome)
{
    escrever(nome, [this](FILE *f) { w->save(f); });
}

void MundoPython::salvarBiota(std::size_t linha, const std::string &nome)
{
    // Found before the file is touched, so a row that does not exist throws without writing
    // anything.
    const Biota &b = *biotaNaLinha(linha);
    escrever(nome, [&b](FILE *f) { b.salvar(f, false, 0); });
}

void MundoPython::gravarRetomada(const std::string &nome)
{
    const Vez vez(*this);
    escrever(nome, [this](FILE *f) { Retomada::gravar(f, *w, dados); });
}

std::vector<std::string> MundoPython::colunasEstatisticas()
{
    return camposCsv(EscritorCsv::cabecalho());
}

std::vector<std::string> MundoPython::estatisticas() const
{
    return camposCsv(EscritorCsv::formatar(*w, Amostra(*w)));
}

std::string MundoPython::alemDoMaximo(std::uint32_t maximo) const
{
    // The limit itself is allowed: with maximo 100, 100 biots give an empty text and 101 give the
    // message.
    if (w->biotcount <= maximo)
        return {};
    return "the population passed max_biots=" + std::to_string(maximo) + " at cycle " +
           std::to_string(w->cicles) + ", with " + std::to_string(w->biotcount) + " biots";
}

std::vector<std::string> MundoPython::colunasEvolucao()
{
    return camposCsv(TabelaEvolucao::cabecalho());
}

std::vector<std::string> MundoPython::evolucao()
{
    MedidasEvolucao &e = w->evolucao;
    if (!e.ativa()) {
        e.ativar(true);
        if (!e.reconstruir(w->filogenia, w->biots, w->cicles, nullptr)) {
            // Switched off again so that the next call retries the rebuilding instead of sampling
            // measures that were never completed.
            e.ativar(false);
            throw std::runtime_error("the world's tree does not hold its creatures");
        }
    }
    return camposCsv(TabelaEvolucao::formatar(e.amostrar(w->cicles)));
}

std::vector<std::string> MundoPython::camposCsv(const std::string &linha)
{
    // Starts with one empty field, so n commas give n + 1 fields: "a,,b" gives "a", "" and "b",
    // and an empty line gives one empty field.
    std::vector<std::string> c(1);
    for (char ch : linha) {
        if (ch == ',')
            c.emplace_back();
        else
            c.back() += ch;
    }
    return c;
}
