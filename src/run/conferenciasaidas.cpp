/*
 * Expands output name templates and refuses a set of names that would collide or could not be
 * written. conferir goes from outputs against each other, to outputs against inputs, to a trial of
 * writing, and returns the first fault it meets. Both comparisons ask mesmoArquivo about the first
 * cycle's names, then tickQueAlcanca about later cycles. campoDeTick is the one parser of the
 * tick's field, so the names checked follow the same rules as the names nomeDeSaida builds.
 */
#include "run/conferenciasaidas.h"

#include "io/arquivoseguro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString nomeQt(const std::string &nome)
{
    return QFile::decodeName(nome.c_str());
}

QString identidade(const std::string &nome)
{
    // Mapping "-" to a path lets it compare equal to another name that leads to standard output.
    return nome == "-" ? ArquivoSeguro::identidade(QStringLiteral("/dev/stdout"))
                       : ArquivoSeguro::identidade(nomeQt(nome));
}

std::string emTick(std::uint32_t t)
{
    return " at tick " + std::to_string(t);
}

// The length of the tick's field that starts at i, {tick} or {tick:0N}, or 0 when none does;
// largura receives N, 0 for the plain one.
std::size_t campoDeTick(const std::string &modelo, std::size_t i, int &largura)
{
    largura = 0;
    if (modelo.compare(i, 6, "{tick}") == 0)
        return 6;
    if (modelo.compare(i, 7, "{tick:0") != 0)
        return 0;
    // At most two digits are read, the first not 0 and the value from 1 to larguraMaxima:
    // "{tick:05}" gives largura 5 and length 9, while "{tick:00}" and "{tick:011}" give 0 and stay
    // plain text.
    std::size_t j = i + 7;
    int n = 0;
    while (j < modelo.size() && j < i + 9 && modelo[j] >= '0' && modelo[j] <= '9')
        n = n * 10 + (modelo[j++] - '0');
    if (j == i + 7 || j >= modelo.size() || modelo[j] != '}' || modelo[i + 7] == '0' || n < 1 ||
        n > ConferenciaSaidas::larguraMaxima)
        return 0;
    largura = n;
    return j + 1 - i;
}

}  // namespace

bool ConferenciaSaidas::temTick(const std::string &modelo)
{
    int largura = 0;
    // The search resumes one character after a brace that fails, so the field in "{{tick}" is
    // still found.
    for (std::size_t i = modelo.find('{'); i != std::string::npos; i = modelo.find('{', i + 1)) {
        if (campoDeTick(modelo, i, largura))
            return true;
    }
    return false;
}

std::string ConferenciaSaidas::nomeDeSaida(const std::string &modelo, unsigned semente,
                                           std::uint32_t tick)
{
    std::string nome;
    int largura = 0;
    for (std::size_t i = 0; i < modelo.size();) {
        if (modelo.compare(i, 6, "{seed}") == 0) {
            nome += std::to_string(semente);
            i += 6;
        } else if (const std::size_t n = campoDeTick(modelo, i, largura)) {
            const std::string numero = std::to_string(tick);
            // Only shorter numbers are padded: with {tick:03}, 7 becomes 007 and 1234 stays whole.
            // The plain field leaves largura at 0 and gets no zeros.
            if (numero.size() < static_cast<std::size_t>(largura))
                nome.append(static_cast<std::size_t>(largura) - numero.size(), '0');
            nome += numero;
            i += n;
        } else {
            nome += modelo[i++];
        }
    }
    return nome;
}

bool ConferenciaSaidas::mesmoArquivo(const std::string &a, const std::string &b)
{
    return !a.empty() && !b.empty() && identidade(a) == identidade(b);
}

