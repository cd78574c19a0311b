"""A world driven from Python writes exactly what zentoka-batch writes with the same inputs."""
import csv
import ctypes
import math
import os
import threading
import time

import pytest

import zentoka

# World options, the runner's options for the same world, ticks.
MUNDOS = {
    "default": (dict(seed=42), ["--seed", 42], 300),
    "small": (dict(seed=3, width=800, height=600, population=30), ["--seed", 3, "--size", "800x600", "--population", 30], 600),
    "mutating": (dict(seed=11, mutation_probability=100, mutation_intensity=5),
                 ["--seed", 11, "--mutation-probability", 100, "--mutation-intensity", 5], 300),
    "crowded": (dict(seed=20261220, width=2000, height=2000, grain_energy=1000, energy_ceil=10_000_000, population=400),
                ["--seed", 20261220, "--size", "2000x2000", "--grain-energy", 1000, "--energy-ceil", 10_000_000,
                 "--population", 400], 60),
    "empty": (dict(seed=5, population=0), ["--seed", 5, "--population", 0], 50),
}


def ultima_linha(caminho):
    with open(caminho, newline="") as f:
        linhas = list(csv.DictReader(f))
    return linhas[-1]


def mesma_linha(stats, linha):
    assert list(stats) == list(linha)
    for coluna, texto in linha.items():
        if texto == "":
            assert math.isnan(stats[coluna]), coluna
        else:
            assert stats[coluna] == type(stats[coluna])(texto), coluna


@pytest.mark.parametrize("nome", MUNDOS)
def test_save_stats_and_checkpoint_as_the_runner(nome, batch, tmp_path):
    opcoes, args, ticks = MUNDOS[nome]
    batch(*args, "--ticks", ticks, "--save", tmp_path / "b.xml", "--stats", tmp_path / "b.csv",
          "--checkpoint", tmp_path / "b.ckpt")
    w = zentoka.World(**opcoes)
    w.tick(ticks)
    w.save(tmp_path / "p.xml")
    w.checkpoint(tmp_path / "p.ckpt")
    assert (tmp_path / "p.xml").read_bytes() == (tmp_path / "b.xml").read_bytes()
    assert (tmp_path / "p.ckpt").read_bytes() == (tmp_path / "b.ckpt").read_bytes()
    mesma_linha(w.stats(), ultima_linha(tmp_path / "b.csv"))


def test_portable_maths_as_the_runner_and_kept_by_the_checkpoint(batch, tmp_path):
    batch("--seed", 42, "--maths", "portable", "--ticks", 300, "--save", tmp_path / "b.xml",
          "--checkpoint", tmp_path / "b.ckpt")
    w = zentoka.World(seed=42, maths="portable")
    assert w.maths == "portable" and zentoka.World(seed=1).maths == "libc"
    w.tick(150)
    w.checkpoint(tmp_path / "half.ckpt")
    retomado = zentoka.World.resume(tmp_path / "half.ckpt")
    assert retomado.maths == "portable"
    retomado.tick(150)
    w.tick(150)
    for m, nome in ((w, "p.xml"), (retomado, "r.xml")):
        m.save(tmp_path / nome)
        assert (tmp_path / nome).read_bytes() == (tmp_path / "b.xml").read_bytes()
    w.checkpoint(tmp_path / "p.ckpt")
    assert (tmp_path / "p.ckpt").read_bytes() == (tmp_path / "b.ckpt").read_bytes()


def test_maths_names(tmp_path):
    with pytest.raises(ValueError, match="neither 'libc' nor 'portable'"):
        zentoka.World(seed=1, maths="fast")
    with pytest.raises(TypeError):
        zentoka.World(seed=1, maths=None)


