/*
 * Builds a table of options and uses it both to read a command line and to print the help. The
 * registering methods append entries, whose order is the order of the help; analisar() looks
 * arguments up through procurar() and runs the entry's handler, which stores the value directly in
 * the caller's variable. Those variables are held by reference, so they must outlive the parsing.
 * Entries without a handler or a refusal exist for the help alone.
 */
#include "run/tabelaopcoes.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

// Where the descriptions start in the help text.
constexpr std::size_t colunaDaAjuda = 31;

}  // namespace

std::string TabelaOpcoes::faixa(std::uint32_t minimo, std::uint32_t maximo)
{
    return "a whole number from " + std::to_string(minimo) + " to " + std::to_string(maximo);
}

// valor is written only on success, which lets callers keep a default there.
bool TabelaOpcoes::lerNatural(const std::string &texto, std::uint32_t minimo,
                              std::uint32_t maximo, std::uint32_t &valor)
{
    if (texto.empty() || texto[0] < '0' || texto[0] > '9')
        return false;
    // Read in 64 bits so that 4294967296 is seen whole and refused by the range instead of
    // wrapping to 0; a number too long even for that comes back as an error from from_chars.
    std::uint64_t v = 0;
    const char *fim = texto.data() + texto.size();
    const auto r = std::from_chars(texto.data(), fim, v);
    if (r.ec != std::errc() || r.ptr != fim || v < minimo || v > maximo)
        return false;
    valor = static_cast<std::uint32_t>(v);
    return true;
}

// Splits at the first "x": "640x480" gives 640 and 480, while "1x2x3" leaves "2x3" for the height
// and is refused. The width is stored before the height is read, so both count only when the
// result is true.
bool TabelaOpcoes::lerTamanho(const std::string &texto, std::uint32_t &largura,
                              std::uint32_t &altura)
{
    const auto x = texto.find('x');
    const std::uint32_t maior = std::numeric_limits<std::uint32_t>::max();
    return x != std::string::npos && lerNatural(texto.substr(0, x), 0, maior, largura) &&
           lerNatural(texto.substr(x + 1), 0, maior, altura);
}

// The name is the label up to its first space, or all of it without one. The reference returned
// holds only until the next entry is added, since the vector may move its entries.
TabelaOpcoes::Entrada &TabelaOpcoes::acrescentar(const std::string &rotulo,
                                                 const std::string &ajuda)
{
    Entrada e;
    e.rotulo = rotulo;
    e.nome = rotulo.substr(0, rotulo.find(' '));
    e.ajuda = ajuda;
    entradas.push_back(std::move(e));
    return entradas.back();
}

void TabelaOpcoes::sinal(const std::string &rotulo, bool &destino, const std::string &ajuda)
{
    acrescentar(rotulo, ajuda).marcar = [&destino] { destino = true; };
}

void TabelaOpcoes::natural(const std::string &rotulo, std::uint32_t minimo,
                           std::uint32_t maximo, std::optional<std::uint32_t> &destino,
                           const std::string &ajuda)
{
    const std::string nome = rotulo.substr(0, rotulo.find(' '));
    valor(rotulo, [nome, minimo, maximo, &destino](const std::string &v) {
        // Read into a local first, so a refused value leaves the optional as it was and the caller
        // can still tell that nothing was given.
        std::uint32_t x = 0;
        if (!lerNatural(v, minimo, maximo, x))
            return nome + ": '" + v + "' is not " + faixa(minimo, maximo);
        destino = x;
        return std::string();
    }, ajuda);
}

void TabelaOpcoes::natural(const std::string &rotulo, std::uint32_t minimo,
                           std::uint32_t maximo, std::uint32_t &destino,
                           const std::string &ajuda)
{
    const std::string nome = rotulo.substr(0, rotulo.find(' '));
    valor(rotulo, [nome, minimo, maximo, &destino](const std::string &v) {
        if (!lerNatural(v, minimo, maximo, destino))
            return nome + ": '" + v + "' is not " + faixa(minimo, maximo);
        return std::string();
    }, ajuda);
}

void TabelaOpcoes::arquivo(const std::string &rotulo, std::string &destino,
                           const std::string &ajuda)
{
    const std::string nome = rotulo.substr(0, rotulo.find(' '));
    valor(rotulo, [nome, &destino](const std::string &v) {
        if (v.empty())
            return "option " + nome + " needs a file name";
        destino = v;
        return std::string();
    }, ajuda);
}

void TabelaOpcoes::valor(const std::string &rotulo, Tratar tratar, const std::string &ajuda)
{
    Entrada &e = acrescentar(rotulo, ajuda);
    e.comValor = true;
    e.tratar = std::move(tratar);
}

