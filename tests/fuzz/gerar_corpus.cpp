// Writes the fuzzer's seed corpus into the folder given: simulation files, creature files and
// checkpoints as the program itself writes them, from small random worlds.
#include "core/biota.h"
#include "core/mundo.h"
#include "io/retomada.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// With a creature given, that creature alone is written and w is not used; with null, the whole
// world is. The result is true only when the file opened and fclose succeeded, since buffered data
// may fail to reach the disk as late as the close.
bool gravar(const std::string &nome, Mundo &w, const Biota *b)
{
    FILE *f = std::fopen(nome.c_str(), "w");
    if (!f)
        return false;
    if (b)
        b->salvar(f, false, 0);
    else
        w.save(f);
    return std::fclose(f) == 0;
}

bool gravarRetomada(const std::string &nome, const Mundo &w, std::uint32_t semente)
{
    FILE *f = std::fopen(nome.c_str(), "wb");
    if (!f)
        return false;
    Retomada::gravar(f, w, {semente, 0, 10, 0, 0});
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string pasta = argv[1];
    Mundo w;
    // A fixed seed, so that rand starts from the same point on each run.
    std::srand(20261220);
    bool ok = gravar(pasta + "/simulacao-vazia.xml", w, nullptr);

    // World i is given i + 1 creatures, 2 + i grains and i walls: world 0 has no wall, world 2
    // gets three creatures, four grains and two walls.
    for (int i = 0; i < 3; ++i) {
        w.clear();
        w.width = 800 + 200u * unsigned(i);
        w.height = 600;
        w.cicles = 1000u * unsigned(i);
        w.borns = 7u * unsigned(i);
        w.deaths = 3u * unsigned(i);
        for (int n = 0; n <= i; ++n) {
            Biota b(&w);
            b.velocity = Vetor(0.37f * float(n), -1.25f);
            b.energy += 0.5f;
            b.angleposition.assign(b.segmentos.size(), 1.5f);
            w.insertBiota(b);
        }
        for (int g = 0; g < 2 + i; ++g)
            w.addGrain(Vetor(float(std::rand() % 800) + 0.5f, float(std::rand() % 600)));
        for (int p = 0; p < i; ++p)
            w.walls.push_front(Parede(Vetor(10.0f * float(p), 20.0f), Vetor(300.0f, 40.0f * float(p))));
        // The call stands before && ok, so the file is still written after an earlier failure,
        // while that failure stays in ok and ends as exit status 1.
        ok = gravar(pasta + "/simulacao-" + std::to_string(i) + ".xml", w, nullptr) && ok;
        ok = gravar(pasta + "/biota-" + std::to_string(i) + ".biot", w, &w.biots.front()) && ok;
        ok = gravarRetomada(pasta + "/retomada-" + std::to_string(i) + ".ckpt", w, unsigned(i)) && ok;
    }
    return ok ? 0 : 1;
}
