/*
 * Turns a creature into the text of its biot element, gathered in a buffer that goes to the stream
 * in large pieces. biota() joins short literals and numbers, bringing most reals into range just
 * before they are formatted. The members of Saida here empty that buffer and take the cases its
 * inline ones hand over: a piece too big for the room left, and a real beyond the header's integer
 * arithmetic. All share usado, the count of bytes waiting, so anything written straight to the
 * stream must come after descarregar() to keep the order.
 */
#include "io/escritarapida.h"

#include "core/biota.h"
#include "core/faixa.h"
#include "io/formato.h"

#include <cmath>
#include <string>

namespace escrita {

Saida::Saida(FILE *f) : arquivo(f), buffer(new char[capacidade]) {}

Saida::~Saida()
{
    // The last bytes reach the stream here, so it has to stay open until this object is gone.
    descarregar();
}

void Saida::descarregar()
{
    if (usado > 0)
        std::fwrite(buffer.get(), 1, usado, arquivo);
    usado = 0;
}

void Saida::bytesGrandes(const char *t, std::size_t n)
{
    // What waits goes out first, or the new bytes would overtake it. A piece larger than the whole
    // buffer is then written straight; any other starts the emptied buffer.
    descarregar();
    if (n > capacidade) {
        std::fwrite(t, 1, n, arquivo);
        return;
    }
    std::memcpy(buffer.get(), t, n);
    usado = n;
}

void Saida::realRaro(float v, int casas)
{
    // Neither a value past 2^63 (an integer) nor NaN or an infinity has a decimal point, so
    // the locale has no say; the fraction's zeros follow.
    char *p = reservar(64);
    const bool finito = std::isfinite(v);
    // A finite float has at most 39 integer digits, so sign, digits, point and zeros fit the 64
    // bytes reserved. With four places 2^63 becomes 9223372036854775808.0000.
    int n = finito ? std::snprintf(p, 64, "%.0f", double(v)) : std::snprintf(p, 64, "%.*f", casas, double(v));
    if (finito) {
        p[n++] = '.';
        for (int i = 0; i < casas; ++i)
            p[n++] = '0';
    }
    usado += std::size_t(n);
}

namespace {

// The ";"-separated integers of a colour.
void cor(Saida &s, const int *c)
{
    s.inteiro(c[0]);
    s.caractere(';');
    s.inteiro(c[1]);
    s.caractere(';');
    s.inteiro(c[2]);
}

}  // namespace

void biota(Saida &s, const Biota &b, bool estado, int nivel, std::size_t paredes)
{
    using formato::paraFinito;
    // A negative level gives no tabs; converted to std::size_t as it is, it would ask for an
    // enormous string.
    const std::string tabs(std::size_t(nivel > 0 ? nivel : 0), '\t');
    const auto recuo = [&] { s.bytes(tabs.data(), tabs.size()); };

    recuo();
    s.texto("<biot headcolor=\"");
    cor(s, b.headcolor);
    s.texto("\" headmass=\"");
    s.inteiro(b.headmass);
    s.texto("\" reproductionthreshold=\"");
    s.inteiro(b.reproductionthreshold);
    s.texto("\"\n");
    recuo();
    s.texto("      reproductionangle=\"");
    s.real4(paraFinito(b.reproductionangle));
    s.texto("\" energydistribution=\"");
    s.real4(faixa::distribuicao(b.energydistribution));
    s.texto("\" colisionturnangle=\"");
    s.real4(faixa::giro(b.colisionturnangle));
    s.caractere('"');
    // Without estado these attributes are left out, and elementos::biota falls back on its
    // defaults, such as position 0;0 and an energy one below the reproduction threshold.
    if (estado) {
        s.caractere('\n');
        recuo();
        s.texto("      position=\"");
        // Only the integer part of a position is kept: 12.7 is written as 12 and reads back as 12.
        s.inteiro(formato::truncar(b.position.x));
        s.caractere(';');
        s.inteiro(formato::truncar(b.position.y));
        s.texto("\" velocity=\"");
        s.real2(paraFinito(b.velocity.x));
        s.caractere(';');
        s.real2(paraFinito(b.velocity.y));
        s.texto("\" angularvelocity=\"");
        s.real4(faixa::velocidadeAngular(b.angularvelocity, paredes));
        s.texto("\" anglecicle=\"");
        s.real4(paraFinito(b.anglecicle));
        s.texto("\"\n");
        recuo();
        s.texto("      energy=\"");
        s.real4(faixa::energia(paraFinito(b.energy), faixa::energiaMaxima(b, paredes)));
        s.texto("\" age=\"");
        // Counters go out as signed numbers, 4294967295 as -1, which the reader casts back to the
        // same bits.
        s.inteiro(formato::comSinal(b.age));
        s.texto("\" generation=\"");
        s.inteiro(formato::comSinal(b.generation));
        s.texto("\" offsprings=\"");
        s.inteiro(formato::comSinal(b.offsprings));
        s.caractere('"');
    }
    s.texto(">\n");
    for (std::size_t i = 0; i < b.segmentos.size(); ++i) {
        const Segmento &g = b.segmentos[i];
        recuo();
        s.texto("\t<segment color=\"");
        cor(s, g.color);
        s.texto("\" mass=\"");
        s.inteiro(g.mass);
        s.texto("\" angle=\"");
        s.real4(paraFinito(g.angle));
        s.texto("\" length=\"");
        s.inteiro(g.length);
        s.texto("\" arcangle=\"");
        s.real4(faixa::amplitude(g.arcangle));
        s.texto("\" forces=\"");
        s.real4(faixa::forca(g.forces[0]));
        s.caractere(';');
        s.real4(faixa::forca(g.forces[1]));
        s.caractere('"');
        if (estado) {
            s.texto(" angleposition=\"");
            // A limb beyond the end of angleposition gets phase 0, so the two lists may differ in
            // length.
            s.real4(paraFinito(i < b.angleposition.size() ? b.angleposition[i] : 0.0f));
            s.caractere('"');
        }
        s.texto("/>\n");
    }
    recuo();
    s.texto("</biot>\n");
}

}  // namespace escrita
