"""Playing a run again: forks with other seeds, worlds that pickle, cycles reached from kept checkpoints."""
import multiprocessing
import pickle

import pytest

import zentoka

# A small world with births and deaths, as the runner makes it.
RUNNER = ["--seed", 21, "--size", "1600x1200", "--grain-energy", 60, "--energy-ceil", 60000]
PYTHON = dict(seed=21, width=1600, height=1200, grain_energy=60, energy_ceil=60000)


@pytest.fixture(scope="module")
def pai(tmp_path_factory):
    """The checkpoint of the run forks start from, at cycle 150."""
    return tmp_path_factory.mktemp("pai") / "pai.ckpt"


@pytest.fixture
def checkpoint(pai, batch):
    if not pai.exists():
        batch(*RUNNER, "--ticks", 150, "--checkpoint", pai)
    return pai


def salvo(w, caminho):
    w.save(caminho)
    return caminho.read_bytes()


def test_fork_is_the_runners_and_leaves_the_world_as_it_was(checkpoint, batch, tmp_path):
    batch("--resume", checkpoint, "--fork", 5, "--ticks", 80, "--save", tmp_path / "f.xml",
          "--checkpoint", tmp_path / "f.ckpt")
    batch("--resume", checkpoint, "--ticks", 80, "--save", tmp_path / "r.xml")
    w = zentoka.World.resume(checkpoint)
    f = w.fork(5)
    assert (f.seed, f.cycle, w.seed) == (5, 150, 21)
    f.tick(80)
    assert salvo(f, tmp_path / "pf.xml") == (tmp_path / "f.xml").read_bytes()
    f.checkpoint(tmp_path / "pf.ckpt")
    assert (tmp_path / "pf.ckpt").read_bytes() == (tmp_path / "f.ckpt").read_bytes()
    # The world forked from goes on with its own chance, as the runner's plain resume.
    assert w.cycle == 150
    w.tick(80)
    assert salvo(w, tmp_path / "pr.xml") == (tmp_path / "r.xml").read_bytes()


def test_a_fork_of_the_programs_own_maths_is_the_runners(batch, tmp_path):
    # The new seed goes into the generator of the checkpoint's maths, in both.
    pai = tmp_path / "pai-portable.ckpt"
    batch(*RUNNER, "--ticks", 150, "--maths", "portable", "--checkpoint", pai)
    batch("--resume", pai, "--fork", 5, "--ticks", 80, "--save", tmp_path / "f.xml")
    f = zentoka.World.resume(pai).fork(5)
    f.tick(80)
    assert salvo(f, tmp_path / "pf.xml") == (tmp_path / "f.xml").read_bytes()


def test_forks_repeat_with_a_seed_and_differ_between_seeds(tmp_path):
    w = zentoka.World(**PYTHON)
    w.tick(120)
    saves = {}
    for n, s in enumerate([7, 7, 8]):
        f = w.fork(s)
        f.tick(60)
        saves[n] = salvo(f, tmp_path / f"{n}.xml")
    assert saves[0] == saves[1] != saves[2]
    # The tree goes on: the fork knows the creatures and ancestors of the world it came from.
    antes = set(w.phylogeny()["id"])
    f = w.fork(9)
    assert set(f.phylogeny()["id"]) == antes
    f.tick(60)
    novos = set(f.population()["id"]) - antes
    assert novos and min(novos) > max(antes)


def test_fork_refuses_a_bad_seed():
    w = zentoka.World(seed=1, width=300, height=300, population=1)
    for s, erro in [(-1, ValueError), (2**32, ValueError), ("1", TypeError), (1.0, TypeError)]:
        with pytest.raises(erro):
            w.fork(s)


def test_a_pickled_world_goes_on_exactly(tmp_path):
    w = zentoka.World(**PYTHON, phylogeny_extent="all")
    w.tick(100)
    c = pickle.loads(pickle.dumps(w))
    assert (c.seed, c.cycle, c.biots) == (w.seed, w.cycle, w.biots)
    assert c.to_bytes() == w.to_bytes()
    w.tick(50)
    c.tick(50)
    assert salvo(c, tmp_path / "c.xml") == salvo(w, tmp_path / "w.xml")
    sem = pickle.loads(pickle.dumps(zentoka.World.from_bytes(w.to_bytes(), None)))
    with pytest.raises(ValueError, match="keeps no phylogeny"):
        sem.phylogeny()
    with pytest.raises(ValueError, match="not a world's checkpoint: the checkpoint is truncated"):
        zentoka.World.from_bytes(w.to_bytes()[:-5])


def bifurcado(args):
    """In a worker of the pool: the world it was sent, forked and run."""
    w, semente, ticks = args
    f = w.fork(semente)
    f.tick(ticks)
    return f.to_bytes()


