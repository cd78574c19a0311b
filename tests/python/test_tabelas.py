"""The arrays hold what the saved file holds, row for row."""
import math
import xml.etree.ElementTree as ET

import numpy as np
import pytest

import zentoka


def numeros(texto, tipo=float):
    return [tipo(v) for v in texto.split(";")]


@pytest.fixture(scope="module")
def mundo(tmp_path_factory):
    w = zentoka.World(seed=8, width=1200, height=900, population=40)
    w.add_wall(100, 100, 1100, 120)
    w.add_wall(600, 300, 600, 300)
    w.tick(250)
    caminho = tmp_path_factory.mktemp("tabelas") / "w.xml"
    w.save(caminho)
    return w, ET.parse(caminho).getroot()


def test_population_matches_the_saved_creatures(mundo):
    w, raiz = mundo
    p = w.population()
    biots = raiz.findall("biot")
    assert p.shape == (len(biots),) == (w.biots,)
    assert p.dtype["energy"] == np.float32 and p.dtype["age"] == np.uint32
    for linha, b in zip(p, biots):
        assert [int(linha["position_x"]), int(linha["position_y"])] == numeros(b.get("position"), int)
        assert numeros(b.get("velocity")) == [round(float(linha[c]), 2) for c in ("velocity_x", "velocity_y")]
        for coluna, atributo in (("energy", "energy"), ("angle_cycle", "anglecicle"),
                                 ("angular_velocity", "angularvelocity"),
                                 ("reproduction_angle", "reproductionangle"),
                                 ("energy_distribution", "energydistribution"),
                                 ("collision_turn_angle", "colisionturnangle")):
            assert f"{float(linha[coluna]):.4f}" == b.get(atributo), coluna
        for coluna, atributo in (("age", "age"), ("generation", "generation"), ("offsprings", "offsprings"),
                                 ("head_mass", "headmass"), ("reproduction_threshold", "reproductionthreshold")):
            assert int(linha[coluna]) == int(b.get(atributo)), coluna
        assert [int(linha[c]) for c in ("head_color_r", "head_color_g", "head_color_b")] == numeros(b.get("headcolor"), int)
        assert linha["limbs"] == len(b.findall("segment"))


def test_limbs_match_the_saved_segments(mundo):
    w, raiz = mundo
    m = w.limbs()
    segmentos = [(i, k, s) for i, b in enumerate(raiz.findall("biot")) for k, s in enumerate(b.findall("segment"))]
    assert m.shape == (len(segmentos),) == (int(w.population()["limbs"].sum()),)
    for linha, (i, k, s) in zip(m, segmentos):
        assert (linha["row"], linha["limb"]) == (i, k)
        assert [int(linha[c]) for c in ("color_r", "color_g", "color_b")] == numeros(s.get("color"), int)
        assert (int(linha["mass"]), int(linha["length"])) == (int(s.get("mass")), int(s.get("length")))
        assert f'{float(linha["angle"]):.4f}' == s.get("angle")
        assert f'{float(linha["arc_angle"]):.4f}' == s.get("arcangle")
        assert f'{float(linha["angle_position"]):.4f}' == s.get("angleposition")
        assert [f"{float(linha[c]):.4f}" for c in ("first_force", "second_force")] == s.get("forces").split(";")


def test_grains_walls_and_counters_match_the_file(mundo):
    w, raiz = mundo
    g = w.grains()
    assert g.dtype == np.float32 and g.shape == (w.grain_count, 2)
    assert [[int(x), int(y)] for x, y in g] == [numeros(e.get("position"), int) for e in raiz.findall("grain")]
    assert w.walls().tolist() == [numeros(e.get("geometry")) for e in raiz.findall("wall")]
    assert w.walls().tolist() == [[600, 300, 600, 300], [100, 100, 1100, 120]]
    contadores = {"cycle": "cicles", "births": "borns", "deaths": "deaths"}
    for nome, atributo in contadores.items():
        assert getattr(w, nome) == int(raiz.get(atributo))
    s = w.stats()
    assert (s["cycle"], s["biots"], s["grains"], s["births"], s["deaths"]) == (w.cycle, w.biots, w.grain_count, w.births, w.deaths)


def test_arrays_are_copies_and_empty_worlds_give_empty_arrays():
    w = zentoka.World(seed=2, width=500, height=500, population=5)
    antes = w.population().copy()
    p = w.population()
    w.tick(20)
    assert p.tobytes() == antes.tobytes()
    vazio = zentoka.World(seed=2, population=0)
    assert vazio.population().shape == (0,) and vazio.population().dtype == p.dtype
    assert vazio.limbs().shape == (0,) and vazio.grains().shape == (0, 2) and vazio.walls().shape == (0, 4)
    s = vazio.stats()
    assert s["biots"] == 0 and math.isnan(s["grains_per_biot"]) and math.isnan(s["largest_lineage_share"])
