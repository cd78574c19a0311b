/*
 * Turns a colour mode and the world's living creatures into the colour that fills each one. One
 * table ties each mode to its name and menu text, and the name lookups all walk it. Preparing the
 * colouring cuts the tree into clades or measures the range of the mode's values; the fill of a
 * creature is then looked up from that result, so preparation has to come first and be repeated
 * when the world moves on.
 */
#include "view/cores.h"

#include "core/arvoreviva.h"
#include "core/mundo.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

struct Modo {
    ModoCor modo;
    const char *nome;
    const char *texto;
};

const Modo modos[] = {
    {ModoCor::Genoma, "genome", QT_TRANSLATE_NOOP("ModoCor", "&Genes")},
    {ModoCor::Clade, "clade", QT_TRANSLATE_NOOP("ModoCor", "&Clade")},
    {ModoCor::Geracao, "generation", QT_TRANSLATE_NOOP("ModoCor", "Ge&neration")},
    {ModoCor::Idade, "age", QT_TRANSLATE_NOOP("ModoCor", "&Age")},
    {ModoCor::Energia, "energy", QT_TRANSLATE_NOOP("ModoCor", "&Energy")},
    {ModoCor::MassaCabeca, "head-mass", QT_TRANSLATE_NOOP("ModoCor", "&Head mass")},
    {ModoCor::Membros, "limbs", QT_TRANSLATE_NOOP("ModoCor", "Number of &limbs")},
    {ModoCor::Limiar, "reproduction-threshold", QT_TRANSLATE_NOOP("ModoCor", "&Reproduction threshold")},
    {ModoCor::Distribuicao, "energy-distribution", QT_TRANSLATE_NOOP("ModoCor", "Energy &distribution")},
};

// Falls back to the first row, the genome's, so the callers can use the result without a check.
const Modo &dados(ModoCor m)
{
    for (const Modo &d : modos) {
        if (d.modo == m)
            return d;
    }
    return modos[0];
}

const QRgb paleta[CoresClade::quantas] = {
    qRgb(0xCC, 0x66, 0x77),  // rose
    qRgb(0x33, 0x22, 0x88),  // indigo
    qRgb(0xDD, 0xCC, 0x77),  // sand
    qRgb(0x11, 0x77, 0x33),  // green
    qRgb(0x88, 0xCC, 0xEE),  // cyan
    qRgb(0x88, 0x22, 0x55),  // wine
    qRgb(0x44, 0xAA, 0x99),  // teal
    qRgb(0x99, 0x99, 0x33),  // olive
    qRgb(0xAA, 0x44, 0x99),  // purple
};

// matplotlib's plasma at every tenth, between which the gradient runs straight.
const unsigned char plasma[11][3] = {
    {13, 8, 135},   {65, 4, 157},   {106, 0, 168},  {143, 13, 164}, {177, 42, 144}, {204, 71, 120},
    {225, 100, 98}, {242, 132, 75}, {252, 166, 54}, {252, 206, 37}, {240, 249, 33},
};

}  // namespace

const std::vector<ModoCor> &ModosCor::todos()
{
    // Built from the table on the first call and kept, so the reference handed out stays valid and
    // the order is the table's.
    static const std::vector<ModoCor> lista = [] {
        std::vector<ModoCor> l;
        for (const Modo &d : modos)
            l.push_back(d.modo);
        return l;
    }();
    return lista;
}

const char *ModosCor::nome(ModoCor m)
{
    return dados(m).nome;
}

bool ModosCor::deNome(const std::string &nome, ModoCor &m)
{
    // The match is exact, case included, and m is left untouched when no name fits.
    for (const Modo &d : modos) {
        if (nome == d.nome) {
            m = d.modo;
            return true;
        }
    }
    return false;
}

std::string ModosCor::nomes()
{
    std::string s;
    for (const Modo &d : modos) {
        if (!s.empty())
            s += ", ";
        s += d.nome;
    }
    return s;
}

QString ModosCor::texto(ModoCor m)
{
    return QCoreApplication::translate("ModoCor", dados(m).texto);
}

bool ModosCor::gradiente(ModoCor m)
{
    return m != ModoCor::Genoma && m != ModoCor::Clade;
}

