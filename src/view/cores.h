#ifndef ZENTOKA_CORES_H
#define ZENTOKA_CORES_H

#include "core/clades.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class ArvoreViva;
class Biota;
class Mundo;

// What fills each creature's head and limb ends. The outline, the exhausted creatures' cyan
// and the selection marks do not change with it.
enum class ModoCor {
    Genoma,        // the creature's own colours, as always
    Clade,         // its clade's colour, the rest in one neutral colour
    Geracao,       // generation
    Idade,         // age
    Energia,       // energy
    MassaCabeca,   // head mass
    Membros,       // number of limbs
    Limiar,        // reproduction threshold
    Distribuicao,  // energy distribution
};

namespace ModosCor {

constexpr int quantos = 9;
// Every mode, in the order the menus list them.
const std::vector<ModoCor> &todos();
// Its name on command lines and in the settings, as "clade" or "head-mass".
const char *nome(ModoCor m);
// The mode of a name, false when none has it.
bool deNome(const std::string &nome, ModoCor &m);
// The names, separated by commas, for messages and the help.
std::string nomes();
// Its name in the menus, translated.
QString texto(ModoCor m);
// Whether the fill is a gradient over a range of values.
bool gradiente(ModoCor m);

}  // namespace ModosCor

// The colours of the clades: Paul Tol's "muted" set, which people with the common colour-vision
// deficiencies tell apart, and his pale grey for the living outside the largest clades.
namespace CoresClade {

constexpr int quantas = 9;
QRgb cor(int slot);  // slot 0 to quantas - 1; any other is the rest
QRgb resto();

}  // namespace CoresClade

// The sequential gradient of the modes over a range (matplotlib's "plasma", which reads the
// same in grey and to the common colour-vision deficiencies): t from 0 to 1.
QRgb corDoGradiente(double t);

// The fills of one world's creatures in one mode, worked out from the world alone as it is at
// that cycle, so that every view of that cycle agrees. Preparing it again for the same world
// and the same tree keeps what it worked out.
class Coloracao {
public:
    Coloracao();
    ~Coloracao();
    Coloracao(const Coloracao &) = delete;
    Coloracao &operator=(const Coloracao &) = delete;

    // With the world locked. The clades are cut again only when the tree changed, from the
    // tree laid out as given, or laid out here when not given.
    void preparar(const Mundo &w, ModoCor modo, const ArvoreViva *arvore = nullptr);
    // Whether preparing w in this mode would cut the clades again.
    bool cortaria(const Mundo &w, ModoCor modo) const;
    ModoCor modo() const { return modoAtual; }

    // The fill of b's head and limb ends in a mode other than the genome's.
    QRgb preenchimento(const Biota &b) const;

    // The clades as last prepared (empty outside the clade mode).
    const Clades &clades() const { return cladesAtuais; }
    // The range of the gradient's values among the living; vazio when none has a number.
    struct Faixa {
        bool vazio = true;
        double menor = 0.0;
        double maior = 0.0;
    };
    const Faixa &faixa() const { return faixaAtual; }
    // A creature's value in a gradient mode.
    static double valor(const Biota &b, ModoCor modo);

private:
    ModoCor modoAtual = ModoCor::Genoma;
    Clades cladesAtuais;
    std::uint64_t versaoClades = 0;  // the tree's stamp the clades were cut from
    Faixa faixaAtual;
};

#endif
