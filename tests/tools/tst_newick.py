#!/usr/bin/python3
"""The runner's Newick as DendroPy, ete3 and Bio.Phylo read it, each at its default settings.

Usage: tst_newick.py ZENTOKA_BATCH

Seeded runs through the program. The tree each library reads is compared, node by node, with the
tree built here from the phylogeny CSV of the living (pandas), independently of the program's
writer: every living creature a leaf at the end of the run, lines without a split folded, roots
kept, several roots under one node named forest.
"""
import os
import subprocess
import sys
import tempfile
import unittest
from collections import defaultdict

import dendropy
import pandas as pd
from Bio import Phylo
from ete3 import Tree

BATCH = None
# name: (options, ticks). Lines of descent thousands of generations deep would take a run too
# long for a test; these show the faults all the same: chains of single children, living
# ancestors, several roots.
MUNDOS = {
    # The default world: its lines of single children already nest the earlier form four times
    # as deep as this one; two roots are left.
    "default": (["--seed", "42"], 20000),
    # One tree: two first creatures in a world with food for hundreds.
    "one root": (["--seed", "4", "--size", "1600x1200", "--population", "2", "--grain-energy",
                  "200", "--energy-ceil", "40000"], 2000),
    # Crowded: hundreds of births and deaths in a thousand ticks, a forest of dozens of roots.
    "crowded": (["--seed", "3", "--size", "1600x1200", "--population", "80", "--grain-energy",
                 "200", "--energy-ceil", "40000", "--mutation-probability", "50"], 3000),
}


def rodar(pasta, *args):
    return subprocess.run([BATCH, "--quiet", *args], cwd=pasta, capture_output=True, text=True)


def nome_nhx(comentario):
    """The name of a Bio.Phylo clade's NHX comment."""
    assert comentario and comentario.startswith("&&NHX:"), comentario
    campos = dict(c.split("=", 1) for c in comentario[len("&&NHX:"):].split(":"))
    return campos["name"]


# Each reader gives the tree as a set of (leaf, name, branch length, parent's name): leaves are
# named uniquely and so are inner nodes, so the set is the tree. The root's length is None.

def por_dendropy(caminho):
    t = dendropy.Tree.get(path=caminho, schema="newick")
    nos = set()
    for n in t.preorder_node_iter():
        folha = n.is_leaf()
        # Nothing becomes a support value, and no inner node a taxon.
        assert n.label is None, n.label
        assert folha == (n.taxon is not None)
        nome = n.taxon.label if folha else n.annotations.get_value("name")
        pai = n.parent_node
        nos.add((folha, nome, None if pai is None else n.edge.length,
                 None if pai is None else pai.annotations.get_value("name")))
    assert len(nos) == len(t.nodes())
    return nos, len(t.nodes()), len(t.leaf_nodes())


def por_ete3(caminho):
    t = Tree(caminho)
    nos = set()
    for n in t.traverse("preorder"):
        assert n.support == 1.0, n.support
        nos.add((n.is_leaf(), n.name, None if n.up is None else n.dist,
                 None if n.up is None else n.up.name))
    return nos, len(list(t.traverse())), len(t)


def por_biopython(caminho):
    t = Phylo.read(caminho, "newick")
    pais = {}
    for c in t.find_clades():
        for f in c.clades:
            pais[id(f)] = c
    nomes = {}
    nos = set()
    for c in t.find_clades(order="preorder"):
        assert c.confidence is None, c.confidence
        folha = c.is_terminal()
        nome = c.name if folha else nome_nhx(c.comment)
        assert folha == (c.name is not None)
        nomes[id(c)] = nome
        pai = pais.get(id(c))
        nos.add((folha, nome, None if pai is None else c.branch_length,
                 None if pai is None else nomes[id(pai)]))
    return nos, len(list(t.find_clades())), t.count_terminals()


LEITORES = {"DendroPy": por_dendropy, "ete3": por_ete3, "Bio.Phylo": por_biopython}


def esperada(viva, agora):
    """The tree of the living built from the CSV of the living, as the readers give it, and the
    number of its branching nodes (two children or more) on its deepest path."""
    vivo = dict(zip(viva["id"], viva["fate"] == "alive"))
    origem = dict(zip(viva["id"], viva["origin_time"]))
    filhos = defaultdict(list)
    raizes = []
    for i, a in zip(viva["id"], viva["ancestor_list"]):
        if a == "[]":
            raizes.append(i)
        else:
            filhos[int(a[1:-1])].append(i)

    def fim_do_ramo(i):
        while not vivo[i] and len(filhos[i]) == 1:
            i = filhos[i][0]
        return i

    def abaixo(i):
        r = [(i, True)] if vivo[i] else []
        for f in filhos[i]:
            d = fim_do_ramo(f)
            r.append((d, vivo[d] and not filhos[d]))
        return r

    nos = set()
    if len(raizes) == 1:
        topo = ("b%d" % raizes[0], origem[raizes[0]], abaixo(raizes[0]))
    else:
        topo = ("forest", min(origem[r] for r in raizes), [(r, False) for r in raizes])
    nos.add((False, topo[0], None, None))
    pilha = [(topo, 0)]
    profundidade = 0
    while pilha:
        (nome, ciclo, ramos), cisoes = pilha.pop()
        cisoes += len(ramos) > 1
        profundidade = max(profundidade, cisoes)
        for no, folha in ramos:
            if folha:
                nos.add((True, "b%d" % no, agora - ciclo, nome))
            else:
                nos.add((False, "b%d" % no, origem[no] - ciclo, nome))
                pilha.append((("b%d" % no, origem[no], abaixo(no)), cisoes))
    return nos, profundidade


