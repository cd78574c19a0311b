#include "escritorcsv.h"

#include "amostra.h"
#include "mundo.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace {

template <typename T>
void acrescentar(std::string &linha, T valor)
{
    char texto[64];
    const auto r = std::to_chars(texto, texto + sizeof texto, valor);
    linha += ',';
    linha.append(texto, r.ptr);
}

}  // namespace

EscritorCsv::EscritorCsv(const std::string &n)
    : nome(n), arquivo(QFile::decodeName(n.c_str()))
{
}

std::string EscritorCsv::cabecalho()
{
    return "cycle,biots,grains,births,deaths,"
           "avg_energy,avg_limbs,avg_head_mass,avg_reproduction_threshold,"
           "avg_energy_distribution,avg_generation,avg_age,avg_offsprings,"
           "max_energy,max_limbs,max_head_mass,max_reproduction_threshold,"
           "max_energy_distribution,max_generation,max_age,max_offsprings,"
           "lineages,largest_lineage_share,grains_per_biot";
}

std::string EscritorCsv::formatar(const Mundo &w, const Amostra &a)
{
    std::string linha = std::to_string(w.cicles);
    acrescentar(linha, a.biotcount);
    acrescentar(linha, a.graincount);
    acrescentar(linha, w.borns);
    acrescentar(linha, w.deaths);

    const Amostra::Valores &m = a.media;
    for (float v : {m.energy, m.segmentos, m.headmass, m.reproductionthreshold,
                    m.energydistribution, m.generation, m.age, m.offsprings})
        acrescentar(linha, v);

    const Amostra::Maximos &x = a.maximo;
    acrescentar(linha, x.energy);
    acrescentar(linha, x.segmentos);
    acrescentar(linha, x.headmass);
    acrescentar(linha, x.reproductionthreshold);
    acrescentar(linha, x.energydistribution);
    acrescentar(linha, x.generation);
    acrescentar(linha, x.age);
    acrescentar(linha, x.offsprings);

    acrescentar(linha, static_cast<std::uint32_t>(a.linhagens.size()));
    // Without biots the two ratios have no value: the fields stay empty, which plotting tools
    // read as missing data.
    if (a.biotcount == 0) {
        linha += ",,";
        return linha;
    }
    std::uint32_t maior = 0;
    for (const LineageGroup &g : a.linhagens)
        maior = std::max(maior, g.count);
    acrescentar(linha, static_cast<double>(maior) / static_cast<double>(a.biotcount));
    acrescentar(linha, a.graosPorBiota());
    return linha;
}

bool EscritorCsv::abrir()
{
    saida = naSaida() ? stdout : arquivo.abrir();
    if (!saida) {
        mensagem = "cannot write " + nome + ": " + arquivo.erro().toStdString();
        return false;
    }
    const std::string c = cabecalho() + '\n';
    std::fputs(c.c_str(), saida);
    return true;
}

void EscritorCsv::linha(const Mundo &w)
{
    if (!saida)
        return;
    const std::string l = formatar(w, Amostra(w)) + '\n';
    errno = 0;
    if ((std::fputs(l.c_str(), saida) < 0 || (naSaida() && std::fflush(saida) != 0)) &&
        !erroDeEscrita)
        erroDeEscrita = errno ? errno : EIO;
}

bool EscritorCsv::concluir()
{
    if (!saida)
        return false;
    errno = 0;
    const bool escrito = std::fflush(saida) == 0 && !std::ferror(saida) && !erroDeEscrita;
    const int e = erroDeEscrita ? erroDeEscrita : errno ? errno : EIO;
    saida = nullptr;
    const std::string onde = naSaida() ? "standard output" : nome;
    if (!escrito) {
        // Dropping the safe writer without finishing it leaves any older file as it was.
        mensagem = "cannot write " + onde + ": " + std::strerror(e);
        return false;
    }
    if (naSaida())
        return true;
    if (!arquivo.concluir()) {
        mensagem = "cannot write " + nome + ": " + arquivo.erro().toStdString();
        return false;
    }
    return true;
}
