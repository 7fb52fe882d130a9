"""The Python package against the program: the same bytes, the same texts, clear errors."""

import glob
import os
import subprocess
import threading
import time
import _thread

import numpy as np
import pytest

import kiru

DADOS = os.environ.get("KIRU_TEST_DATA", os.path.join(os.path.dirname(__file__), "..", "..", "tests", "data"))
KIRU_SIM = os.environ.get("KIRU_SIM", "kiru-sim")
PROJETOS = sorted(glob.glob(os.path.join(DADOS, "sim", "*.PRJ")))


def kiru_sim(*args):
    return subprocess.run([KIRU_SIM, *args], capture_output=True)


def le_numero(texto):
    return float(texto) if texto else float("nan")


@pytest.mark.parametrize("caminho", PROJETOS, ids=os.path.basename)
def test_every_project_gives_kiru_sims_bytes_and_its_texts_as_numbers(caminho):
    r = kiru.Project.read(caminho).run()
    saida = kiru_sim(caminho)
    assert r.dat() == saida.stdout
    assert r.ok == (saida.returncode == 0)
    if not r.ok:
        assert r.message == "Verifique se todos os dados estão corretos"
        assert r.reason.encode() in saida.stderr
    textos = r.texts()
    esperado = np.array([[le_numero(t) for t in linha] for linha in textos], dtype=float)
    a = r.to_numpy()
    assert a.shape == esperado.shape
    np.testing.assert_array_equal(a, esperado)


def test_from_bytes_reads_as_the_file_and_the_project_writes_back_its_bytes(tmp_path):
    caminho = os.path.join(DADOS, "sim", "d4_d3.PRJ")
    dados = open(caminho, "rb").read()
    p = kiru.Project.from_bytes(dados)
    assert p.independent_variable == "T"
    assert [b["equation"] for b in p.blocks] == ["D4Y = -Y'", " D3 Z = -Z'"]
    assert p.headings[:2] == ["Y<G>", "Z"] and p.marks == ["Y"]
    assert p.segments[0]["values"] == {"Y": "1", "Z": "1"}
    destino = tmp_path / "copia.PRJ"
    p.save(destino)
    assert kiru.Project.read(destino).run().dat() == kiru.Project.read(caminho).run().dat()
    assert p.to_bytes() == destino.read_bytes()
    df = p.run().to_pandas()
    assert df.index.name == "T" and list(df.columns[:2]) == ["Y", "Z"]
    assert df["Y"].iloc[-1] == pytest.approx(0.367879774412498, abs=0)


def test_the_method_comes_from_the_settings_file_as_in_kiru_sim(tmp_path):
    projeto = tmp_path / "NAOAUTONOMO.PRJ"
    projeto.write_bytes(
        b'0,191,0,171,1,0\r\n-1,20,20,"B1","D4Y = Y\' - T^2 + 1"\r\n"T",1,5\r\n"Fim"\r\n'
        b'"Intervalo"\r\n"Y"\r\n"2"\r\n".25"\r\n".5"\r\n1\r\n"Y"\r\n'
    )
    classico = kiru.Project.read(projeto)
    assert classico.method == "classico" and classico.warning == ""
    ajustes = tmp_path / "NAOAUTONOMO.PRJ.kiru.json"
    ajustes.write_text('{"formato": 1, "metodo": "sistema"}')
    sistema = kiru.Project.read(projeto)
    assert sistema.method == "sistema"
    assert sistema.run().dat() == kiru_sim(str(projeto)).stdout
    assert sistema.run().dat() != classico.run().dat()
    ajustes.write_text("{")
    danificado = kiru.Project.read(projeto)
    assert danificado.method == "classico" and str(ajustes) in danificado.warning


@pytest.mark.parametrize(
    "expr, valores, esperado",
    [
        ("2*EXP(1)", {}, "5.4365636569181"),
        ("X*2+1", {"X": 3}, "7"),
        ("X*2+1", {"X": "3"}, "7"),
        ("1/0", {}, "(1/0)"),
        ("(1+2", {}, "((1+2)"),
        ("A+B", {"A": 0.5, "B": "-2"}, "-1.5"),
        ("2*-SQRT(X)", {"X": 4}, "-4"),
        ("SIN(X)/0", {"X": 1}, "(SIN(1)/0)"),
    ],
)
def test_calc_gives_the_command_lines_texts(expr, valores, esperado):
    assert kiru.calc(expr, **valores) == esperado
    args = ["--calc", expr] + [f"{k}={v if isinstance(v, str) else repr(v)}" for k, v in valores.items()]
    assert kiru_sim(*args).stdout.decode().strip() == esperado


