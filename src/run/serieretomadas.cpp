/*
 * Finds the checkpoints of a series by reading its folder, picks one for a cycle, and thins the
 * series while a run writes it. No index is kept: listar() turns the model into a pattern and
 * reads the cycles back from the file names, and both escolher() and retomar() build on its sorted
 * result. During a run, guardar() follows each checkpoint written and removes what Desbaste gives
 * up. The moments in memory count cycles from origem while the file names carry the world's
 * cycles, so origem is subtracted on the way in and added back on the way out.
 */
#include "run/serieretomadas.h"

#include "core/mundo.h"
#include "run/conferenciasaidas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

QString nomeQt(const std::string &nome)
{
    return QFile::decodeName(nome.c_str());
}

}  // namespace

// The pattern only gathers candidates; a name counts once nomeDeSaida() gives the same bytes for
// the cycle read from it. A model without {tick} has no captured group, so its number fails to
// parse and the list is empty.
std::vector<SerieRetomadas::Guardada> SerieRetomadas::listar(const std::string &modelo,
                                                             unsigned semente)
{
    std::vector<Guardada> achadas;
    const QFileInfo info(nomeQt(modelo));
    const QString pasta = info.path();
    const std::string arquivo = QFile::encodeName(info.fileName()).toStdString();
    // Every name the model's file part can take: its cycle where {tick} was, the rest as it is.
    QString padrao = QStringLiteral("^");
    std::string literal;
    // The fixed text is escaped in whole stretches, so a "." in the model matches only a dot. For
    // run-{tick}.ckpt, "run-" is flushed before the digits' group and ".ckpt" after the loop.
    const auto juntar = [&] {
        padrao += QRegularExpression::escape(QFile::decodeName(literal.c_str()));
        literal.clear();
    };
    for (std::size_t i = 0; i < arquivo.size();) {
        const std::size_t fim = arquivo.find('}', i);
        if (arquivo[i] == '{' && fim != std::string::npos &&
            ConferenciaSaidas::temTick(arquivo.substr(i, fim - i + 1))) {
            juntar();
            padrao += QStringLiteral("([0-9]+)");
            i = fim + 1;
        } else if (arquivo.compare(i, 6, "{seed}") == 0) {
            literal += std::to_string(semente);
            i += 6;
        } else {
            literal += arquivo[i++];
        }
    }
    juntar();
    const QRegularExpression re(padrao + QLatin1Char('$'));
    const QDir d(pasta);
    for (const QString &n : d.entryList(QDir::Files | QDir::System | QDir::Hidden)) {
        const QRegularExpressionMatch m = re.match(n);
        if (!m.hasMatch())
            continue;
        bool ok = false;
        // The first field alone gives the cycle; a name whose other fields differ from it falls at
        // the comparison below. A number beyond 32 bits is no cycle of a world and is passed over
        // before the cast.
        const qulonglong t = m.captured(1).toULongLong(&ok);
        if (!ok || t > 0xFFFFFFFFu)
            continue;
        const std::uint32_t ciclo = static_cast<std::uint32_t>(t);
        // Only the names the run writes: the widths and zeros of its fields, every field the same.
        if (QFile::encodeName(n).toStdString() != ConferenciaSaidas::nomeDeSaida(arquivo, semente, ciclo))
            continue;
        achadas.push_back({ciclo, ConferenciaSaidas::nomeDeSaida(modelo, semente, ciclo)});
    }
    // The folder lists by name, where run-10 comes before run-9; escolher() and retomar() need
    // increasing cycles.
    std::sort(achadas.begin(), achadas.end(),
              [](const Guardada &a, const Guardada &b) { return a.ciclo < b.ciclo; });
    return achadas;
}