def test_loaded_world_with_walls_as_the_runner(batch, tmp_path):
    batch("--seed", 7, "--size", "1600x1200", "--ticks", 100, "--save", tmp_path / "base.xml")
    texto = (tmp_path / "base.xml").read_text()
    paredes = "".join(f'\t<wall geometry="{100 + 300 * i};200;{100 + 300 * i};900"/>\n' for i in range(5))
    (tmp_path / "in.xml").write_text(texto.replace("</simulation>", paredes + "</simulation>"))
    batch("--seed", 9, "--load", tmp_path / "in.xml", "--ticks", 400, "--save", tmp_path / "b.xml")
    w = zentoka.World.load(tmp_path / "in.xml", seed=9)
    assert w.cycle == 100 and len(w.walls()) == 5
    w.tick(400)
    w.save(tmp_path / "p.xml")
    assert (tmp_path / "p.xml").read_bytes() == (tmp_path / "b.xml").read_bytes()


def test_worlds_in_turns_and_arrays_read_between_ticks(batch, tmp_path):
    semeados = [1, 2, 1]  # the same seed twice: the two must not share a generator
    for s in set(semeados):
        batch("--seed", s, "--ticks", 300, "--save", tmp_path / f"b{s}.xml")
    mundos = [zentoka.World(seed=s) for s in semeados]
    for _ in range(6):
        for w in mundos:
            w.tick(50)
            w.population(), w.limbs(), w.grains(), w.walls(), w.stats()
    for i, (s, w) in enumerate(zip(semeados, mundos)):
        w.save(tmp_path / f"p{i}.xml")
        assert (tmp_path / f"p{i}.xml").read_bytes() == (tmp_path / f"b{s}.xml").read_bytes()


def test_a_world_ticked_again_after_other_draws_is_still_exact(batch, tmp_path):
    batch("--seed", 8, "--ticks", 200, "--save", tmp_path / "b.xml")
    libc = ctypes.CDLL(None)
    w = zentoka.World(seed=8)
    for i in range(200):
        w.tick(1)
        if i % 40 == 0:  # something else in the process draws from rand() between two ticks
            libc.srand(i)
            libc.rand()
    w.save(tmp_path / "p.xml")
    assert (tmp_path / "p.xml").read_bytes() == (tmp_path / "b.xml").read_bytes()


def test_a_portable_world_draws_nothing_from_rand(batch, tmp_path):
    batch("--seed", 8, "--maths", "portable", "--ticks", 300, "--save", tmp_path / "b.xml")
    libc = ctypes.CDLL(None)
    libc.srand(123)
    esperados = [libc.rand() for _ in range(5)]
    w = zentoka.World(seed=8, maths="portable")
    libc.srand(123)
    for i in range(300):
        w.tick(1)
        if i % 60 == 0:
            w.population(), w.stats()
    assert [libc.rand() for _ in range(5)] == esperados
    w.save(tmp_path / "p.xml")
    assert (tmp_path / "p.xml").read_bytes() == (tmp_path / "b.xml").read_bytes()


def test_worlds_of_both_maths_in_turns(batch, tmp_path):
    mundos = [(1, "libc"), (1, "portable"), (2, "portable"), (2, "libc")]
    for s, m in mundos:
        batch("--seed", s, "--maths", m, "--ticks", 300, "--save", tmp_path / f"b{s}{m}.xml")
    vivos = [zentoka.World(seed=s, maths=m) for s, m in mundos]
    for _ in range(6):
        for w in vivos:
            w.tick(50)
    for (s, m), w in zip(mundos, vivos):
        w.save(tmp_path / f"p{s}{m}.xml")
        assert (tmp_path / f"p{s}{m}.xml").read_bytes() == (tmp_path / f"b{s}{m}.xml").read_bytes()


def test_worlds_ticked_by_two_threads_at_once(batch, tmp_path):
    for s in (1, 2):
        batch("--seed", s, "--ticks", 400, "--save", tmp_path / f"b{s}.xml")
    mundos = {s: zentoka.World(seed=s) for s in (1, 2)}

    def rodar(w):
        for _ in range(40):
            w.tick(10)

    linhas = [threading.Thread(target=rodar, args=(w,)) for w in mundos.values()]
    for t in linhas:
        t.start()
    for t in linhas:
        t.join()
    for s, w in mundos.items():
        w.save(tmp_path / f"p{s}.xml")
        assert (tmp_path / f"p{s}.xml").read_bytes() == (tmp_path / f"b{s}.xml").read_bytes()


