"""Editing between ticks, as the window edits."""
import xml.etree.ElementTree as ET

import numpy as np
import pytest

import zentoka


@pytest.fixture
def mundo():
    return zentoka.World(seed=4, width=1000, height=800, population=10)


def test_random_biots_go_first_where_asked(mundo):
    antes = mundo.population()
    primeiro = mundo.add_biot(250.5, 300)
    segundo = mundo.add_biot()
    p = mundo.population()
    assert (segundo, primeiro) == (p[0]["id"], p[1]["id"]) == (11, 10)
    assert mundo.biots == len(p) == len(antes) + 2
    assert (p[1]["position_x"], p[1]["position_y"]) == (np.float32(250.5), np.float32(300))
    assert 0 <= p[0]["position_x"] < 1000 and 0 <= p[0]["position_y"] < 800
    assert p[2:].tobytes() == antes.tobytes()


def test_a_saved_creature_comes_back_with_its_genes(mundo, tmp_path):
    mundo.save_biot(3, tmp_path / "b.xml")
    assert ET.parse(tmp_path / "b.xml").getroot().tag == "biot"
    novo = mundo.add_biot_file(tmp_path / "b.xml", 40, 50)
    p, m = mundo.population(), mundo.limbs()
    assert novo == p[0]["id"] == 10
    genes = ["head_color_r", "head_color_g", "head_color_b", "head_mass", "limbs", "reproduction_threshold"]
    assert p[0][genes].tolist() == p[4][genes].tolist()
    for c in ("reproduction_angle", "energy_distribution", "collision_turn_angle"):
        assert abs(p[0][c] - p[4][c]) <= 5e-5, c  # the file keeps four decimals
    assert (p[0]["position_x"], p[0]["position_y"], p[0]["energy"]) == (40, 50, p[0]["reproduction_threshold"] - 1)
    novos, velhos = m[m["row"] == 0], m[m["row"] == 4]
    assert novos[["mass", "length", "color_r"]].tolist() == velhos[["mass", "length", "color_r"]].tolist()


def test_grains_walls_and_removal(mundo):
    mundo.add_wall(10, 20, 30, 40)
    mundo.add_grain(500, 400)
    assert mundo.walls()[0].tolist() == [10, 20, 30, 40]
    assert mundo.grains()[-1].tolist() == [500, 400] and mundo.grain_count == len(mundo.grains())
    p = mundo.population()
    mundo.remove_biot(2)
    mundo.remove_biot(-1)
    depois = mundo.population()
    assert mundo.biots == len(depois) == len(p) - 2
    assert depois.tobytes() == np.concatenate([p[:2], p[3:-1]]).tobytes()
    mundo.tick(10)
    assert mundo.biots == len(mundo.population())


def test_parameters_change_and_reach_the_file(mundo, tmp_path):
    mundo.grain_energy = 300
    mundo.energy_ceil = 40000
    mundo.mutation_probability = 0
    mundo.mutation_intensity = 5000  # more passes than the bound count as the bound
    assert (mundo.grain_energy, mundo.energy_ceil, mundo.mutation_probability, mundo.mutation_intensity) == (300, 40000, 0, 1000)
    mundo.save(tmp_path / "w.xml")
    raiz = ET.parse(tmp_path / "w.xml").getroot()
    assert [raiz.get(a) for a in ("grainenergy", "energyceil", "mutationprobability", "mutationintensity", "size")] == \
        ["300", "40000", "0", "1000", "1000;800"]
    with pytest.raises(AttributeError):
        mundo.width = 10


def test_edited_worlds_repeat_exactly(tmp_path):
    def roteiro(nome):
        w = zentoka.World(seed=12, width=900, height=900, population=20)
        w.tick(30)
        w.add_biot(100, 100)
        w.remove_biot(5)
        w.add_wall(0, 450, 900, 450)
        w.mutation_probability = 100
        w.tick(30)
        w.save(tmp_path / nome)
        return w
    roteiro("a.xml")
    zentoka.World(seed=99).tick(5)  # another world in between draws from its own generator
    roteiro("b.xml")
    assert (tmp_path / "a.xml").read_bytes() == (tmp_path / "b.xml").read_bytes()
