#!/usr/bin/python3
"""The runner's measures of evolution against what the field's tools compute from its other files.

Usage: tst_evolucao_ferramentas.py ZENTOKA_BATCH

Seeded runs through the program. DendroPy reads the Newick of the run's last cycle: the tree of
the living is made from it here (the living, known from the genome snapshot, get their tips at
the present where the file leaves them at their birth), and its diversity and mean pairwise
distance, taken from DendroPy's tree and its patristic distances in exact fractions, must be the
--evolution row's of that cycle. pandas groups the genome snapshot into genotypes, genes alike
to the bit (every field as the text that reads back as its value), for their count and Shannon's
diversity.
"""
import math
import os
import re
import subprocess
import sys
import tempfile
import unittest
from fractions import Fraction

import dendropy
import pandas as pd

BATCH = None
PADRAO = ["--size", "8192x6144", "--grain-energy", "200", "--energy-ceil", "55924",
          "--mutation-probability", "60"]
# The crowded world of the phylogeny's tools test: hundreds of births and many roots.
CHEIO = ["--seed", "3", "--size", "1600x1200", "--population", "80", "--grain-energy", "200",
         "--energy-ceil", "40000", "--mutation-probability", "50"]
# One founder, whose descendants' common ancestor is soon one of its children.
UNICO = ["--seed", "2", "--size", "1000x800", "--population", "1", "--energy-ceil", "20000"]
SEMENTES = [1, 2, 3, 4, 5]
CICLOS = [1000, 2000, 3000]
RECUO = 500

GENES = ["head_color", "head_mass", "limbs", "reproduction_threshold", "reproduction_angle",
         "energy_distribution", "collision_turn_angle"]
GENES_MEMBRO = ["arc_angle", "length", "mass", "angle", "color", "first_force", "second_force"]


def rodar(pasta, *args):
    r = subprocess.run([BATCH, "--quiet", *map(str, args)], cwd=pasta, capture_output=True,
                       text=True)
    assert r.returncode == 0, r.stderr
    return r


def identidade(no):
    """The creature a node stands for: its label, or the name in its NHX comment."""
    textos = []
    if no.taxon is not None and no.taxon.label:
        textos.append(no.taxon.label)
    textos += [str(a.value) for a in no.annotations if a.name == "name"]
    for t in textos:
        m = re.fullmatch(r"b?(\d+)", t)
        if m:
            return int(m.group(1))
    return None


