// libFuzzer target over the readers of the program's files: the simulation file
// (Mundo::load), the creature file (construction of a creature from it) and the checkpoint. What was read is
// written back, so the writers also meet every value a reader can produce; the one-pass
// readers are compared with the document-tree readers on every input.
#include "core/biota.h"
#include "leitura_dom.h"
#include "core/crc32.h"
#include "core/mundo.h"
#include "core/parametros.h"
#include "io/retomada.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// What escrever writes, as a text.
template <class Escrever>
std::string escrito(Escrever escrever)
{
    char *texto = nullptr;
    std::size_t n = 0;
    FILE *f = ::open_memstream(&texto, &n);
    escrever(f);
    std::fclose(f);
    std::string s(texto, n);
    std::free(texto);
    return s;
}

// The one-pass readers must give what the document-tree readers give.
void compararComArvore(FILE *entrada, Mundo &mundo)
{
    static Mundo arvore;
    Parametros::doMundo(mundo).aplicar(arvore);
    std::rewind(entrada);
    const bool lidoArvore = leituraDom::carregar(arvore, entrada);
    std::rewind(entrada);
    const bool lido = mundo.load(entrada, nullptr);
    if (lido != lidoArvore || escrito([&](FILE *f) { mundo.save(f); }) != escrito([&](FILE *f) { arvore.save(f); }))
        std::abort();
    Biota a, b;
    std::rewind(entrada);
    a.abrir(entrada);
    std::rewind(entrada);
    leituraDom::abrir(b, entrada);
    if (escrito([&](FILE *f) { a.salvar(f, true, 0); }) != escrito([&](FILE *f) { b.salvar(f, true, 0); }))
        std::abort();
}

// A mutated checkpoint gets the length and checksum its version would give it, so that the
// mutations reach the world inside instead of stopping at the checksum.
std::string reparado(const std::uint8_t *dados, std::size_t tamanho)
{
    static const char marca[] = "zentoka checkpoint\n";
    constexpr std::size_t cabecalho = sizeof marca - 1 + 12;
    std::string d(reinterpret_cast<const char *>(dados), tamanho);
    if (tamanho < cabecalho + 4 || std::memcmp(dados, marca, sizeof marca - 1) != 0)
        return d;
    const std::uint64_t n = tamanho - cabecalho - 4;
    for (int i = 0; i < 8; ++i)
        d[cabecalho - 8 + std::size_t(i)] = static_cast<char>((n >> (8 * i)) & 0xFFu);
    const bool primeira = d[cabecalho - 12] == 1 && d[cabecalho - 11] == 0 &&
                          d[cabecalho - 10] == 0 && d[cabecalho - 9] == 0;
    const std::uint32_t c = primeira ? Crc32::de(d.data() + cabecalho, n)
                                     : Crc32::de(d.data(), tamanho - 4);
    for (int i = 0; i < 4; ++i)
        d[tamanho - 4 + std::size_t(i)] = static_cast<char>((c >> (8 * i)) & 0xFFu);
    return d;
}

}  // namespace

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

    compararComArvore(entrada, mundo);
    std::rewind(entrada);
    mundo.load(entrada);
    mundo.save(descarte);

    std::rewind(entrada);
    Biota b(&mundo, Vetor(1.0f, 2.0f), entrada);
    b.salvar(descarte, false, 0);
    mundo.insertBiota(b);
    mundo.save(descarte);

    const std::string retomada = reparado(dados, tamanho);
    if (::ftruncate(::fileno(entrada), 0) != 0)
        return 0;
    std::rewind(entrada);
    std::fwrite(retomada.data(), 1, retomada.size(), entrada);
    std::fflush(entrada);
    std::rewind(entrada);
    Retomada r;
    Retomada::Plano e;
    if (r.ler(entrada, mundo, e))
        Retomada::gravar(descarte, mundo, e);
    return 0;
}
