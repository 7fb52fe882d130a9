"""Costs of the Python package (figures for the notes, not a test):

- the cost of one ``p.run()`` on a 1-block model over 10 steps, the run included (against
  the engine's batch of the same runs, one thread, summary only);
- ``to_numpy()`` of a million-row, four-column result;
- a sweep of 600 Lorenz runs over 2,000 steps on every core against ``kiru-sim -j``.

    PYTHONPATH=build/python KIRU_SIM=build/kiru-sim /usr/bin/python3 python/bench/bench_kiru.py
"""

import os
import subprocess
import sys
import tempfile
import time

import kiru


def projeto(blocos, variaveis, iniciais, fim, intervalo, titulos):
    """A .PRJ text: one segment, the given blocks, initial values and result headings."""
    linhas = [f"0,191,0,171,{len(blocos)},0"]
    linhas += [f'-1,20,{20 + 60 * i},"B{i + 1}","{e}"' for i, e in enumerate(blocos)]
    linhas += [f'"T",1,{4 + len(variaveis)}', '"Fim"', '"Intervalo"']
    linhas += [f'"{v}"' for v in variaveis]
    linhas += [f'"{fim}"', f'"{intervalo}"'] + [f'"{iniciais.get(v, "vz")}"' for v in variaveis]
    linhas += [str(len(titulos))] + [f'"{t}"' for t in titulos]
    return ("\r\n".join(linhas) + "\r\n").encode()


def melhor(f, vezes):
    tempos = []
    for _ in range(vezes):
        t = time.perf_counter()
        f()
        tempos.append(time.perf_counter() - t)
    return min(tempos)


def main():
    kiru_sim = os.environ.get("KIRU_SIM", "kiru-sim")
    nucleos = len(os.sched_getaffinity(0))
    pasta = tempfile.mkdtemp(prefix="kiru-bench-")

    # 1. p.run() on one block over 10 steps, against the engine's own batch of such runs.
    um = kiru.Project.from_bytes(projeto(["Y = 2*T"], ["Y"], {}, "1", ".1", ["Y"]))
    n = 10_000
    for _ in range(200):
        um.run()
    chamadas = melhor(lambda: [um.run() for _ in range(n)], 3) / n
    lote = melhor(lambda: kiru.sweep(um, grid={"Fim": ["1"] * n}, jobs=1), 3) / n
    # The call's whole cost bounds its cost beyond the run; the batch's cost per run (the
    # run, its summary row, no Python) shows how much of it the run takes.
    print(f"p.run(), 1 bloco, 10 passos: {chamadas * 1e6:.1f} µs por chamada, a execução "
          f"incluída; por execução num lote de 1 fio: {lote * 1e6:.1f} µs")

    # 2. to_numpy() of a million rows, four columns.
    grande = kiru.Project.from_bytes(
        projeto(["A = 2*T", "B = T*T", "C = A + B"], ["A", "B", "C"], {}, "1000000", "1",
                ["A", "B", "C"]))
    r = grande.run(check=True)
    linhas, colunas = r.to_numpy().shape
    t = melhor(r.to_numpy, 5)
    print(f"to_numpy() de {linhas} linhas x {colunas} colunas: {t * 1e3:.1f} ms")

    # 3. 600 Lorenz runs over 2,000 steps, summary only: sweep on every core vs kiru-sim -j.
    dados = projeto(["D4X = 10*(Y - X')", "D4Y = X*(28 - Z) - Y'", "D4Z = X*Y - 8/3*Z'"],
                    ["X", "Y", "Z"], {"X": "1", "Y": "1", "Z": "1"}, "20", ".01", ["X", "Y", "Z"])
    caminho = os.path.join(pasta, "lorenz.PRJ")
    with open(caminho, "wb") as f:
        f.write(dados)
    lorenz = kiru.Project.read(caminho)
    grade = {"X": "1:2:600"}
    t_py = melhor(lambda: kiru.sweep(lorenz, grid=grade, jobs=nucleos), 3)
    saida = os.path.join(pasta, "lote")

    def pelo_kiru_sim():
        subprocess.run([kiru_sim, caminho, "--sweep", "X=1:2:600", "--out-dir", saida,
                        "--summary-only", "-j", str(nucleos)], check=True)

    t_sim = melhor(pelo_kiru_sim, 3)
    with open(os.path.join(saida, "summary.csv"), encoding="utf-8", newline="") as f:
        igual = f.read() == kiru.sweep(lorenz, grid=grade, jobs=nucleos).attrs["csv"]
    print(f"600 execuções de Lorenz, 2000 passos, {nucleos} fios: sweep {t_py:.3f} s, "
          f"kiru-sim -j {nucleos} {t_sim:.3f} s (razão {t_py / t_sim:.3f}; "
          f"resumos iguais: {igual})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