class Arvore:
    """The living's trees read from a Newick file, each with its living creatures' tips at the
    present, and their measures taken here."""

    def __init__(self, caminho, vivos, agora, origens, geracoes):
        self.agora = agora
        self.origens = origens
        self.geracoes = geracoes
        with open(caminho) as f:
            linhas = [l for l in f.read().splitlines() if l.strip()]
        self.floresta = []
        for linha in linhas:
            t = dendropy.Tree.get(data=linha, schema="newick", suppress_internal_node_taxa=False,
                                  suppress_leaf_node_taxa=False, preserve_underscores=True)
            self.floresta.append(t)
        # Each creature's tree: a line of the file, or each branch under a node above the roots.
        self.raizes = []
        for t in self.floresta:
            topo = t.seed_node
            if identidade(topo) is None:
                self.raizes += [(t, r) for r in topo.child_node_iter()]
            else:
                self.raizes.append((t, topo))
        self.pontas = {}  # per root node: the tips of its living
        for t, raiz in self.raizes:
            nos = {}
            for n in raiz.preorder_iter():
                i = identidade(n)
                if i in vivos:
                    nos.setdefault(i, []).append(n)
            pontas = []
            base = raiz.distance_from_root()
            for i, candidatos in nos.items():
                # A living creature with descendants may have a node at its birth and its leaf.
                n = max(candidatos, key=lambda c: (c.distance_from_root(), c.is_leaf()))
                falta = agora - origens[identidade(raiz)] - (n.distance_from_root() - base)
                assert falta >= 0, (i, falta)
                if n.is_leaf() and n.taxon is not None:
                    n.edge.length = (n.edge.length or 0) + falta
                    pontas.append(n)
                else:
                    p = dendropy.Node(edge_length=falta)
                    p.taxon = t.taxon_namespace.new_taxon(label="tip%d" % i)
                    n.add_child(p)
                    pontas.append(p)
            self.pontas[id(raiz)] = pontas
        assert sum(len(p) for p in self.pontas.values()) == len(vivos)

    @staticmethod
    def ancestral(raiz, pontas):
        """The latest node above all the tips: down from the root while one branch holds all."""
        marcadas = set(id(p) for p in pontas)
        abaixo = {}
        for n in raiz.postorder_iter():
            abaixo[id(n)] = (id(n) in marcadas) + sum(abaixo[id(f)] for f in n.child_node_iter())
        n = raiz
        while True:
            todos = [f for f in n.child_node_iter() if abaixo[id(f)] == len(pontas)]
            if not todos:
                return n
            n = todos[0]

    def medidas(self):
        pd_total = 0
        soma, pares = Fraction(0), 0
        sackin = 0
        colless = 0.0
        linhagens = 0
        corte = self.agora - RECUO
        matrizes = {}
        for t, raiz in self.raizes:
            pontas = self.pontas[id(raiz)]
            if len(pontas) > 1:
                ancestral = self.ancestral(raiz, pontas)
                pd_total += sum(Fraction(n.edge.length) for n in ancestral.preorder_iter()
                                if n is not ancestral)
                if id(t) not in matrizes:
                    matrizes[id(t)] = t.phylogenetic_distance_matrix()
                distancias = matrizes[id(t)]
                for a in range(len(pontas)):
                    for b in range(a + 1, len(pontas)):
                        soma += Fraction(distancias.patristic_distance(pontas[a].taxon,
                                                                       pontas[b].taxon))
                        pares += 1
            # The tree with its lines without a split folded: inner nodes have two children
            # or more.
            tamanho = {}
            for n in raiz.postorder_iter():
                filhos = n.child_nodes()
                if not filhos:
                    tamanho[n] = 1.0
                elif len(filhos) == 1:
                    tamanho[n] = tamanho[filhos[0]]
                else:
                    v = sorted(tamanho[f] for f in filhos)
                    tamanho[n] = math.log(len(filhos) + math.e) + sum(v)
                    m = v[len(v) // 2] if len(v) % 2 else (v[len(v) // 2 - 1] + v[len(v) // 2]) / 2
                    colless += sum(abs(x - m) for x in v) / len(v)
                    sackin += sum(1 for _ in n.leaf_iter())
            origem = self.origens[identidade(raiz)]
            base = raiz.distance_from_root()
            # A root alive without descendants is its own tip: its life is its branch.
            linhagens += raiz.is_leaf() and origem < corte <= self.agora
            for n in raiz.preorder_iter():
                if n is raiz:
                    continue
                fim = origem + n.distance_from_root() - base
                comeco = fim - n.edge.length
                linhagens += comeco < corte <= fim
        r = {"roots": len(self.raizes), "pd": pd_total, "sackin": sackin, "colless_like": colless,
             "ltt": linhagens, "mpd": float(soma / pares) if pares else None}
        if len(self.raizes) == 1:
            t, raiz = self.raizes[0]
            pontas = self.pontas[id(raiz)]
            a = self.ancestral(raiz, pontas)
            i = identidade(a)
            if i is None and a.taxon is not None and a.taxon.label.startswith("tip"):
                i = int(a.taxon.label[3:])
            r["mrca_age"] = self.agora - self.origens[i]
            r["mrca_depth"] = self.geracoes[i]
        return r


def genotipos(pasta, agora):
    """The genotypes of the creatures of the snapshot of cycle agora, by pandas."""
    g = pd.read_csv(os.path.join(pasta, "g.csv"), dtype=str)
    m = pd.read_csv(os.path.join(pasta, "g-limbs.csv"), dtype=str)
    g = g[g["cycle"] == str(agora)]
    m = m[m["cycle"] == str(agora)].copy()
    m["limb"] = m["limb"].astype(int)
    m = m.sort_values(["id", "limb"])
    m["membro"] = m[GENES_MEMBRO].agg(";".join, axis=1)
    membros = m.groupby("id")["membro"].agg("|".join)
    g = g.set_index("id")
    chave = g[GENES].agg(";".join, axis=1) + "/" + membros.reindex(g.index).fillna("")
    contagem = chave.value_counts()
    n = contagem.sum()
    h = -sum((c / n) * math.log(c / n) for c in contagem)
    return len(g), len(contagem), h


class Evolucao(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def conferir(self, nome, mundo, ticks):
        pasta = os.path.join(self.tmp.name, nome)
        os.mkdir(pasta)
        rodar(pasta, *mundo, "--ticks", ticks, "--newick", "t.nwk", "--genomes", "g.csv",
              "--phylogeny", "p.csv", "--phylogeny-extent", "living", "--evolution", "e.csv",
              "--every", 500, "--ltt-back", RECUO)
        # Read back to the bit, as Python reads a number, not as pandas' faster way.
        linha = pd.read_csv(os.path.join(pasta, "e.csv"), float_precision="round_trip").iloc[-1]
        self.assertEqual(linha["cycle"], ticks)
        filogenia = pd.read_csv(os.path.join(pasta, "p.csv")).set_index("id")
        vivos = set(filogenia.index[filogenia["fate"] == "alive"])
        biots, n, h = genotipos(pasta, ticks)
        self.assertEqual(biots, len(vivos))
        self.assertEqual(linha["biots"], biots)
        self.assertEqual(linha["genotypes"], n)
        self.assertAlmostEqual(linha["shannon"], h, delta=1e-12 * max(1.0, h))
        if n > 1:
            self.assertAlmostEqual(linha["evenness"], h / math.log(n), delta=1e-12)

        a = Arvore(os.path.join(pasta, "t.nwk"), vivos, ticks,
                   filogenia["origin_time"].to_dict(), filogenia["generation"].to_dict())
        r = a.medidas()
        self.assertEqual(int(linha["roots"]), r["roots"])
        self.assertEqual(Fraction(int(linha["pd"])), r["pd"])
        if r["mpd"] is None:
            self.assertTrue(math.isnan(linha["mpd"]))
        else:
            self.assertEqual(float(linha["mpd"]), r["mpd"])
        self.assertEqual(int(linha["sackin"]), r["sackin"])
        self.assertAlmostEqual(float(linha["colless_like"]), r["colless_like"],
                               delta=1e-9 * max(1.0, r["colless_like"]))
        self.assertEqual(int(linha["ltt"]), r["ltt"])
        if "mrca_age" in r:
            self.assertEqual(int(linha["mrca_age"]), r["mrca_age"])
            self.assertEqual(int(linha["mrca_depth"]), r["mrca_depth"])
        else:
            self.assertTrue(math.isnan(linha["mrca_age"]))
        return r

    def test_default_world_five_seeds_three_cycles(self):
        raizes = set()
        for s in SEMENTES:
            for c in CICLOS:
                with self.subTest(seed=s, cycle=c):
                    raizes.add(self.conferir("d%d-%d" % (s, c), ["--seed", s, *PADRAO], c)["roots"])
        # Both a forest and a single tree among them.
        self.assertGreater(max(raizes), 1)

    def test_one_tree_and_its_common_ancestor(self):
        r = self.conferir("u", UNICO, 3000)
        self.assertEqual(r["roots"], 1)
        self.assertEqual(r["mrca_depth"], 2)

    def test_crowded_world(self):
        for c in CICLOS:
            with self.subTest(cycle=c):
                self.assertGreater(self.conferir("c%d" % c, CHEIO, c)["roots"], 1)


if __name__ == "__main__":
    BATCH = os.path.abspath(sys.argv.pop(1))
    unittest.main()