// Works backwards instead of trying every cycle: the template becomes a pattern, the pattern reads
// a tick out of outro, and the name built from that tick must be the same file.
std::optional<std::uint32_t> ConferenciaSaidas::tickQueAlcanca(const std::string &modelo,
                                                               unsigned semente,
                                                               const std::string &outro)
{
    if (!temTick(modelo) || outro.empty() || outro == "-")
        return {};
    // The name's text around its tick's fields, with {seed} in place, as an absolute path.
    std::string comMarca;
    std::vector<int> larguras;
    for (std::size_t i = 0; i < modelo.size();) {
        int largura = 0;
        if (const std::size_t n = campoDeTick(modelo, i, largura)) {
            // The mark replaces the field before nomeDeSaida runs below, so only {seed} is left to
            // expand there and the tick 0 passed to it has no effect.
            comMarca += '\x01';
            larguras.push_back(largura);
            i += n;
        } else {
            comMarca += modelo[i++];
        }
    }
    comMarca = nomeDeSaida(comMarca, semente, 0);
    const QChar marca(0x1);
    const QStringList partes =
        QDir::cleanPath(QFileInfo(nomeQt(comMarca)).absoluteFilePath()).split(marca);
    QString padrao = QStringLiteral("^");
    for (int i = 0; i < partes.size(); ++i) {
        // Each field its own number, as written; the name made from the first one's tells
        // whether they agree.
        if (i > 0) {
            const int largura = i - 1 < int(larguras.size()) ? larguras[std::size_t(i - 1)] : 0;
            // This accepts just what nomeDeSaida can write. For width 5, 00042 and 123456 fit, but
            // 42 and 0123456 do not.
            padrao += largura == 0 ? QStringLiteral("(0|[1-9][0-9]*)")
                                   : QStringLiteral("([0-9]{%1}|[1-9][0-9]{%1,})").arg(largura);
        }
        padrao += QRegularExpression::escape(partes[i]);
    }
    const QRegularExpression re(padrao + QLatin1Char('$'));
    // The pattern is tried on outro as spelled and as resolved, since either path may be the one
    // the template spells.
    const QString nomes[] = {QDir::cleanPath(QFileInfo(nomeQt(outro)).absoluteFilePath()),
                             QDir::cleanPath(QFileInfo(ArquivoSeguro::resolver(nomeQt(outro)))
                                                 .absoluteFilePath())};
    for (const QString &n : nomes) {
        const QRegularExpressionMatch m = re.match(n);
        bool ok = false;
        const qulonglong t = m.hasMatch() ? m.captured(1).toULongLong(&ok) : 0;
        if (ok && t <= 0xFFFFFFFFu) {
            const auto tick = static_cast<std::uint32_t>(t);
            // A match only proposes a tick. For a{tick}b{tick} and a3b4 the first field proposes
            // 3, which builds a3b3, a different name, so the fields' disagreement shows here.
            if (mesmoArquivo(nomeDeSaida(modelo, semente, tick), outro))
                return tick;
        }
    }
    return {};
}

std::string ConferenciaSaidas::conferir(const std::vector<Saida> &saidas,
                                        const std::vector<Entrada> &entradas, unsigned semente)
{
    const auto quando = [semente](const Saida &s, const std::string &outro) {
        return tickQueAlcanca(s.modelo, semente, outro);
    };
    for (std::size_t i = 0; i < saidas.size(); ++i) {
        for (std::size_t j = i + 1; j < saidas.size(); ++j) {
            const std::string par = saidas[i].opcao + " and " + saidas[j].opcao + " name the same file";
            if (mesmoArquivo(saidas[i].nome, saidas[j].nome))
                return par;
            // Either output may be the one whose name changes, so both directions are asked; an
            // empty modelo has no tick and gives nothing.
            for (const auto t : {quando(saidas[i], saidas[j].nome), quando(saidas[j], saidas[i].nome)}) {
                if (t)
                    return par + emTick(*t);
            }
        }
    }
    for (const Saida &s : saidas) {
        for (const Entrada &e : entradas) {
            // The permitted replacement skips both tests below, for the first cycle and for later
            // ones.
            if (s.opcao == e.exceto)
                continue;
            if (mesmoArquivo(s.nome, e.nome))
                return s.opcao + e.antes + e.depois;
            if (const auto t = quando(s, e.nome))
                return s.opcao + e.antes + emTick(*t) + e.depois;
        }
    }
    for (const Saida &s : saidas) {
        if (s.nome.empty() || s.nome == "-")
            continue;
        // A trial of the safe writer: nothing is created, so the file already there stays
        // as it is until the program writes it, and a pipe is not opened.
        const QString recusa = ArquivoSeguro::recusa(nomeQt(s.nome));
        if (!recusa.isEmpty())
            return "cannot write " + s.nome + ": " + recusa.toStdString();
    }
    return {};
}