@pytest.mark.parametrize("metodo", ["fork", "spawn"])
def test_a_pool_of_processes_takes_worlds_and_gives_the_runners_forks(metodo, checkpoint, batch, tmp_path):
    w = zentoka.World.resume(checkpoint, phylogeny_extent=None)
    sementes = [1, 2, 3, 2]
    with multiprocessing.get_context(metodo).Pool(2) as pool:
        feitos = pool.map(bifurcado, [(w, s, 40) for s in sementes])
    assert feitos[1] == feitos[3] and len(set(feitos)) == 3
    for s, bytes_ in zip(sementes, feitos):
        batch("--resume", checkpoint, "--fork", s, "--ticks", 40, "--save", tmp_path / f"b{s}.xml")
        f = zentoka.World.from_bytes(bytes_)
        assert salvo(f, tmp_path / f"p{s}.xml") == (tmp_path / f"b{s}.xml").read_bytes()


def test_resume_a_series_at_a_cycle(batch, tmp_path):
    serie = tmp_path / "run-{tick}.ckpt"
    batch(*RUNNER, "--ticks", 400, "--checkpoint", serie, "--checkpoint-every", 50, "--checkpoint-keep", 4)
    guardados = sorted(int(p.stem.split("-")[1]) for p in tmp_path.glob("run-*.ckpt"))
    assert len(guardados) == 4 and guardados[0] == 0 and guardados[-1] == 400
    for ciclo in [0, 1, 123, 399, 400]:
        batch(*RUNNER, "--ticks", ciclo, "--save", tmp_path / "u.xml")
        w = zentoka.World.resume(str(serie), at=ciclo)
        assert w.cycle == ciclo
        assert salvo(w, tmp_path / "p.xml") == (tmp_path / "u.xml").read_bytes(), ciclo
    assert zentoka.World.resume(serie).cycle == 400
    # A fork's series starts where the fork does; a fork at a cycle is the runner's.
    batch("--resume", tmp_path / "run-200.ckpt", "--fork", 4, "--ticks", 100, "--checkpoint",
          tmp_path / "f-{tick:06}.ckpt", "--checkpoint-every", 50, "--checkpoint-keep", 4)
    batch("--resume", serie, "--at", 321, "--fork", 4, "--ticks", 30, "--save", tmp_path / "fa.xml")
    f = zentoka.World.resume(serie, at=321).fork(4)
    f.tick(30)
    assert salvo(f, tmp_path / "pfa.xml") == (tmp_path / "fa.xml").read_bytes()
    assert zentoka.World.resume(tmp_path / "f-{tick:06}.ckpt", at=260).cycle == 260
    with pytest.raises(ValueError, match=r"at=199: the series .* keeps no checkpoint at or before that cycle "
                                         r"\(its first is of cycle 200\)"):
        zentoka.World.resume(tmp_path / "f-{tick:06}.ckpt", at=199)
    with pytest.raises(ValueError, match="no checkpoint of this series is there"):
        zentoka.World.resume(tmp_path / "none-{tick}.ckpt")
    with pytest.raises(ValueError, match=r"at=5: the checkpoint .*run-400.ckpt is of cycle 400, after it"):
        zentoka.World.resume(tmp_path / "run-400.ckpt", at=5)


@pytest.fixture(scope="module")
def longa(tmp_path_factory):
    """A run of a million ticks of a small world (about 40 creatures, some ten seconds): its
    checkpoints every 10,000 cycles thinned under 20 files, and its saves every 7,919 cycles."""
    return tmp_path_factory.mktemp("longa")


@pytest.mark.parametrize("ciclo", [7919, 7919 * 2, 7919 * 15, 7919 * 64, 7919 * 100, 7919 * 126, 1_000_000])
def test_a_cycle_of_a_million_tick_run_is_reached_from_the_kept_checkpoints(ciclo, longa, batch):
    if not (longa / "u-1000000.xml").exists():
        batch("--seed", 7, "--size", "1000x800", "--population", 4, "--energy-ceil", 4000,
              "--ticks", 1_000_000, "--checkpoint", longa / "run-{tick}.ckpt", "--checkpoint-every", 10000,
              "--checkpoint-keep", 20, "--save", longa / "u-{tick}.xml", "--save-every", 7919)
    guardados = sorted(int(p.stem[4:]) for p in longa.glob("run-*.ckpt"))
    assert len(guardados) <= 20 and guardados[0] == 0 and guardados[-1] == 1_000_000
    assert all((b - a) % 10000 == 0 for a, b in zip(guardados, guardados[1:]))
    # Run forward from the newest kept at or before the cycle: less than the gap to the next.
    de = max(g for g in guardados if g <= ciclo)
    proximo = min((g for g in guardados if g > ciclo), default=None)
    assert proximo is None or ciclo - de < proximo - de
    w = zentoka.World.resume(longa / "run-{tick}.ckpt", at=ciclo, phylogeny_extent=None)
    assert w.cycle == ciclo
    w.save(longa / "p.xml")
    assert (longa / "p.xml").read_bytes() == (longa / f"u-{ciclo}.xml").read_bytes()