// With no label and no help text the entry adds nothing to ajuda(), yet its message makes
// procurar() find it.
void TabelaOpcoes::recusada(const std::string &nome, const std::string &mensagem)
{
    Entrada e;
    e.nome = nome;
    e.recusa = mensagem;
    entradas.push_back(std::move(e));
}

// The option must already be in the table; an unknown name changes nothing.
void TabelaOpcoes::apelido(const std::string &curto, const std::string &nome)
{
    for (Entrada &e : entradas) {
        if (e.nome == nome)
            e.curto = curto;
    }
}

void TabelaOpcoes::texto(const std::string &linhas)
{
    Entrada e;
    e.ajuda = linhas;
    entradas.push_back(std::move(e));
}

void TabelaOpcoes::linha(const std::string &rotulo, const std::string &ajuda)
{
    Entrada e;
    e.rotulo = rotulo;
    e.ajuda = ajuda;
    entradas.push_back(std::move(e));
}

// Lines of help have an empty name and most options may have no short one, so without these tests
// an empty argument would match them. The first entry that fits wins.
const TabelaOpcoes::Entrada *TabelaOpcoes::procurar(const std::string &nome) const
{
    for (const Entrada &e : entradas) {
        if ((e.marcar || e.tratar || !e.recusa.empty()) && (e.nome == nome || (!e.curto.empty() && e.curto == nome)))
            return &e;
    }
    return nullptr;
}

bool TabelaOpcoes::falhar(std::string texto)
{
    mensagem = std::move(texto);
    return false;
}

// Arguments are handled from left to right, and the variables set before a failure keep their new
// values. The options seen stay in vistas, so a second call on the same table refuses them as
// repeated.
bool TabelaOpcoes::analisar(const std::vector<std::string> &args)
{
    bool fimDasOpcoes = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (fimDasOpcoes) {
            if (!resto)
                return falhar("unexpected argument '" + args[i] + "'");
            resto->push_back(args[i]);
            continue;
        }
        if (args[i] == "--") {
            fimDasOpcoes = true;
            continue;
        }
        std::string nome = args[i];
        std::optional<std::string> valor;
        const auto igual = nome.find('=');
        // Only long options take "=", split at the first one: "--load=a=b" gives --load the value
        // "a=b". "-h=x" stays whole and is looked up as a name.
        if (nome.rfind("--", 0) == 0 && igual != std::string::npos) {
            valor = nome.substr(igual + 1);
            nome.erase(igual);
        }
        const Entrada *e = procurar(nome);
        if (!e) {
            if (nome.empty() || nome[0] != '-') {
                if (!resto)
                    return falhar("unexpected argument '" + args[i] + "'");
                resto->push_back(args[i]);
                continue;
            }
            return falhar("unknown option '" + nome + "'");
        }
        if (!e->recusa.empty())
            return falhar(e->recusa);
        // "--name=" also counts as giving a value, though an empty one, because valor is then set.
        if (!e->comValor && valor)
            return falhar("option " + nome + " takes no value");
        // The long name is recorded whichever form was typed, so an option and its short form
        // together count as a repeat, and dada() needs only the long one.
        if (!vistas.insert(e->nome).second)
            return falhar("option " + e->nome + " given more than once");
        if (!e->comValor) {
            e->marcar();
            continue;
        }
        if (!valor) {
            if (i + 1 >= args.size())
                return falhar("option " + nome + " needs a value");
            // The next argument is taken as the value whatever it looks like, even when it begins
            // with "-" or is "--".
            valor = args[++i];
        }
        std::string recusa = e->tratar(*valor);
        if (!recusa.empty())
            return falhar(std::move(recusa));
    }
    return true;
}

std::string TabelaOpcoes::ajuda() const
{
    std::string t;
    for (const Entrada &e : entradas) {
        if (e.rotulo.empty()) {
            t += e.ajuda;
            continue;
        }
        std::string esquerda = "  " + (e.curto.empty() ? "" : e.curto + ", ") + e.rotulo;
        std::size_t inicio = 0;
        do {
            const std::size_t fim = e.ajuda.find('\n', inicio);
            // Pads to the description column, or by one space when the label already reaches it.
            // The left part is empty from the second line on, so those lines get 31 spaces.
            esquerda.resize(std::max(esquerda.size() + 1, colunaDaAjuda), ' ');
            t += esquerda + e.ajuda.substr(inicio, fim - inicio) + '\n';
            esquerda.clear();
            // For "a\nb" the first pass ends at 1 and the next starts at 2; there no line break is
            // found and npos ends the loop. An entry with an empty description still prints its
            // label, as the test comes last.
            inicio = fim == std::string::npos ? fim : fim + 1;
        } while (inicio != std::string::npos);
    }
    return t;
}
