#include "tabelagenomas.h"

#include "mundo.h"

#include <algorithm>
#include <charconv>

namespace {

template <typename T>
void campo(std::string &s, T v)
{
    char texto[64];
    const auto r = std::to_chars(texto, texto + sizeof texto, v);
    s += ',';
    s.append(texto, r.ptr);
}

// As the window draws it: each component brought into 0 to 255.
void cor(std::string &s, const int c[3])
{
    static const char digitos[] = "0123456789abcdef";
    s += ",#";
    for (int i = 0; i < 3; ++i) {
        const int v = std::clamp(c[i], 0, 255);
        s += digitos[v >> 4];
        s += digitos[v & 15];
    }
}

std::string inicio(const Mundo &w, const Biota &b)
{
    std::string s = std::to_string(w.cicles);
    campo(s, b.id);
    return s;
}

}  // namespace

std::string TabelaGenomas::cabecalho()
{
    return "cycle,id,lineage,head_color,head_mass,limbs,reproduction_threshold,"
           "reproduction_angle,energy_distribution,collision_turn_angle,position_x,position_y,"
           "velocity_x,velocity_y,angular_velocity,angle_cycle,energy,age,generation,offsprings";
}

std::string TabelaGenomas::cabecalhoMembros()
{
    return "cycle,id,limb,arc_angle,length,mass,angle,color,first_force,second_force,"
           "angle_position";
}

void TabelaGenomas::escrever(FILE *f, const Mundo &w)
{
    std::string s;
    for (const Biota &b : w.biots) {
        s = inicio(w, b);
        campo(s, b.lineage);
        cor(s, b.headcolor);
        campo(s, b.headmass);
        campo(s, b.numsegmentos());
        campo(s, b.reproductionthreshold);
        for (float v : {b.reproductionangle, b.energydistribution, b.colisionturnangle,
                        b.position.x, b.position.y, b.velocity.x, b.velocity.y,
                        b.angularvelocity, b.anglecicle, b.energy})
            campo(s, v);
        for (std::uint32_t v : {b.age, b.generation, b.offsprings})
            campo(s, v);
        s += '\n';
        std::fputs(s.c_str(), f);
    }
}

void TabelaGenomas::escreverMembros(FILE *f, const Mundo &w)
{
    std::string s;
    for (const Biota &b : w.biots) {
        const std::string comeco = inicio(w, b);
        for (std::size_t i = 0; i < b.segmentos.size(); ++i) {
            const Segmento &g = b.segmentos[i];
            s = comeco;
            campo(s, i);
            campo(s, g.arcangle);
            campo(s, g.length);
            campo(s, g.mass);
            campo(s, g.angle);
            cor(s, g.color);
            campo(s, g.forces[0]);
            campo(s, g.forces[1]);
            campo(s, i < b.angleposition.size() ? b.angleposition[i] : 0.0f);
            s += '\n';
            std::fputs(s.c_str(), f);
        }
    }
}

std::string TabelaGenomas::nomeMembros(const std::string &nome)
{
    const std::size_t barra = nome.find_last_of('/');
    const std::size_t base = barra == std::string::npos ? 0 : barra + 1;
    const std::size_t ponto = nome.find_last_of('.');
    // A leading dot names a hidden file, not an extension.
    if (ponto == std::string::npos || ponto <= base)
        return nome + "-limbs";
    return nome.substr(0, ponto) + "-limbs" + nome.substr(ponto);
}