@pytest.mark.parametrize("expr", ["1E999+1", "1+" * 100 + "1", "EXP(1000)", "LN(-2)"])
def test_calc_faults_raise_with_the_programs_message(expr):
    with pytest.raises(kiru.ArithmeticFault) as e:
        kiru.calc(expr)
    assert str(e.value) in kiru_sim("--calc", expr).stderr.decode()


def test_bad_input_raises_a_clear_python_exception(tmp_path):
    with pytest.raises(OSError, match="não pôde ser aberto"):
        kiru.Project.read(tmp_path / "nao_existe.PRJ")
    with pytest.raises(TypeError):
        kiru.Project.read(42)
    with pytest.raises(TypeError):
        kiru.Project.from_bytes("texto")
    with pytest.raises(ValueError, match="não finito"):
        kiru.calc("X+1", X=float("nan"))
    with pytest.raises(ValueError):
        kiru.calc("X+1", X=float("inf"))
    parcial = kiru.Project.from_bytes(b"0,191,0,171,1,0\r\n-1,20")
    assert parcial.warning
    with pytest.raises(OSError):
        kiru.Project.read(DADOS + "/sim/y_2x.PRJ").save(tmp_path / "falta" / "x.PRJ")


def test_a_failed_run_keeps_its_rows_and_check_raises():
    p = kiru.Project.read(os.path.join(DADOS, "sim", "falha_intervalo.PRJ"))
    r = p.run()
    assert not r.ok and r.status == "failed" and "Intervalo" in r.reason
    assert len(r.texts()) > 1
    with pytest.raises(kiru.RunFailed) as e:
        p.run(check=True)
    assert e.value.result.reason == r.reason


def longo():
    # Two million steps of two differential blocks: seconds, far longer than the wait.
    dados = open(os.path.join(DADOS, "sim", "d4_d3.PRJ"), "rb").read()
    return kiru.Project.from_bytes(dados.replace(b'"1"\r\n".1"', b'"200000"\r\n".1"'))


def test_ctrl_c_stops_a_long_run_within_a_second():
    p = longo()
    threading.Timer(0.1, _thread.interrupt_main).start()
    inicio = time.monotonic()
    with pytest.raises(KeyboardInterrupt):
        p.run()
    assert time.monotonic() - inicio < 1.1


def test_runs_from_several_threads_at_once_give_the_same_bytes():
    caminho = os.path.join(DADOS, "sim", "cadeia.PRJ")
    esperado = kiru.Project.read(caminho).run().dat()
    compartilhado = kiru.Project.read(caminho)
    saidas, erros = [], []

    def trabalho(i):
        try:
            p = compartilhado if i % 2 else kiru.Project.read(caminho)
            for _ in range(5):
                saidas.append(p.run().dat())
        except Exception as e:  # pragma: no cover - reported below
            erros.append(e)

    threads = [threading.Thread(target=trabalho, args=(i,)) for i in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert not erros
    assert len(saidas) == 40 and all(s == esperado for s in saidas)


def test_to_numpy_of_a_table_shared_among_threads_is_its_texts():
    # Large enough that the rows are split among threads.
    texto = ('0,191,0,171,3,0\r\n-1,20,20,"B1","A = 2*T"\r\n-1,20,80,"B2","B = T/3"\r\n'
             '-1,20,140,"B3","C = A*B"\r\n"T",1,7\r\n"Fim"\r\n"Intervalo"\r\n"A"\r\n"B"\r\n"C"\r\n'
             '"70000"\r\n"1"\r\n"vz"\r\n"vz"\r\n"vz"\r\n3\r\n"A"\r\n"B"\r\n"C"\r\n')
    r = kiru.Project.from_bytes(texto.encode()).run(check=True)
    a = r.to_numpy()
    esperado = np.array([[le_numero(t) for t in linha] for linha in r.texts()], dtype=float)
    assert a.shape == (70001, 4)
    assert np.array_equal(a, esperado)
