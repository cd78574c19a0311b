"""Bad input raises the exception a Python user expects, and leaves the world as it was."""
import errno
import os
import signal
import threading
import time

import pytest

import zentoka


@pytest.mark.parametrize("opcoes, erro", [
    (dict(width=0), ValueError),
    (dict(height=1_000_001), ValueError),
    (dict(mutation_probability=101), ValueError),
    (dict(grain_energy=-1), ValueError),
    (dict(energy_ceil=2**32), ValueError),
    (dict(population=1_000_001), ValueError),
    (dict(seed=-5), ValueError),
    (dict(seed=2**200), ValueError),
    (dict(width=800.0), TypeError),
    (dict(population="10"), TypeError),
    (dict(seed=True), TypeError),
])
def test_bad_parameters(opcoes, erro):
    with pytest.raises(erro):
        zentoka.World(**opcoes)


@pytest.mark.parametrize("chamar, texto", [
    (lambda: zentoka.World(42), "World() takes keyword arguments only, as in World(seed=42)"),
    (lambda: zentoka.World(sed=42), "unexpected keyword argument 'sed'"),
    (lambda: zentoka.World(seed=1, width=300, height=300).tick(1, 2), "n: int = 1"),
])
def test_calls_that_do_not_fit_say_so_in_pythons_words(chamar, texto):
    with pytest.raises(TypeError) as e:
        chamar()
    assert texto in str(e.value) and "handle" not in str(e.value)


def test_numpy_integers_are_taken():
    np = pytest.importorskip("numpy")
    w = zentoka.World(seed=np.uint32(3), width=np.int64(500), height=500, population=np.int16(2))
    assert (w.seed, w.width, w.biots) == (3, 500, 2)


@pytest.fixture
def mundo():
    return zentoka.World(seed=1, width=600, height=600, population=3)


@pytest.mark.parametrize("acao, erro", [
    (lambda w: w.add_biot(float("nan"), 1), ValueError),
    (lambda w: w.add_biot(1e39, 1), ValueError),
    (lambda w: w.add_biot(1), ValueError),
    (lambda w: w.add_grain(1, float("inf")), ValueError),
    (lambda w: w.add_wall(0, 0, 0, float("nan")), ValueError),
    (lambda w: w.remove_biot(3), IndexError),
    (lambda w: w.remove_biot(-4), IndexError),
    (lambda w: w.remove_biot(2**70), IndexError),
    (lambda w: w.remove_biot(-2**70), IndexError),
    (lambda w: w.remove_biot(1.0), TypeError),
    (lambda w: w.save_biot(7, "x.xml"), IndexError),
    (lambda w: w.save_biot(2**70, "x.xml"), IndexError),
    (lambda w: w.tick(-1), ValueError),
    (lambda w: setattr(w, "mutation_probability", 200), ValueError),
    (lambda w: setattr(w, "grain_energy", None), TypeError),
])
def test_bad_edits_change_nothing(mundo, acao, erro, tmp_path):
    mundo.save(tmp_path / "antes.xml")
    with pytest.raises(erro):
        acao(mundo)
    mundo.save(tmp_path / "depois.xml")
    assert (tmp_path / "antes.xml").read_bytes() == (tmp_path / "depois.xml").read_bytes()


CONTEUDOS = {
    "not XML": b"<simulation",
    "another root": b"<biot/>",
    "binary": bytes(range(256)),
}


@pytest.mark.parametrize("conteudo", CONTEUDOS.values(), ids=CONTEUDOS.keys())
def test_files_that_are_not_what_they_should_be(conteudo, mundo, tmp_path):
    f = tmp_path / "f"
    f.write_bytes(conteudo)
    with pytest.raises(ValueError, match="not a simulation file"):
        zentoka.World.load(f)
    with pytest.raises(ValueError, match="checkpoint"):
        zentoka.World.resume(f)
    if conteudo != b"<biot/>":
        with pytest.raises(ValueError, match="not a creature file"):
            mundo.add_biot_file(f, 10, 10)
    assert mundo.biots == 3


def test_a_damaged_checkpoint_is_refused(mundo, tmp_path):
    mundo.checkpoint(tmp_path / "c")
    dados = bytearray((tmp_path / "c").read_bytes())
    dados[40] ^= 1
    (tmp_path / "c").write_bytes(bytes(dados))
    with pytest.raises(ValueError, match="corrupted"):
        zentoka.World.resume(tmp_path / "c")
    (tmp_path / "c").write_bytes(bytes(dados[:60]))
    with pytest.raises(ValueError, match="truncated"):
        zentoka.World.resume(tmp_path / "c")