def test_checkpoints_continue_either_way(batch, tmp_path):
    batch("--seed", 5, "--ticks", 500, "--save", tmp_path / "inteiro.xml")
    w = zentoka.World(seed=5)
    w.tick(200)
    w.checkpoint(tmp_path / "meio.ckpt")
    w.tick(300)
    w.save(tmp_path / "seguido.xml")

    r = zentoka.World.resume(tmp_path / "meio.ckpt")
    assert (r.seed, r.cycle) == (5, 200)
    r.tick(300)
    r.save(tmp_path / "retomado.xml")
    batch("--resume", tmp_path / "meio.ckpt", "--ticks", 300, "--save", tmp_path / "batch.xml")

    batch("--seed", 5, "--ticks", 200, "--checkpoint", tmp_path / "b.ckpt")
    b = zentoka.World.resume(tmp_path / "b.ckpt")
    b.tick(300)
    b.save(tmp_path / "de_batch.xml")

    inteiro = (tmp_path / "inteiro.xml").read_bytes()
    for nome in ("seguido", "retomado", "batch", "de_batch"):
        assert (tmp_path / f"{nome}.xml").read_bytes() == inteiro, nome


def test_drawn_seed_gives_the_world_again(tmp_path):
    w = zentoka.World(width=1000, height=1000)
    outro = zentoka.World(seed=w.seed, width=1000, height=1000)
    for m, nome in ((w, "a.xml"), (outro, "b.xml")):
        m.tick(100)
        m.save(tmp_path / nome)
    assert (tmp_path / "a.xml").read_bytes() == (tmp_path / "b.xml").read_bytes()


def test_other_threads_use_their_worlds_during_a_long_tick():
    longo, curto = zentoka.World(seed=1), zentoka.World(seed=2, width=500, height=500)
    comecou = threading.Event()

    def rodar():
        comecou.set()
        longo.tick(20_000)  # seconds of ticks

    t = threading.Thread(target=rodar)
    t.start()
    comecou.wait()
    while longo.cycle == 0 and t.is_alive():  # its first slice has run
        time.sleep(0.001)
    curto.tick(5)
    curto.population()
    ainda = t.is_alive()
    t.join()
    assert ainda and curto.cycle == 5 and longo.cycle == 20_000


GRANDE = dict(seed=9, width=3000, height=3000, grain_energy=1000, energy_ceil=10_000_000, population=1200)


@pytest.mark.parametrize("threads", [1, 2, 4, 8, None])
def test_threads_write_what_one_thread_writes(threads, tmp_path):
    um = zentoka.World(**GRANDE)
    um.tick(8, threads=1)
    um.save(tmp_path / "um.xml")
    varios = zentoka.World(**GRANDE)
    varios.tick(8, threads=threads)
    varios.save(tmp_path / "varios.xml")
    assert (tmp_path / "varios.xml").read_bytes() == (tmp_path / "um.xml").read_bytes()


def test_threads_come_back_after_a_fork(tmp_path):
    w = zentoka.World(**GRANDE)
    w.tick(4, threads=4)
    pid = os.fork()
    if pid == 0:
        estado = 1
        try:
            w.tick(4, threads=4)
            w.save(tmp_path / "filho.xml")
            estado = 0
        finally:
            os._exit(estado)
    _, estado = os.waitpid(pid, 0)
    assert os.WIFEXITED(estado) and os.WEXITSTATUS(estado) == 0
    w.tick(4, threads=1)
    w.save(tmp_path / "pai.xml")
    assert (tmp_path / "filho.xml").read_bytes() == (tmp_path / "pai.xml").read_bytes()
