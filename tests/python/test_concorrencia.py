"""Threads, forked children and Ctrl-C around ticks that take long."""
import multiprocessing
import os
import pathlib
import signal
import subprocess
import sys
import threading
import time

import pytest

import zentoka


def amontoado(n):
    """A world whose every tick takes long: its n creatures all touch one another."""
    w = zentoka.World(seed=1, width=2000, height=2000, population=0)
    for _ in range(n):
        w.add_biot(1000, 1000)
    return w


def test_another_world_is_read_and_edited_while_one_ticks():
    longo = amontoado(8000)  # one tick of a few tenths of a second
    curto = zentoka.World(seed=2, width=500, height=500, population=3)
    acabou = threading.Event()

    def rodar():
        longo.tick(1)
        acabou.set()

    t = threading.Thread(target=rodar)
    t.start()
    vezes = 0
    while not acabou.is_set():
        curto.cycle, curto.population(), curto.stats()
        curto.add_grain(10, 10)
        vezes += 1
    t.join()
    assert vezes > 100 and longo.cycle == 1


def _filho(semente, pasta, longo):
    try:
        longo.cycle
        estado = "whole"
    except RuntimeError as e:
        estado = "lost" if "forked" in str(e) else repr(e)
    w = zentoka.World(seed=semente, width=800, height=600, population=30)
    w.tick(50)
    w.save(os.path.join(pasta, f"p{semente}.xml"))
    pathlib.Path(pasta, f"e{semente}").write_text(estado)


@pytest.mark.filterwarnings("ignore::DeprecationWarning")
def test_a_child_forked_while_another_thread_ticks(batch, tmp_path):
    longo = amontoado(8000)  # ticks of a few tenths of a second: the forks land inside them
    parar = threading.Event()

    def rodar():
        while not parar.is_set():
            longo.tick(1)

    t = threading.Thread(target=rodar)
    t.start()
    sementes = range(1, 6)
    try:
        while longo.cycle == 0:
            time.sleep(0.001)
        contexto = multiprocessing.get_context("fork")
        filhos = [contexto.Process(target=_filho, args=(s, str(tmp_path), longo)) for s in sementes]
        for f in filhos:
            f.start()
        prazo = time.monotonic() + 20
        for f in filhos:
            f.join(max(0, prazo - time.monotonic()))
        presos = [f for f in filhos if f.is_alive()]
        for f in presos:
            f.kill()
            f.join()
    finally:
        parar.set()
        t.join()
    assert not presos, f"{len(presos)} of {len(filhos)} children hung"
    assert [f.exitcode for f in filhos] == [0] * len(filhos)
    for s in sementes:
        assert (tmp_path / f"e{s}").read_text() in ("lost", "whole")
        batch("--seed", s, "--size", "800x600", "--population", 30, "--ticks", 50, "--save", tmp_path / f"b{s}.xml")
        assert (tmp_path / f"p{s}.xml").read_bytes() == (tmp_path / f"b{s}.xml").read_bytes()


PROGRAMA = """
import signal, sys, threading, zentoka
signal.signal(signal.SIGINT, signal.default_int_handler)
w = zentoka.World(seed=1, width=2000, height=2000, population=0)
for _ in range(60_000):
    w.add_biot(1000, 1000)
outro = zentoka.World(seed=2, width=4000, height=4000, population=5000)

def gravar():  # big files: a save spends its time writing its temporary file
    while True:
        outro.save(sys.argv[1])

threading.Thread(target=gravar, daemon=True).start()
print("ticking", flush=True)
w.tick(1)  # about ten seconds
print("the tick ended", flush=True)
"""


def tempo_de_cpu(pid):
    campos = pathlib.Path(f"/proc/{pid}/task/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(campos[11]) + int(campos[12])) / os.sysconf("SC_CLK_TCK")


def sigint_pendente(pid):
    for linha in pathlib.Path(f"/proc/{pid}/status").read_text().splitlines():
        if linha.startswith("ShdPnd:"):
            return int(linha.split()[1], 16) & (1 << (signal.SIGINT - 1)) != 0
    return False


def interromper_duas_vezes(pasta):
    """Runs PROGRAMA in pasta, gives it two Ctrl-C a second into its tick, and returns what it left."""
    alvo = pasta / "outro.xml"
    p = subprocess.Popen([sys.executable, "-c", PROGRAMA, str(alvo)], stdout=subprocess.PIPE, text=True)
    try:
        assert p.stdout.readline() == "ticking\n"
        antes = tempo_de_cpu(p.pid)
        while tempo_de_cpu(p.pid) < antes + 1:  # its main thread a second into the tick
            time.sleep(0.01)
        p.send_signal(signal.SIGINT)
        while sigint_pendente(p.pid):  # taken, or a second one would merge with it
            time.sleep(0.001)
        p.send_signal(signal.SIGINT)
        p.wait(timeout=5)
    finally:
        if p.poll() is None:
            p.kill()
            p.wait()
            pytest.fail("a second Ctrl-C left the tick running")
    assert p.returncode == -signal.SIGINT
    assert p.stdout.read() == ""
    # The save under way when it ended left nothing half-written.
    zentoka.World(seed=2, width=4000, height=4000, population=5000).save(pasta / "inteiro.xml")
    assert alvo.read_bytes() == (pasta / "inteiro.xml").read_bytes()
    return sorted(os.listdir(pasta))


def test_a_second_ctrl_c_during_a_long_tick_ends_the_process_at_once(tmp_path):
    # A few ends in a hundred leave the temporary file of the save under way, which the next
    # save of that file removes: so a few tries, of which one must leave nothing else.
    vistos = []
    for tentativa in range(4):
        pasta = tmp_path / str(tentativa)
        pasta.mkdir()
        vistos.append(interromper_duas_vezes(pasta))
        if vistos[-1] == ["inteiro.xml", "outro.xml"]:
            return
    pytest.fail(f"temporary files left in every try: {vistos}")
