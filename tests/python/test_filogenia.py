"""Identities, ancestry and the phylogeny, as the runner writes them."""
import sys

import numpy as np
import pytest

import zentoka

pd = pytest.importorskip("pandas")

OPCOES = dict(seed=21, width=1500, height=1500, population=40)
ARGS = ["--seed", 21, "--size", "1500x1500", "--population", 40]
TICKS = 400


@pytest.mark.parametrize("extensao", ["living", "all"])
def test_phylogeny_as_the_runner_writes_it(extensao, batch, tmp_path):
    batch(*ARGS, "--ticks", TICKS, "--phylogeny", tmp_path / "b.csv", "--phylogeny-extent", extensao)
    w = zentoka.World(phylogeny_extent=extensao, **OPCOES)
    w.tick(TICKS // 2)
    w.population()
    w.tick(TICKS // 2)
    pd.testing.assert_frame_equal(w.phylogeny(extensao), pd.read_csv(tmp_path / "b.csv"))


def test_identities_of_the_arrays_agree_with_the_tree():
    w = zentoka.World(**OPCOES)
    w.tick(TICKS)
    p, m, f = w.population(), w.limbs(), w.phylogeny()
    vivos = f[f["fate"] == "alive"].set_index("id")
    assert sorted(p["id"]) == sorted(vivos.index)
    assert p["ancestor_id"].tolist() == vivos.loc[p["id"], "ancestor_id"].tolist()
    assert p["lineage"].tolist() == vivos.loc[p["id"], "lineage"].tolist()
    assert (m["id"] == p["id"][m["row"]]).all()
    assert f["id"].is_monotonic_increasing and set(f["ancestor_id"]) <= set(f["id"])
    raizes = f[f["ancestor_list"] == "[]"]
    assert (raizes["id"] == raizes["ancestor_id"]).all() and len(raizes) <= 40


def test_removal_by_id_is_recorded():
    w = zentoka.World(phylogeny_extent="all", **OPCOES)
    w.tick(50)
    alvo = int(w.population()["id"][3])
    w.remove_biot(id=alvo)
    assert alvo not in w.population()["id"]
    linha = w.phylogeny("all").set_index("id").loc[alvo]
    assert (linha["fate"], linha["destruction_time"]) == ("removed", 50)
    with pytest.raises(ValueError, match="no living creature"):
        w.remove_biot(id=alvo)
    with pytest.raises(ValueError):
        w.remove_biot(0, id=1)
    with pytest.raises(ValueError):
        w.remove_biot()


def test_every_world_numbers_its_own_creatures():
    a, b = zentoka.World(seed=1, population=5), zentoka.World(seed=2, population=7)
    a.add_biot()
    assert sorted(a.population()["id"]) == list(range(6))
    assert sorted(b.population()["id"]) == list(range(7))


def test_without_pandas_a_dict_of_arrays(monkeypatch):
    w = zentoka.World(**OPCOES)
    w.tick(100)
    tabela = w.phylogeny()
    monkeypatch.setitem(sys.modules, "pandas", None)
    d = w.phylogeny()
    assert list(d) == list(tabela.columns)
    for coluna in tabela.columns:
        assert isinstance(d[coluna], np.ndarray)
        esperado = tabela[coluna].to_numpy()
        if esperado.dtype.kind == "f":
            np.testing.assert_array_equal(d[coluna], esperado)
        else:
            assert d[coluna].tolist() == esperado.tolist(), coluna


def test_extents_refused():
    w = zentoka.World(**OPCOES)
    with pytest.raises(ValueError, match="phylogeny_extent='all'"):
        w.phylogeny("all")
    with pytest.raises(ValueError, match="neither"):
        w.phylogeny("some")
    with pytest.raises(ValueError, match="neither"):
        zentoka.World(phylogeny_extent="every")


def test_a_world_without_a_tree_runs_the_same(batch, tmp_path):
    batch(*ARGS, "--ticks", TICKS, "--save", tmp_path / "b.xml")
    w = zentoka.World(phylogeny_extent=None, **OPCOES)
    w.tick(TICKS)
    w.save(tmp_path / "p.xml")
    assert (tmp_path / "p.xml").read_bytes() == (tmp_path / "b.xml").read_bytes()
    p = w.population()
    assert (p["ancestor_id"] == p["id"]).all()
    with pytest.raises(ValueError, match="no phylogeny"):
        w.phylogeny()
    with pytest.raises(TypeError):
        zentoka.World(phylogeny_extent=1)
