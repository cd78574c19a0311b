"""Every function shows its parameters to inspect, and the type stub beside the module says the same."""
import ast
import inspect
import pathlib

import pytest

import zentoka

STUB = pathlib.Path(zentoka.__file__).with_name("zentoka.pyi")


def publicos(nomes):
    return {n for n in nomes if not n.startswith("_")}


@pytest.fixture(scope="module")
def stub():
    arvore = ast.parse(STUB.read_text())
    nomes = {}
    for no in arvore.body:
        if isinstance(no, ast.ClassDef):
            nomes[no.name] = no
        elif isinstance(no, ast.AnnAssign):
            nomes[no.target.id] = no
    return nomes


def membros_do_stub(classe):
    """Each name of the class: ("method" | "static" | "property" | "settable", its first def)."""
    membros = {}
    for no in classe.body:
        if not isinstance(no, ast.FunctionDef):
            continue
        decoradores = [ast.unparse(d) for d in no.decorator_list]
        if "staticmethod" in decoradores:
            membros[no.name] = ("static", no)
        elif "property" in decoradores:
            membros[no.name] = ("property", no)
        elif f"{no.name}.setter" in decoradores:
            membros[no.name] = ("settable", membros[no.name][1])
        else:
            membros[no.name] = ("method", no)
    return membros


def membros_do_modulo(classe):
    membros = {}
    for nome, valor in vars(classe).items():
        # pybind11's own hooks are no part of the module (2.13, Debian 13's, gives every class
        # a _pybind11_conduit_v1_).
        if nome in ("__doc__", "__module__") or nome.startswith("_pybind11"):
            continue
        if isinstance(valor, staticmethod):
            membros[nome] = "static"
        elif isinstance(valor, property):
            membros[nome] = "settable" if valor.fset else "property"
        else:
            membros[nome] = "method"
    return membros


def parametros_do_stub(funcao):
    a = funcao.args
    assert not a.posonlyargs and a.vararg is None and a.kwarg is None
    lista = []
    padroes = [None] * (len(a.args) - len(a.defaults)) + a.defaults
    for arg, padrao in zip(a.args, padroes):
        lista.append((arg.arg, "POSITIONAL_OR_KEYWORD", padrao))
    for arg, padrao in zip(a.kwonlyargs, a.kw_defaults):
        lista.append((arg.arg, "KEYWORD_ONLY", padrao))
    return [(n, k, inspect.Parameter.empty if p is None else ast.literal_eval(p)) for n, k, p in lista]


def parametros_do_modulo(funcao):
    return [(p.name, p.kind.name, p.default) for p in inspect.signature(funcao).parameters.values()]


def test_the_stub_names_what_the_module_has(stub):
    assert publicos(stub) | {"__version__"} == publicos(dir(zentoka)) | {"__version__"}
    assert "__version__" in stub and isinstance(zentoka.__version__, str)
    assert membros_do_modulo(zentoka.World) == {n: k for n, (k, _) in membros_do_stub(stub["World"]).items()}


def test_every_function_has_the_stubs_parameters(stub):
    membros = membros_do_stub(stub["World"])
    funcoes = {n: no for n, (k, no) in membros.items() if k in ("method", "static")}
    assert funcoes
    for nome, no in funcoes.items():
        assert parametros_do_modulo(getattr(zentoka.World, nome)) == parametros_do_stub(no), nome


def test_the_stub_types_every_parameter_and_result(stub):
    for nome, (_, no) in membros_do_stub(stub["World"]).items():
        assert no.returns is not None, nome
        argumentos = no.args.args + no.args.kwonlyargs
        assert all(a.annotation is not None for a in argumentos if a.arg != "self"), nome


def test_bound_methods_and_the_class_show_their_signatures():
    w = zentoka.World(seed=1, width=300, height=300, population=0)
    assert str(inspect.signature(w.tick)) == "(n=1, *, max_biots=1000000, threads=None)"
    assert str(inspect.signature(w.remove_biot)) == "(row=None, *, id=None)"
    assert str(inspect.signature(zentoka.World.load)) == "(path, *, seed=None, phylogeny_extent='living', maths='libc')"
    assert list(inspect.signature(zentoka.World).parameters)[:2] == ["seed", "width"]
    assert w.tick.__doc__.startswith("Runs n ticks.")
