#!/usr/bin/python3
"""The clades' shares and the genes' quartiles of one cycle, computed here with pandas from the
runner's files, against the Evolution window's CSV export of the same run.

Usage: evolucao_pandas.py PHYLOGENY_LIVING GENOMES EVOLUTION CYCLE CLADES [MEASURES]

PHYLOGENY_LIVING is `--phylogeny-extent living --phylogeny` of a run ended at CYCLE, GENOMES its
`--genomes` snapshots, EVOLUTION the window's export holding a row of that cycle, CLADES the
most clades a sample cuts, MEASURES the run's `--evolution` file, whose measures the export's
row repeats. Exits 0 when they agree, 1 (saying where) when they do not. Not a test of its own:
tst_evolucao runs it.
"""
import heapq
import math
import sys

import numpy as np
import pandas as pd

MASCARA = (1 << 64) - 1


def misturar(x):
    """The fixed mix of a founder's id that picks its preferred colour slot."""
    x = (x + 0x9E3779B97F4A7C15) & MASCARA
    x = ((x ^ (x >> 30)) * 0xBF58476D1CE4E5B9) & MASCARA
    x = ((x ^ (x >> 27)) * 0x94D049BB133111EB) & MASCARA
    return x ^ (x >> 31)


def clades(arvore, maximo):
    """The clade rule: from the roots of the living forest (the largest first), the largest
    branch leaving a clade becomes the next clade while slots are free; each living creature
    belongs to the nearest founder at or above it; a founder left without living of its own gives
    its slot back. Slots go to the older founders first, each at its id's mixed value modulo the
    slots, or the next free one. Returns {founder: (living, slot, founder it nests in or None)}
    and the rest."""
    ids = list(arvore.index)
    pai = {i: (None if r else a) for i, a, r in zip(ids, arvore["ancestor_id"], arvore["raiz"])}
    vivo = dict(zip(ids, arvore["fate"] == "alive"))
    filhos = {i: [] for i in ids}
    for i in ids:
        if pai[i] is not None:
            filhos[pai[i]].append(i)
    vivos = {i: int(vivo[i]) for i in ids}
    for i in reversed(ids):
        if pai[i] is not None:
            vivos[pai[i]] += vivos[i]

    def ramos(i):
        return [f for f in filhos[i] if vivos[f] > 0]

    def fim_do_ramo(i):
        while True:
            if vivo[i]:
                return i
            r = ramos(i)
            if len(r) != 1:
                return i
            i = r[0]

    fila = [(-vivos[r], r) for r in ids if pai[r] is None and vivos[r] > 0]
    heapq.heapify(fila)
    fundadores = []
    while True:
        while fila and len(fundadores) < maximo:
            _, f = heapq.heappop(fila)
            fundadores.append(f)
            for r in ramos(fim_do_ramo(f)):
                heapq.heappush(fila, (-vivos[r], r))
        dono = {}
        membros = {f: 0 for f in fundadores}
        resto = 0
        for i in ids:
            dono[i] = i if i in membros else (dono[pai[i]] if pai[i] is not None else None)
            if vivo[i]:
                if dono[i] is None:
                    resto += 1
                else:
                    membros[dono[i]] += 1
        antes = len(fundadores)
        fundadores = [f for f in fundadores if membros[f] > 0]
        if len(fundadores) == antes or not fila:
            break
    membros = {f: membros[f] for f in fundadores}
    tomado = [False] * maximo
    slot = {}
    for f in sorted(fundadores):
        s = misturar(f) % maximo
        while tomado[s]:
            s = (s + 1) % maximo
        tomado[s] = True
        slot[f] = s
    resultado = {}
    for f in fundadores:
        acima = pai[f]
        while acima is not None and acima not in membros:
            acima = pai[acima]
        resultado[f] = (membros[f], slot[f], acima)
    return resultado, resto


def main():
    filogenia, genomas, evolucao, ciclo, maximo = sys.argv[1:6]
    ciclo, maximo = int(ciclo), int(maximo)
    falhas = []

    arvore = pd.read_csv(filogenia).set_index("id").sort_index()
    arvore["raiz"] = arvore["ancestor_list"] == "[]"
    esperado, resto = clades(arvore, maximo)

    g = pd.read_csv(genomas)
    g = g[g["cycle"] == ciclo]
    # The genes as the program holds them: the energy distribution is a float, written in the
    # shortest text that reads back as it.
    g = g.assign(energy_distribution=g["energy_distribution"].astype(np.float32).astype(np.float64))

    e = pd.read_csv(evolucao)
    linha = e[e["cycle"] == ciclo]
    if len(linha) != 1:
        print(f"{len(linha)} rows of cycle {ciclo} in {evolucao}")
        return 1
    linha = linha.iloc[0]

    if int(linha["biots"]) != len(g):
        falhas.append(f"biots {linha['biots']} != {len(g)}")
    for gene in ["head_mass", "limbs", "reproduction_threshold", "energy_distribution"]:
        q = g[gene].quantile([0.25, 0.5, 0.75])
        for nome, valor in zip(["q1", "median", "q3"], q):
            lido = linha[f"{gene}_{nome}"]
            if len(g) == 0:
                if not math.isnan(lido):
                    falhas.append(f"{gene}_{nome}: {lido} without biots")
            elif not math.isclose(lido, valor, rel_tol=1e-12, abs_tol=0.0):
                falhas.append(f"{gene}_{nome}: {lido!r} != pandas' {valor!r}")

    if int(linha["other_biots"]) != resto:
        falhas.append(f"other_biots {linha['other_biots']} != {resto}")
    lidos = {}
    for k in range(1, maximo + 1):
        fundador = linha.get(f"clade{k}_founder")
        if fundador is None or pd.isna(fundador):
            continue
        dentro = linha[f"clade{k}_within"]
        lidos[int(fundador)] = (int(linha[f"clade{k}_biots"]), int(linha[f"clade{k}_slot"]),
                                None if pd.isna(dentro) else int(dentro))
        if int(linha[f"clade{k}_origin"]) != int(arvore.loc[int(fundador), "origin_time"]):
            falhas.append(f"clade{k}_origin of {int(fundador)}")
    if lidos != esperado:
        falhas.append(f"clades {lidos} != {esperado}")
    # Most living first, ties to the older founder.
    ordem = [int(linha[f"clade{k}_founder"]) for k in range(1, len(lidos) + 1)]
    if ordem != sorted(esperado, key=lambda f: (-esperado[f][0], f)):
        falhas.append(f"clades in the order {ordem}")
    shares = sum(v[0] for v in esperado.values()) + resto
    if shares != len(g):
        falhas.append(f"the clades and the rest hold {shares} biots, the snapshot {len(g)}")

    if len(sys.argv) > 6:
        m = pd.read_csv(sys.argv[6], dtype=str, keep_default_na=False)
        m = m[m["cycle"] == str(ciclo)]
        crua = pd.read_csv(evolucao, dtype=str, keep_default_na=False)
        crua = crua[crua["cycle"] == str(ciclo)]
        for coluna in ["pd", "mrca_age", "genotypes"]:
            if len(m) != 1 or m.iloc[0][coluna] != crua.iloc[0][coluna]:
                falhas.append(f"{coluna}: {list(crua[coluna])} against the runner's {list(m[coluna])}")

    for f in falhas:
        print(f)
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