@pytest.mark.parametrize("abrir", [
    lambda w, p: zentoka.World.load(p),
    lambda w, p: zentoka.World.resume(p),
    lambda w, p: w.add_biot_file(p, 1, 1),
])
def test_files_that_cannot_be_read(abrir, mundo, tmp_path):
    with pytest.raises(FileNotFoundError) as e:
        abrir(mundo, tmp_path / "nenhum.xml")
    assert e.value.filename == str(tmp_path / "nenhum.xml")
    with pytest.raises(IsADirectoryError):
        abrir(mundo, tmp_path)
    (tmp_path / "a").write_bytes(b"")
    with pytest.raises(ValueError, match="null byte"):
        abrir(mundo, str(tmp_path / "a\0b"))


@pytest.mark.parametrize("gravar", [
    lambda w, p: w.save(p),
    lambda w, p: w.save_biot(0, p),
    lambda w, p: w.checkpoint(p),
])
def test_files_that_cannot_be_written(gravar, mundo, tmp_path):
    with pytest.raises(FileNotFoundError) as e:
        gravar(mundo, tmp_path / "sem" / "pasta.xml")
    assert (e.value.errno, e.value.filename) == (errno.ENOENT, str(tmp_path / "sem" / "pasta.xml"))
    with pytest.raises(IsADirectoryError) as e:
        gravar(mundo, tmp_path)
    assert (e.value.errno, e.value.filename) == (errno.EISDIR, str(tmp_path))
    with pytest.raises(ValueError, match="null byte"):
        gravar(mundo, str(tmp_path / "a\0b.xml"))
    assert list(tmp_path.iterdir()) == []


@pytest.mark.skipif(not os.access("/dev/full", os.W_OK), reason="no /dev/full to write to")
@pytest.mark.parametrize("gravar", [
    lambda w, p: w.save(p),
    lambda w, p: w.save_biot(0, p),
    lambda w, p: w.checkpoint(p),
])
def test_a_full_disk_says_so(gravar, mundo):
    with pytest.raises(OSError) as e:
        gravar(mundo, "/dev/full")
    assert (e.value.errno, e.value.filename) == (errno.ENOSPC, "/dev/full")


def test_ctrl_c_stops_between_ticks_and_the_world_goes_on(batch, tmp_path):
    w = zentoka.World(seed=6, width=2000, height=2000)
    total = 300_000  # minutes of ticks: a Ctrl-C that does not stop them fails the test

    def interromper():
        # Once the first slice of ticks is done, the Ctrl-C comes in the middle of the run.
        prazo = time.monotonic() + 120
        while w.cycle == 0 and time.monotonic() < prazo:
            time.sleep(0.001)
        os.kill(os.getpid(), signal.SIGINT)

    sinal = threading.Thread(target=interromper)
    sinal.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            w.tick(total)
    finally:
        sinal.join()
    feitos = w.cycle
    assert 0 < feitos < total
    w.save(tmp_path / "p.xml")
    batch("--seed", 6, "--size", "2000x2000", "--ticks", feitos, "--save", tmp_path / "b.xml")
    assert (tmp_path / "p.xml").read_bytes() == (tmp_path / "b.xml").read_bytes()


def test_a_population_past_max_biots_ends_the_run(tmp_path):
    """A threshold read as 0 splits a creature at every tick: the tick that leaves more creatures
    than max_biots raises RuntimeError naming the bound, the ticks done being kept as a run told
    to stop there keeps them."""
    arquivo = tmp_path / "m.xml"
    arquivo.write_text('<simulation size="400;400"><biot headmass="5" position="200;200" '
                       'energydistribution="0.5" energy="1000" reproductionthreshold="0"/></simulation>')
    w = zentoka.World.load(arquivo, seed=1)
    with pytest.raises(RuntimeError, match=r"^the population passed max_biots=50 at cycle 6, with 64 biots$"):
        w.tick(1000, max_biots=50)
    assert (w.cycle, w.biots) == (6, 64)
    livre = zentoka.World.load(arquivo, seed=1)
    livre.tick(6)
    w.save(tmp_path / "limitado.xml")
    livre.save(tmp_path / "livre.xml")
    assert (tmp_path / "limitado.xml").read_bytes() == (tmp_path / "livre.xml").read_bytes()
    with pytest.raises(ValueError):
        w.tick(1, max_biots=-1)