def aninhamento(texto):
    """How deep the parentheses of a Newick text nest."""
    fundo = maximo = 0
    for c in texto:
        if c == "(":
            fundo += 1
            maximo = max(maximo, fundo)
        elif c == ")":
            fundo -= 1
    return maximo


class Newick(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.pasta = cls.tmp.name
        for nome, (opcoes, ticks) in MUNDOS.items():
            base = nome.replace(" ", "-")
            r = rodar(cls.pasta, *opcoes, "--ticks", str(ticks), "--newick", base + ".nwk",
                      "--phylogeny", base + ".csv", "--phylogeny-extent", "living",
                      "--checkpoint", base + ".ckpt")
            assert r.returncode == 0, r.stderr
            r = rodar(cls.pasta, "--resume", base + ".ckpt", "--ticks", "0",
                      "--newick", base + "-nos.nwk", "--newick-form", "nodes")
            assert r.returncode == 0, r.stderr

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def caminho(self, nome, fim=".nwk"):
        return os.path.join(self.pasta, nome.replace(" ", "-") + fim)

    def viva(self, nome):
        return pd.read_csv(self.caminho(nome, ".csv"), dtype={"ancestor_list": str})

    def test_every_library_reads_the_tree_of_the_living(self):
        for mundo, (_, ticks) in MUNDOS.items():
            viva = self.viva(mundo)
            nos, _ = esperada(viva, ticks)
            folhas = {"b%d" % i for i in viva["id"][viva["fate"] == "alive"]}
            for biblioteca, ler in LEITORES.items():
                with self.subTest(mundo=mundo, biblioteca=biblioteca):
                    lidos, quantos, nfolhas = ler(self.caminho(mundo))
                    self.assertEqual(lidos, nos)
                    self.assertEqual(quantos, len(nos))
                    self.assertEqual(nfolhas, len(folhas))
                    self.assertEqual({n[1] for n in lidos if n[0]}, folhas)

    def test_the_worlds_show_what_the_form_mends(self):
        forma = {}
        for mundo in MUNDOS:
            viva = self.viva(mundo)
            raizes = (viva["ancestor_list"] == "[]").sum()
            vivos = viva[viva["fate"] == "alive"]
            ancestrais = set(viva["ancestor_id"][viva["ancestor_list"] != "[]"])
            forma[mundo] = (raizes, vivos["id"].isin(ancestrais).sum(), len(viva) - len(vivos))
        self.assertEqual(forma["one root"][0], 1)
        self.assertGreater(forma["crowded"][0], 10)
        for mundo, (raizes, vivos_ancestrais, mortos) in forma.items():
            self.assertGreater(vivos_ancestrais, 10, mundo)
            self.assertGreater(mortos, 10, mundo)

    def test_leaves_reach_the_end_of_the_run(self):
        for mundo, (_, ticks) in MUNDOS.items():
            with self.subTest(mundo=mundo):
                t = dendropy.Tree.get(path=self.caminho(mundo), schema="newick")
                # Refused unless every leaf is as far from the root as every other.
                t.calc_node_ages()
                viva = self.viva(mundo)
                inicio = viva["origin_time"][viva["ancestor_list"] == "[]"].min()
                self.assertEqual(t.seed_node.age, ticks - inicio)
                self.assertEqual({n.distance_from_root() for n in t.leaf_node_iter()},
                                 {ticks - inicio})

    def test_depth_is_bounded_by_the_branchings(self):
        for mundo, (_, ticks) in MUNDOS.items():
            with self.subTest(mundo=mundo):
                with open(self.caminho(mundo)) as f:
                    texto = f.read()
                _, cisoes = esperada(self.viva(mundo), ticks)
                # Below the roots every inner node splits; a root and the forest may not.
                self.assertLessEqual(aninhamento(texto), cisoes + 2)
        # The earlier form nests as deep as the generations.
        with open(self.caminho("default-nos")) as f:
            nos = max(aninhamento(l) for l in f)
        with open(self.caminho("default")) as f:
            self.assertGreater(nos, 3 * aninhamento(f.read()))

    def test_one_tree_in_one_line(self):
        for mundo in MUNDOS:
            with self.subTest(mundo=mundo):
                with open(self.caminho(mundo)) as f:
                    texto = f.read()
                self.assertTrue(texto.endswith(";\n"))
                self.assertEqual(texto.count(";"), 1)
                self.assertEqual(texto.count("\n"), 1)
                viva = self.viva(mundo)
                raizes = (viva["ancestor_list"] == "[]").sum()
                topo = "forest" if raizes > 1 else "b%d" % viva["id"].iloc[0]
                self.assertTrue(texto.endswith(")[&&NHX:name=%s];\n" % topo))

    def test_a_world_without_living_writes_an_empty_file(self):
        r = rodar(self.pasta, "--seed", "7", "--population", "1", "--ticks", "3000",
                  "--newick", "vazio.nwk", "--stop-when-extinct")
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(os.path.join(self.pasta, "vazio.nwk"), "rb") as f:
            self.assertEqual(f.read(), b"")


if __name__ == "__main__":
    BATCH = os.path.abspath(sys.argv.pop(1))
    unittest.main()