std::string SerieRetomadas::escolher(const std::string &modelo, std::optional<std::uint32_t> ate,
                                     std::string &erro, const std::string &comoModelo,
                                     const std::string &comoAte)
{
    if (!ConferenciaSaidas::temTick(modelo))
        return modelo;
    if (modelo.find("{seed}") != std::string::npos) {
        erro = comoModelo + modelo + ": {seed} cannot stand in a series read back (the seed is "
               "the checkpoint's); write the seed's number";
        return {};
    }
    if (ConferenciaSaidas::temTick(QFile::encodeName(QFileInfo(nomeQt(modelo)).path()).toStdString())) {
        erro = comoModelo + modelo + ": {tick} can stand in the file's name only, not in its folder";
        return {};
    }
    // The seed passed is never used, since a model with {seed} was refused above.
    const std::vector<Guardada> g = listar(modelo, 0);
    if (g.empty()) {
        erro = comoModelo + modelo + ": no checkpoint of this series is there";
        return {};
    }
    if (!ate)
        return g.back().nome;
    // Finds the first checkpoint after the cycle asked for, so the one before it is the answer:
    // with 100, 200 and 300 kept, 250 stops at 300 and gives 200, while 50 stops at the first and
    // has nothing before it.
    const auto depois = std::upper_bound(g.begin(), g.end(), *ate,
                                         [](std::uint32_t c, const Guardada &x) { return c < x.ciclo; });
    if (depois == g.begin()) {
        erro = comoAte + std::to_string(*ate) + ": the series " + modelo +
               " keeps no checkpoint at or before that cycle (its first is of cycle " +
               std::to_string(g.front().ciclo) + ")";
        return {};
    }
    return std::prev(depois)->nome;
}

bool SerieRetomadas::avancar(Mundo &w, const Retomada::Plano &p, std::uint32_t ate,
                             bool guardarFim, const std::function<bool()> &parar)
{
    // parar() is asked between ticks, so a stop leaves w at a whole cycle. A world already at ate
    // or past it gives true without asking.
    while (w.cicles < ate) {
        if (parar())
            return false;
        w.tick();
        // The grid counts from the plan's origin, not from 0: with origem 100 and cada 50, samples
        // fall on 150 and 200. A cada of 0 means no samples, and is tested first to keep it out of
        // the remainder.
        if (w.evolucao.ativa() && p.cada != 0 && (w.cicles - p.origem) % p.cada == 0)
            w.evolucao.amostrar(w.cicles);
        if (!guardarFim)
            w.filogenia.terminados().clear();
    }
    return true;
}

SerieRetomadas::SerieRetomadas(std::string m, unsigned s, const Retomada::Plano &p,
                               std::uint32_t limite)
    : modelo(std::move(m)), semente(s), origem(p.origem), desbaste(p.retomadaCada, limite)
{
}

// Rebuilds momentos from the folder, replacing what was there. Files before origem, after ciclo or
// off the grid are neither counted nor removed; the test against origem comes first because the
// unsigned subtraction would wrap.
void SerieRetomadas::retomar(std::uint32_t ciclo)
{
    momentos.clear();
    for (const Guardada &g : listar(modelo, semente)) {
        if (g.ciclo >= origem && g.ciclo <= ciclo && desbaste.guardar(g.ciclo - origem))
            momentos.push_back({g.ciclo - origem, 1});
    }
}

std::string SerieRetomadas::guardar(std::uint32_t ciclo)
{
    const std::uint64_t relativo = ciclo - origem;
    // A cycle already counted, as the one resumed from may be after retomar(), is not added again,
    // which keeps momentos strictly increasing.
    if (!desbaste.guardar(relativo) || (!momentos.empty() && momentos.back().ciclo >= relativo))
        return {};
    momentos.push_back({relativo, 1});
    std::string falha;
    for (std::uint64_t c : desbaste.desbastar(momentos)) {
        const std::string nome =
            ConferenciaSaidas::nomeDeSaida(modelo, semente, static_cast<std::uint32_t>(origem + c));
        // A file already gone is as good as removed. After another failure the remaining files are
        // still tried, and the first message is the one returned.
        if (std::remove(nome.c_str()) != 0 && errno != ENOENT && falha.empty())
            falha = "cannot remove " + nome + ", thinned out of the series: " + std::strerror(errno);
    }
    return falha;
}
