#!/usr/bin/python3
"""The runner's phylogeny, Newick and genome files as the field's own tools read them.

Usage: tst_filogenia_ferramentas.py ZENTOKA_BATCH

Seeded runs through the program; pandas reads the CSV files and DendroPy the Newick of every
node (its three readers read the default Newick in tst_newick.py). The pruning to the ancestors
of the living is done here, independently of the program.
"""
import io
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

JUNTAR = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir,
                      "scripts", "zentoka-join-phylogeny")

import dendropy
import pandas as pd

BATCH = None
# A crowded world: hundreds of births and deaths in a thousand ticks.
MUNDO = ["--seed", "3", "--size", "1600x1200", "--population", "80", "--grain-energy", "200",
         "--energy-ceil", "40000", "--mutation-probability", "50"]
TICKS = 1000
CORTE = 437


def rodar(pasta, *args):
    r = subprocess.run([BATCH, "--quiet", *args], cwd=pasta, capture_output=True, text=True)
    return r


def ler_csv(caminho):
    return pd.read_csv(caminho, dtype={"ancestor_list": str, "head_color": str})


def ancestral(lista):
    assert lista.startswith("[") and lista.endswith("]") and " " not in lista, lista
    dentro = lista[1:-1]
    return int(dentro) if dentro else None


