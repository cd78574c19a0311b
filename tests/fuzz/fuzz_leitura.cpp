// libFuzzer target over the readers of the program's files: the simulation file
// (Mundo::load), the creature file (construction of a creature from it) and the checkpoint. What was read is
// written back, so the writers also meet every value a reader can produce.
#include "biota.h"
#include "mundo.h"
#include "retomada.h"

#include <cstdint>
#include <cstdio>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    static FILE *entrada = std::tmpfile();
    static FILE *descarte = std::fopen("/dev/null", "w");
    static Mundo mundo;
    if (!entrada || !descarte)
        return 0;

    if (::ftruncate(::fileno(entrada), 0) != 0)
        return 0;
    std::rewind(entrada);
    std::fwrite(dados, 1, tamanho, entrada);
    std::fflush(entrada);

    std::rewind(entrada);
    mundo.load(entrada);
    mundo.save(descarte);

    std::rewind(entrada);
    Biota b(&mundo, Vetor(1.0f, 2.0f), entrada);
    b.salvar(descarte, false, 0);
    mundo.insertBiota(b);
    mundo.save(descarte);

    std::rewind(entrada);
    Retomada r;
    Retomada::Plano e;
    if (r.ler(entrada, mundo, e))
        Retomada::gravar(descarte, mundo, e);
    return 0;
}
