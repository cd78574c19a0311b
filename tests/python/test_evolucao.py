"""World.evolution() gives the rows of zentoka-batch --evolution, and carries them across
checkpoints as the runner does."""
import csv
import math

import zentoka

MUNDO = dict(seed=3, width=1600, height=1200, population=80, energy_ceil=40000)
ARGS = ["--seed", 3, "--size", "1600x1200", "--population", 80, "--energy-ceil", 40000]


def linhas(caminho):
    with open(caminho, newline="") as f:
        return list(csv.DictReader(f))


def mesma_linha(medidas, linha):
    assert list(medidas) == list(linha)
    for coluna, texto in linha.items():
        if texto == "":
            assert math.isnan(medidas[coluna]), coluna
        else:
            assert medidas[coluna] == type(medidas[coluna])(texto), coluna


def test_a_sample_every_k_ticks_as_the_runner(batch, tmp_path):
    batch(*ARGS, "--ticks", 2500, "--every", 100, "--evolution", tmp_path / "e.csv")
    w = zentoka.World(**MUNDO)
    amostras = [w.evolution()]
    for _ in range(25):
        w.tick(100)
        amostras.append(w.evolution())
    esperadas = linhas(tmp_path / "e.csv")
    assert len(amostras) == len(esperadas)
    for m, linha in zip(amostras, esperadas):
        mesma_linha(m, linha)
    assert sum(m["novelty"] for m in amostras) > 0
    assert isinstance(amostras[-1]["mpd"], float) and isinstance(amostras[-1]["pd"], int)
    # A second call at the same cycle is the same sample.
    mesma_linha(w.evolution(), esperadas[-1])


def test_checkpoints_carry_the_measures(batch, tmp_path):
    batch(*ARGS, "--ticks", 2500, "--every", 10, "--evolution", tmp_path / "e.csv",
          "--checkpoint", tmp_path / "b.ckpt")
    w = zentoka.World(**MUNDO)
    w.evolution()
    for _ in range(250):
        w.tick(10)
        w.evolution()
    w.checkpoint(tmp_path / "p.ckpt")
    assert (tmp_path / "p.ckpt").read_bytes() == (tmp_path / "b.ckpt").read_bytes()

    batch("--resume", tmp_path / "b.ckpt", "--ticks", 300, "--evolution", tmp_path / "e.csv")
    r = zentoka.World.resume(tmp_path / "p.ckpt")
    for _ in range(30):
        r.tick(10)
        ultima = r.evolution()
    mesma_linha(ultima, linhas(tmp_path / "e.csv")[-1])


def test_measures_start_at_the_first_call(batch, tmp_path):
    # A world that never asked writes the checkpoint of a run without them.
    batch(*ARGS, "--ticks", 100, "--checkpoint", tmp_path / "b.ckpt")
    w = zentoka.World(**MUNDO)
    w.tick(100)
    w.checkpoint(tmp_path / "p.ckpt")
    assert (tmp_path / "p.ckpt").read_bytes() == (tmp_path / "b.ckpt").read_bytes()
    # Asked later, the genotypes' history starts there, as a resumed run's without them does.
    batch("--resume", tmp_path / "b.ckpt", "--ticks", 200, "--every", 100, "--evolution",
          tmp_path / "e.csv")
    amostras = [w.evolution()]
    for _ in range(2):
        w.tick(100)
        amostras.append(w.evolution())
    for m, linha in zip(amostras, linhas(tmp_path / "e.csv")):
        mesma_linha(m, linha)
