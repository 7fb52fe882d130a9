"""Sweeps the growth rate R of a logistic model and plots the family of curves N(T) and the
parameter plot (N at the end against R) to a PNG.

    PYTHONPATH=build/python /usr/bin/python3 examples/sweep_logistic.py [saida.png]
"""

import os
import sys

import matplotlib

matplotlib.use("Agg")  # no display needed
import matplotlib.pyplot as plt  # noqa: E402

import kiru  # noqa: E402

AQUI = os.path.dirname(os.path.abspath(__file__))


def main(destino):
    p = kiru.Project.read(os.path.join(AQUI, "logistico.PRJ"))
    df = kiru.sweep(p, grid={"R": "0.2:1.2:11"}, keep="all")

    fig, (curvas, parametro) = plt.subplots(1, 2, figsize=(11, 4.2))
    cores = plt.cm.viridis([i / (len(df) - 1) for i in range(len(df))])
    for cor, (r, resultado) in zip(cores, zip(df["R"], df["result"])):
        n = resultado.to_pandas()["N"]
        curvas.plot(n.index, n.values, color=cor, label=f"R = {r:g}")
    curvas.set_xlabel("T")
    curvas.set_ylabel("N")
    curvas.set_title("Curvas de N para cada R")
    curvas.legend(fontsize=7, ncol=2)

    parametro.plot(df["R"], df["N final"], "o-")
    parametro.set_xlabel("R")
    parametro.set_ylabel("N final")
    parametro.set_title("N ao fim (T = 12) contra R")
    fig.tight_layout()
    fig.savefig(destino, dpi=90)
    print(df[["execução", "R", "estado", "N final", "N máximo"]].to_string(index=False))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "sweep_logistic.png")
