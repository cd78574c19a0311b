/*
 * Lays a world out as flat rows that a script can read as arrays. The column lists tell the name,
 * type and byte offset of each field, and the preencher functions write the rows into memory that
 * the caller has sized from the matching count. No size is passed to them, so the world must not
 * change between counting and filling. Both tables walk the creatures in list order, which lets a
 * limb row point to its creature's row by number.
 */
#include "python/mundopython.h"

#include <cstddef>

using Coluna = MundoPython::Coluna;
using LinhaBiota = MundoPython::LinhaBiota;
using LinhaMembro = MundoPython::LinhaMembro;

// Each type code must agree with the field in LinhaBiota: a letter for unsigned, signed or float,
// then the size in bytes. A field added to the struct needs an entry here and an assignment in
// preencher. The offsets come from the compiler: lineage, after two 8-byte identities, lies at 16.
const std::vector<Coluna> &MundoPython::colunasBiota()
{
    // Built on the first call and kept, so the returned reference stays good between calls.
    static const std::vector<Coluna> c = {
        {"id", "u8", offsetof(LinhaBiota, id)},
        {"ancestor_id", "u8", offsetof(LinhaBiota, ancestor_id)},
        {"lineage", "u4", offsetof(LinhaBiota, lineage)},
        {"head_color_r", "i4", offsetof(LinhaBiota, head_color_r)},
        {"head_color_g", "i4", offsetof(LinhaBiota, head_color_g)},
        {"head_color_b", "i4", offsetof(LinhaBiota, head_color_b)},
        {"head_mass", "i4", offsetof(LinhaBiota, head_mass)},
        {"limbs", "u4", offsetof(LinhaBiota, limbs)},
        {"reproduction_threshold", "i4", offsetof(LinhaBiota, reproduction_threshold)},
        {"reproduction_angle", "f4", offsetof(LinhaBiota, reproduction_angle)},
        {"energy_distribution", "f4", offsetof(LinhaBiota, energy_distribution)},
        {"collision_turn_angle", "f4", offsetof(LinhaBiota, collision_turn_angle)},
        {"position_x", "f4", offsetof(LinhaBiota, position_x)},
        {"position_y", "f4", offsetof(LinhaBiota, position_y)},
        {"velocity_x", "f4", offsetof(LinhaBiota, velocity_x)},
        {"velocity_y", "f4", offsetof(LinhaBiota, velocity_y)},
        {"angular_velocity", "f4", offsetof(LinhaBiota, angular_velocity)},
        {"angle_cycle", "f4", offsetof(LinhaBiota, angle_cycle)},
        {"energy", "f4", offsetof(LinhaBiota, energy)},
        {"age", "u4", offsetof(LinhaBiota, age)},
        {"generation", "u4", offsetof(LinhaBiota, generation)},
        {"offsprings", "u4", offsetof(LinhaBiota, offsprings)},
    };
    return c;
}

// Bound to LinhaMembro as colunasBiota is to its row. After the 8-byte id each field takes 4
// bytes, so row lies at 8, limb at 12 and angle_position at 52.
const std::vector<Coluna> &MundoPython::colunasMembro()
{
    static const std::vector<Coluna> c = {
        {"id", "u8", offsetof(LinhaMembro, id)},
        {"row", "u4", offsetof(LinhaMembro, row)},
        {"limb", "u4", offsetof(LinhaMembro, limb)},
        {"arc_angle", "f4", offsetof(LinhaMembro, arc_angle)},
        {"length", "i4", offsetof(LinhaMembro, length)},
        {"mass", "i4", offsetof(LinhaMembro, mass)},
        {"angle", "f4", offsetof(LinhaMembro, angle)},
        {"color_r", "i4", offsetof(LinhaMembro, color_r)},
        {"color_g", "i4", offsetof(LinhaMembro, color_g)},
        {"color_b", "i4", offsetof(LinhaMembro, color_b)},
        {"first_force", "f4", offsetof(LinhaMembro, first_force)},
        {"second_force", "f4", offsetof(LinhaMembro, second_force)},
        {"angle_position", "f4", offsetof(LinhaMembro, angle_position)},
    };
    return c;
}

// Sums the same sizes that bound the inner loop of the limb table's preencher, so the two agree.
// Creatures with 3, 0 and 2 limbs give 5 rows.
std::size_t MundoPython::numeroDeMembros() const
{
    std::size_t n = 0;
    for (const Biota &b : w->biots)
        n += b.segmentos.size();
    return n;
}

void MundoPython::preencher(LinhaBiota *d) const
{
    // Writes one row per creature through a moving pointer, so destino must have room for
    // numeroDeBiotas() rows.
    for (const Biota &b : w->biots) {
        d->id = b.id;
        // The tree may have no node for this creature, and the pointer is then null; the creature
        // is given its own id, as a root is.
        const Filogenia::No *no = w->filogenia.no(b.id);
        d->ancestor_id = no ? no->ancestral : b.id;
        d->lineage = b.lineage;
        d->head_color_r = b.headcolor[0];
        d->head_color_g = b.headcolor[1];
        d->head_color_b = b.headcolor[2];
        d->head_mass = b.headmass;
        d->limbs = b.numsegmentos();
        d->reproduction_threshold = b.reproductionthreshold;
        d->reproduction_angle = b.reproductionangle;
        d->energy_distribution = b.energydistribution;
        d->collision_turn_angle = b.colisionturnangle;
        d->position_x = b.position.x;
        d->position_y = b.position.y;
        d->velocity_x = b.velocity.x;
        d->velocity_y = b.velocity.y;
        d->angular_velocity = b.angularvelocity;
        d->angle_cycle = b.anglecicle;
        d->energy = b.energy;
        d->age = b.age;
        d->generation = b.generation;
        d->offsprings = b.offsprings;
        ++d;
    }
}

void MundoPython::preencher(LinhaMembro *d) const
{
    // Numbers the creatures, not the limbs. With 3, 0 and 2 limbs, row runs 0, 0, 0, 2, 2 and limb
    // 0, 1, 2, 0, 1.
    std::uint32_t linha = 0;
    for (const Biota &b : w->biots) {
        for (std::uint32_t i = 0; i < b.segmentos.size(); ++i) {
            const Segmento &s = b.segmentos[i];
            d->id = b.id;
            d->row = linha;
            d->limb = i;
            d->arc_angle = s.arcangle;
            d->length = s.length;
            d->mass = s.mass;
            d->angle = s.angle;
            d->color_r = s.color[0];
            d->color_g = s.color[1];
            d->color_b = s.color[2];
            d->first_force = s.forces[0];
            d->second_force = s.forces[1];
            // The list of phases may be shorter than the list of limbs; a limb without a phase
            // gets 0 rather than a read past the end.
            d->angle_position = i < b.angleposition.size() ? b.angleposition[i] : 0.0f;
            ++d;
        }
        // Advances for a creature without limbs too, which keeps row equal to its place in the
        // creature table.
        ++linha;
    }
}

void MundoPython::preencherGraos(float *d) const
{
    // Takes two floats per grain, so destino needs twice as many as there are grains.
    for (const Vetor &g : w->grains) {
        *d++ = g.x;
        *d++ = g.y;
    }
}

void MundoPython::preencherParedes(float *d) const
{
    // Takes four floats per wall, its two end points in turn: two walls fill eight.
    for (const Parede &p : w->walls) {
        *d++ = p.p1.x;
        *d++ = p.p1.y;
        *d++ = p.p2.x;
        *d++ = p.p2.y;
    }
}
