/*
 * Turns the creatures of a world into two CSV tables, one row per creature and one per limb, which
 * can be joined on the cycle and id that inicio puts at the head of each row. The rows are built
 * in linhas and linhasMembros and handed to a callback; the FILE versions only supply a callback
 * that writes. None of these writes a header, so the caller has to place it.
 */
#include "io/tabelagenomas.h"

#include "core/csv.h"
#include "core/mundo.h"


namespace {

// Cycle 500 and creature 12 give "500,12"; the fields that follow bring their own comma, except
// the colours, where it is added by hand.
std::string inicio(const Mundo &w, const Biota &b)
{
    std::string s = std::to_string(w.cicles);
    csv::campo(s, b.id);
    return s;
}

}  // namespace

std::string TabelaGenomas::cabecalho()
{
    // Must keep the order in which linhas appends the fields.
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
    linhas(w, [f](const std::string &s) { std::fputs(s.c_str(), f); });
}

void TabelaGenomas::escreverMembros(FILE *f, const Mundo &w)
{
    linhasMembros(w, [f](const std::string &s) { std::fputs(s.c_str(), f); });
}

void TabelaGenomas::linhas(const Mundo &w, const Linha &linha)
{
    // One buffer serves all rows, so a callback that wants to keep a row must copy it.
    std::string s;
    for (const Biota &b : w.biots) {
        s = inicio(w, b);
        csv::campo(s, b.lineage);
        s += ',';
        csv::cor(s, b.headcolor);
        csv::campo(s, b.headmass);
        csv::campo(s, b.numsegmentos());
        csv::campo(s, b.reproductionthreshold);
        for (float v : {b.reproductionangle, b.energydistribution, b.colisionturnangle,
                        b.position.x, b.position.y, b.velocity.x, b.velocity.y,
                        b.angularvelocity, b.anglecicle, b.energy})
            csv::campo(s, v);
        for (std::uint32_t v : {b.age, b.generation, b.offsprings})
            csv::campo(s, v);
        s += '\n';
        linha(s);
    }
}

void TabelaGenomas::linhasMembros(const Mundo &w, const Linha &linha)
{
    std::string s;
    for (const Biota &b : w.biots) {
        // Built once per creature and copied into each limb's row; a creature without limbs gives
        // no row.
        const std::string comeco = inicio(w, b);
        for (std::size_t i = 0; i < b.segmentos.size(); ++i) {
            const Segmento &g = b.segmentos[i];
            s = comeco;
            csv::campo(s, i);
            csv::campo(s, g.arcangle);
            csv::campo(s, g.length);
            csv::campo(s, g.mass);
            csv::campo(s, g.angle);
            s += ',';
            csv::cor(s, g.color);
            csv::campo(s, g.forces[0]);
            csv::campo(s, g.forces[1]);
            // angleposition may be shorter than segmentos: with 4 limbs and 3 positions, limb 3
            // gets 0.
            csv::campo(s, i < b.angleposition.size() ? b.angleposition[i] : 0.0f);
            s += '\n';
            linha(s);
        }
    }
}

std::string TabelaGenomas::nomeMembros(const std::string &nome)
{
    const std::size_t barra = nome.find_last_of('/');
    const std::size_t base = barra == std::string::npos ? 0 : barra + 1;
    // The dot may belong to a directory, hence the comparison with base: "out/pop.csv" gives
    // "out/pop-limbs.csv", but "runs.d/pop" gives "runs.d/pop-limbs".
    const std::size_t ponto = nome.find_last_of('.');
    // A leading dot names a hidden file, not an extension.
    if (ponto == std::string::npos || ponto <= base)
        return nome + "-limbs";
    return nome.substr(0, ponto) + "-limbs" + nome.substr(ponto);
}