class Filogenia(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        p = cls.pasta = cls.tmp.name
        r = rodar(p, *MUNDO, "--ticks", str(TICKS), "--phylogeny", "all.csv", "--newick",
                  "t.nwk", "--stats", "s.csv", "--every", "50", "--save", "fim.xml",
                  "--genomes", "g.csv", "--genomes-every", "250")
        assert r.returncode == 0, r.stderr
        r = rodar(p, *MUNDO, "--ticks", str(TICKS), "--phylogeny", "viva.csv",
                  "--phylogeny-extent", "living", "--newick", "nos.nwk", "--newick-form", "nodes")
        assert r.returncode == 0, r.stderr
        cls.todos = ler_csv(os.path.join(p, "all.csv"))
        cls.viva = ler_csv(os.path.join(p, "viva.csv"))
        cls.stats = pd.read_csv(os.path.join(p, "s.csv"))

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def caminho(self, nome):
        return os.path.join(self.pasta, nome)

    def test_columns(self):
        self.assertEqual(list(self.todos.columns),
                         ["id", "ancestor_list", "origin_time", "destruction_time", "ancestor_id",
                          "generation", "lineage", "offsprings", "fate", "head_color",
                          "head_mass", "limbs", "reproduction_threshold", "reproduction_angle",
                          "energy_distribution", "collision_turn_angle"])
        self.assertEqual(list(self.viva.columns), list(self.todos.columns))

    def test_all_has_every_creature_once_and_every_ancestor(self):
        t = self.todos
        primeira, ultima = self.stats.iloc[0], self.stats.iloc[-1]
        self.assertGreater(ultima["births"], 300)
        self.assertGreater(ultima["deaths"], 100)
        self.assertEqual(len(t), primeira["biots"] + ultima["births"])
        self.assertTrue(t["id"].is_unique)
        self.assertEqual(sorted(t["id"]), list(range(len(t))))
        por_id = t.set_index("id")
        for _, l in t.iterrows():
            a = ancestral(l["ancestor_list"])
            if a is None:
                self.assertEqual(l["ancestor_id"], l["id"])
                continue
            self.assertEqual(l["ancestor_id"], a)
            self.assertIn(a, por_id.index)
            self.assertLessEqual(por_id.loc[a, "origin_time"], l["origin_time"])
            self.assertEqual(por_id.loc[a, "generation"] + 1, l["generation"])
        # Ends in the order they happened, then the living.
        fins = t[t["fate"] != "alive"]
        self.assertTrue(fins["destruction_time"].is_monotonic_increasing)
        self.assertTrue((fins["destruction_time"] >= fins["origin_time"]).all())
        vivos = t[t["fate"] == "alive"]
        self.assertTrue(vivos["destruction_time"].isna().all())
        self.assertEqual(list(t.index[-len(vivos):]), list(vivos.index))
        self.assertEqual(set(t["fate"]), {"alive", "died"})

    def test_living_rows_are_the_creatures_of_the_final_save(self):
        vivos = self.todos[self.todos["fate"] == "alive"]
        biots = ET.parse(self.caminho("fim.xml")).getroot().findall("biot")
        self.assertEqual(len(vivos), len(biots))
        self.assertEqual(len(vivos), self.stats.iloc[-1]["biots"])
        for (_, l), b in zip(vivos.iterrows(), biots):
            r, g, bl = (max(0, min(255, int(c))) for c in b.get("headcolor").split(";"))
            self.assertEqual(l["head_color"], "#%02x%02x%02x" % (r, g, bl))
            self.assertEqual(l["head_mass"], int(b.get("headmass")))
            self.assertEqual(l["limbs"], len(b.findall("segment")))
            self.assertEqual(l["generation"], int(b.get("generation")))
            self.assertEqual(l["offsprings"], int(b.get("offsprings")))

    def test_living_is_all_pruned_to_the_ancestors_of_the_living(self):
        t = self.todos.set_index("id")
        ficam = set()
        for i in t.index[t["fate"] == "alive"]:
            while i not in ficam:
                ficam.add(i)
                a = ancestral(t.loc[i, "ancestor_list"])
                if a is None:
                    break
                i = a
        esperado = self.todos[self.todos["id"].isin(ficam)].sort_values("id")
        buf = io.StringIO()
        esperado.to_csv(buf, index=False)
        viva = io.StringIO()
        self.viva.to_csv(viva, index=False)
        self.assertEqual(viva.getvalue(), buf.getvalue())
        self.assertLess(len(self.viva), len(self.todos))

    def test_newick_of_nodes_is_the_living_forest(self):
        with open(self.caminho("nos.nwk")) as f:
            linhas = f.read().splitlines()
        raizes = self.viva[self.viva["ancestor_list"] == "[]"]
        self.assertEqual(len(linhas), len(raizes))
        self.assertTrue(all(l.endswith(";") for l in linhas))
        viva = self.viva.set_index("id")
        filhos = set(self.viva["ancestor_id"][self.viva["ancestor_list"] != "[]"])
        folhas_esperadas = {str(i) for i in viva.index if i not in filhos}
        nos, folhas = 0, set()
        for linha, raiz in zip(linhas, raizes["id"]):
            arvore = dendropy.Tree.get(data=linha, schema="newick",
                                       suppress_internal_node_taxa=False,
                                       suppress_leaf_node_taxa=False,
                                       preserve_underscores=True)
            self.assertEqual(arvore.seed_node.taxon.label, str(raiz))
            for n in arvore.preorder_node_iter():
                nos += 1
                i = int(n.taxon.label)
                if n.parent_node is not None:
                    pai = int(n.parent_node.taxon.label)
                    self.assertEqual(viva.loc[i, "ancestor_id"], pai)
                    self.assertEqual(n.edge.length,
                                     viva.loc[i, "origin_time"] - viva.loc[pai, "origin_time"])
            folhas |= {n.taxon.label for n in arvore.leaf_node_iter()}
        self.assertEqual(nos, len(self.viva))
        self.assertEqual(folhas, folhas_esperadas)

    def test_resumed_runs_equal_the_unbroken_one(self):
        p = self.pasta
        with open(self.caminho("all.csv"), "rb") as f:
            inteiro = f.read()
        with open(self.caminho("viva.csv"), "rb") as f:
            viva = f.read()
        with open(self.caminho("t.nwk"), "rb") as f:
            newick = f.read()
        with open(self.caminho("nos.nwk"), "rb") as f:
            nos = f.read()
        r = rodar(p, *MUNDO, "--ticks", str(CORTE), "--phylogeny", "r-all.csv",
                  "--checkpoint", "r.ckpt")
        self.assertEqual(r.returncode, 0, r.stderr)
        resto = str(TICKS - CORTE)
        r = rodar(p, "--resume", "r.ckpt", "--ticks", resto, "--phylogeny", "r-all.csv",
                  "--newick", "r.nwk")
        self.assertEqual(r.returncode, 0, r.stderr)
        r = rodar(p, "--resume", "r.ckpt", "--ticks", resto, "--phylogeny", "r-viva.csv",
                  "--phylogeny-extent", "living", "--newick", "r-nos.nwk", "--newick-form", "nodes")
        self.assertEqual(r.returncode, 0, r.stderr)
        for nome, esperado in (("r-all.csv", inteiro), ("r-viva.csv", viva), ("r.nwk", newick),
                               ("r-nos.nwk", nos)):
            with open(self.caminho(nome), "rb") as f:
                self.assertEqual(f.read(), esperado, nome)
        # Under a new name: the rows of what ends after the split, then the living.
        r = rodar(p, "--resume", "r.ckpt", "--ticks", resto, "--phylogeny", "novo.csv")
        self.assertEqual(r.returncode, 0, r.stderr)
        novo = ler_csv(self.caminho("novo.csv"))
        depois = self.todos[(self.todos["fate"] == "alive") |
                            (self.todos["destruction_time"] > CORTE)]
        self.assertEqual(list(novo["id"]), list(depois["id"]))

    def juntar(self, *partes):
        return subprocess.run([sys.executable, JUNTAR, *partes], cwd=self.pasta,
                              capture_output=True)

    def test_parts_written_across_resumes_join_into_the_unbroken_file(self):
        p = self.pasta
        with open(self.caminho("all.csv"), "rb") as f:
            inteiro = f.read()
        r = rodar(p, *MUNDO, "--ticks", str(CORTE), "--phylogeny", "j1.csv",
                  "--checkpoint", "j.ckpt")
        self.assertEqual(r.returncode, 0, r.stderr)
        r = rodar(p, "--resume", "j.ckpt", "--ticks", str(TICKS - 700), "--phylogeny", "j2.csv",
                  "--checkpoint", "j.ckpt")
        self.assertEqual(r.returncode, 0, r.stderr)
        r = rodar(p, "--resume", "j.ckpt", "--ticks", str(700 - CORTE), "--phylogeny", "j3.csv")
        self.assertEqual(r.returncode, 0, r.stderr)
        j = self.juntar("j1.csv", "j2.csv", "j3.csv")
        self.assertEqual(j.returncode, 0, j.stderr)
        self.assertEqual(j.stdout, inteiro)
        # Without its first part the file names ancestors it does not hold.
        j = self.juntar("j2.csv", "j3.csv")
        self.assertEqual(j.returncode, 1)
        self.assertIn(b"which no part holds: is a part missing?", j.stderr)
        self.assertEqual(j.stdout, b"")

    def test_a_killed_part_joins_with_the_run_resumed_from_its_checkpoint(self):
        p = self.pasta
        with open(self.caminho("all.csv"), "rb") as f:
            inteiro = f.read()
        r = rodar(p, *MUNDO, "--ticks", str(TICKS), "--phylogeny", "k1.csv",
                  "--checkpoint", "k-{tick}.ckpt", "--checkpoint-every", "300")
        self.assertEqual(r.returncode, 0, r.stderr)
        # What a kill after cycle 600 leaves: the rows written so far, the last one cut short,
        # and none of the living.
        k1 = ler_csv(self.caminho("k1.csv"))
        depois = k1.index[k1["destruction_time"] > 600][0]
        with open(self.caminho("k1.csv"), "rb") as f:
            linhas = f.read().split(b"\n")
        morto = b"\n".join(linhas[:depois + 1]) + b"\n" + linhas[depois + 1][:20]
        with open(self.caminho("k1.csv"), "wb") as f:
            f.write(morto)
        r = rodar(p, "--resume", "k-300.ckpt", "--ticks", str(TICKS - 300), "--phylogeny",
                  "k2.csv")
        self.assertEqual(r.returncode, 0, r.stderr)
        j = self.juntar("k1.csv", "k2.csv")
        self.assertEqual(j.returncode, 0, j.stderr)
        self.assertEqual(j.stdout, inteiro)
        j = self.juntar("-o", "k.csv", "k1.csv", "k2.csv")
        self.assertEqual((j.returncode, j.stdout, j.stderr), (0, b"", b""))
        with open(self.caminho("k.csv"), "rb") as f:
            self.assertEqual(f.read(), inteiro)

    def test_genome_snapshots(self):
        g = pd.read_csv(self.caminho("g.csv"))
        m = pd.read_csv(self.caminho("g-limbs.csv"))
        self.assertEqual(sorted(set(g["cycle"])), [0, 250, 500, 750, 1000])
        stats = self.stats.set_index("cycle")
        for c, linhas in g.groupby("cycle"):
            self.assertEqual(len(linhas), stats.loc[c, "biots"])
            self.assertTrue(linhas["id"].is_unique)
        self.assertEqual(list(m.columns), ["cycle", "id", "limb", "arc_angle", "length", "mass",
                                           "angle", "color", "first_force", "second_force",
                                           "angle_position"])
        juntos = m.groupby(["cycle", "id"]).size()
        por = g.set_index(["cycle", "id"])["limbs"]
        self.assertTrue((juntos == por.loc[juntos.index]).all())
        self.assertEqual(len(m), g["limbs"].sum())
        # The last snapshot's creatures are the living rows of the phylogeny, genes alike.
        fim = g[g["cycle"] == TICKS].set_index("id")
        vivos = self.todos[self.todos["fate"] == "alive"].set_index("id")
        self.assertEqual(list(fim.index), list(vivos.index))
        for coluna in ("head_mass", "limbs", "generation", "offsprings", "reproduction_angle",
                       "collision_turn_angle", "energy_distribution"):
            self.assertTrue((fim[coluna] == vivos[coluna]).all(), coluna)

    def test_genomes_split_by_tick(self):
        r = rodar(self.pasta, *MUNDO, "--ticks", "20", "--genomes", "s-{tick}.csv",
                  "--genomes-every", "10")
        self.assertEqual(r.returncode, 0, r.stderr)
        for c in (0, 10, 20):
            g = pd.read_csv(self.caminho("s-%d.csv" % c))
            self.assertEqual(set(g["cycle"]), {c})
            m = pd.read_csv(self.caminho("s-%d-limbs.csv" % c))
            self.assertEqual(len(m), g["limbs"].sum())


if __name__ == "__main__":
    BATCH = os.path.abspath(sys.argv.pop(1))
    unittest.main()