QRgb CoresClade::cor(int slot)
{
    return slot >= 0 && slot < quantas ? paleta[slot] : resto();
}

QRgb CoresClade::resto()
{
    return qRgb(0xDD, 0xDD, 0xDD);
}

QRgb corDoGradiente(double t)
{
    // Written as a negated comparison because NaN fails every comparison; it lands on 0 here
    // instead of reaching the integer conversion below.
    if (!(t > 0.0))  // also NaN
        t = 0.0;
    t = std::min(t, 1.0) * 10.0;
    // The cap at 9 keeps i + 1 inside the table: t = 1 gives i = 9 and f = 1, the last colour
    // exactly. For t = 0.25 the scaled value is 2.5, so i = 2 and f = 0.5, halfway between (106,
    // 0, 168) and (143, 13, 164), which rounds to (125, 7, 166).
    const int i = std::min(static_cast<int>(t), 9);
    const double f = t - i;
    int c[3];
    for (int k = 0; k < 3; ++k)
        c[k] = static_cast<int>(std::lround(plasma[i][k] + f * (plasma[i + 1][k] - plasma[i][k])));
    return qRgb(c[0], c[1], c[2]);
}

Coloracao::Coloracao() = default;
Coloracao::~Coloracao() = default;

double Coloracao::valor(const Biota &b, ModoCor modo)
{
    switch (modo) {
    case ModoCor::Geracao:
        return b.generation;
    case ModoCor::Idade:
        return b.age;
    case ModoCor::Energia:
        return b.energy;
    case ModoCor::MassaCabeca:
        return b.headmass;
    case ModoCor::Membros:
        return b.numsegmentos();
    case ModoCor::Limiar:
        return b.reproductionthreshold;
    case ModoCor::Distribuicao:
        return b.energydistribution;
    default:
        return 0.0;
    }
}

bool Coloracao::cortaria(const Mundo &w, ModoCor modo) const
{
    return modo == ModoCor::Clade && w.filogenia.versao() != versaoClades;
}

void Coloracao::preparar(const Mundo &w, ModoCor modo, const ArvoreViva *arvore)
{
    modoAtual = modo;
    if (modo == ModoCor::Clade) {
        // The tree may be null even when a cut is due; it is then laid out here for this one use.
        if (cortaria(w, modo)) {
            cladesAtuais = arvore ? Clades(*arvore, CoresClade::quantas)
                                  : Clades(ArvoreViva(w.filogenia), CoresClade::quantas);
            versaoClades = w.filogenia.versao();
        }
    } else {
        // The stamp goes with the clades, so that an old stamp cannot pass the emptied clades off
        // as current.
        cladesAtuais = Clades();
        versaoClades = 0;
    }
    // Unlike the clades, the range is measured afresh at each call, since ages and energies move
    // while the tree stays the same.
    faixaAtual = Faixa();
    if (!ModosCor::gradiente(modo))
        return;
    for (const Biota &b : w.biots) {
        const double x = valor(b, modo);
        // One infinite or NaN value would spoil the range for all the others; its owner gets the
        // neutral colour instead.
        if (!std::isfinite(x))
            continue;
        if (faixaAtual.vazio) {
            faixaAtual = {false, x, x};
        } else {
            faixaAtual.menor = std::min(faixaAtual.menor, x);
            faixaAtual.maior = std::max(faixaAtual.maior, x);
        }
    }
}

QRgb Coloracao::preenchimento(const Biota &b) const
{
    if (modoAtual == ModoCor::Clade)
        return CoresClade::cor(cladesAtuais.corDe(b.id));
    const double x = valor(b, modoAtual);
    if (faixaAtual.vazio || !std::isfinite(x))
        return CoresClade::resto();
    // With values from 10 to 30, a creature at 15 gets (15 - 10) / 20 = 0.25. A width of zero
    // would divide by zero, hence the test.
    const double largura = faixaAtual.maior - faixaAtual.menor;
    // One value among all the living takes the middle of the gradient.
    return corDoGradiente(largura > 0.0 ? (x - faixaAtual.menor) / largura : 0.5);
}
