"""Reading element files into a catalogue: every form of input gives the same bodies, bad
lines are warnings with the programs' messages, a file without an element line and a file
that cannot be opened are exceptions; the field arrays hold the file's figures."""

import gzip
import io
import math
import subprocess
import sys
import warnings

import numpy as np
import pytest

import orbeph
from conftest import DATA

MPCORB = DATA / "mpcorb_excerpt.dat"
COMETS = DATA / "cometels_excerpt.txt"


def read_quietly(source):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        return orbeph.read(source)


def test_every_form_of_input_gives_the_same_catalogue(tmp_path):
    text = MPCORB.read_bytes()
    gz = tmp_path / "mpcorb.dat.gz"
    gz.write_bytes(gzip.compress(text))
    unnamed_gz = tmp_path / "mpcorb"  # compressed whatever its name, as the programs read it
    unnamed_gz.write_bytes(gzip.compress(text))
    forms = [MPCORB, str(MPCORB), gz, unnamed_gz, text, io.BytesIO(text),
             io.StringIO(text.decode()), text.decode().splitlines(), open(MPCORB)]
    expected = list(read_quietly(MPCORB).designations)
    assert expected == ["(1) Ceres", "(2) Pallas", "(4) Vesta", "(433) Eros",
                        "(620061) 2014 QT443", "2024 AA", "2019 XY9"]
    for form in forms:
        assert list(read_quietly(form).designations) == expected, form


def test_standard_input_is_a_dash():
    code = "import orbeph; print(len(orbeph.read('-')))"
    done = subprocess.run([sys.executable, "-c", code], input=COMETS.read_bytes(),
                          capture_output=True, timeout=60)
    assert done.stdout.decode().strip() == "5", done.stderr


def test_fields_hold_the_files_figures():
    cat = read_quietly(MPCORB)
    ceres = 0
    # Ceres's line, figure by figure (tests/elements/data/README.md).
    assert cat.numbers[ceres] == 1 and cat.names[ceres] == "Ceres"
    assert cat.epochs[ceres] == 2459000.5
    assert (cat.M[ceres], cat.peri[ceres], cat.node[ceres], cat.i[ceres]) == \
        (162.68631, 73.73161, 80.28698, 10.58862)
    assert (cat.e[ceres], cat.u[ceres], cat.a[ceres]) == (0.0775571, 0.21406009, 2.7676569)
    assert cat.q[ceres] == pytest.approx(2.7676569 * (1 - 0.0775571), rel=1e-15)
    assert (cat.H[ceres], cat.G[ceres]) == (3.4, 0.15)
    # 2019 XY9 has no H and G; 2024 AA has no number.
    assert math.isnan(cat.H[6]) and cat.numbers[5] == 0
    comets = read_quietly(COMETS)
    halley = comets["1P"]
    assert halley.designation == "1P/Halley" and halley.kind == "comet"
    k = 0
    assert comets.comets.all() and comets.q[k] == 0.604387 and comets.e[k] == 0.966180
    assert (comets.peri[k], comets.node[k], comets.i[k]) == (111.2268, 58.2875, 162.3035)
    # an ellipse's a from q and e; a periodic comet's number is in its designation
    assert comets.a[k] == pytest.approx(0.604387 / (1 - 0.966180), rel=1e-15)
    assert comets.numbers[k] == 0 and math.isnan(comets.a[4])  # 2I/Borisov: no ellipse
    for name in orbeph.Catalogue._FIELDS:
        assert len(getattr(cat, name)) == len(cat)


@pytest.mark.parametrize("identifier,designation", [
    ("4", "(4) Vesta"), ("(4)", "(4) Vesta"), ("vesta", "(4) Vesta"), ("00004", "(4) Vesta"),
    ("2024 AA", "2024 AA"), ("K24A00A", "2024 AA"), ("620061", "(620061) 2014 QT443")])
def test_bodies_by_the_identifiers_object_takes(identifier, designation):
    cat = read_quietly(MPCORB)
    assert cat[identifier].designation == designation


def test_indexing_and_selections():
    cat = read_quietly(MPCORB)
    assert cat[-1].designation == "2019 XY9" and len(cat[1:3]) == 2
    assert list(cat[["vesta", "1"]].designations) == ["(1) Ceres", "(4) Vesta"]  # file order
    assert [b.designation for b in cat][:2] == ["(1) Ceres", "(2) Pallas"]
    assert list(cat[cat.H < 4].designations) == ["(1) Ceres", "(4) Vesta"]
    with pytest.raises(KeyError, match='no body "juno"'):
        cat["juno"]
    with pytest.raises(KeyError, match='no body "juno"'):
        cat[["vesta", "juno"]]
    with pytest.raises(IndexError):
        cat[7]


def test_bad_lines_are_warnings_and_a_list(tmp_path):
    lines = MPCORB.read_text().splitlines()
    vesta = next(k for k, line in enumerate(lines) if line.startswith("00004"))
    lines[vesta] = lines[vesta][:26] + "16x.68631" + lines[vesta][35:]
    path = tmp_path / "bad.dat"
    path.write_text("\n".join(lines) + "\n")
    with pytest.warns(orbeph.ElementWarning) as caught:
        cat = orbeph.read(path)
    assert len(cat) == 6 and "(4) Vesta" not in list(cat.designations)
    [warning] = [w.message for w in caught]
    assert warning.file == str(path) and warning.line == vesta + 1
    assert warning.field == "mean anomaly"
    assert str(warning) == (f'{path}:{vesta + 1}: columns 27-35 (mean anomaly): '
                            f'"16x.68631" is not a number')
    assert cat.bad_lines == [warning]


def test_many_bad_lines_are_told_as_the_programs_tell_them():
    lines = ["not an element line %d" % k for k in range(25)] + COMETS.read_text().splitlines()
    with pytest.warns(orbeph.ElementWarning) as caught:
        cat = orbeph.read(lines)
    assert len(cat.bad_lines) == 25 and len(caught) == 21
    assert str(caught[-1].message) == "5 more lines could not be read"


@pytest.mark.parametrize("content", [b"", b"<html><body>Not found</body></html>\n"])
def test_an_input_without_element_lines_is_an_error(tmp_path, content):
    path = tmp_path / "page.html"
    path.write_bytes(content)
    with pytest.raises(orbeph.ElementError,
                       match=f"^{path}: no line in the MPC's minor-planet or comet format$"):
        orbeph.read(path)
    assert issubclass(orbeph.ElementError, ValueError)


def test_unreadable_files_are_os_errors(tmp_path):
    with pytest.raises(FileNotFoundError, match="No such file or directory"):
        orbeph.read(tmp_path / "missing.dat")
    broken = tmp_path / "broken.gz"
    broken.write_bytes(gzip.compress(MPCORB.read_bytes())[:200])
    with pytest.raises(OSError, match="corrupt compressed data"):
        orbeph.read(broken)
