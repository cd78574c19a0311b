import os
import subprocess

import pytest


@pytest.fixture(scope="session")
def batch():
    """Runs zentoka-batch quietly with the given arguments, failing the test on its failure."""
    programa = os.environ.get("ZENTOKA_BATCH")
    if not programa:
        pytest.fail("ZENTOKA_BATCH names no zentoka-batch to compare with")

    def rodar(*args):
        r = subprocess.run([programa, "--quiet", *map(str, args)], capture_output=True, text=True)
        assert r.returncode == 0, r.stderr
        return r

    return rodar
