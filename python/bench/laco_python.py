"""The four models of bench_caminhos as a plain-double Python loop (figures for the notes, not a
test): the same stages as the C++ loops (LacoDuplo), no rounding, no table. Prints the time per
block and per evaluation of an expression (a fourth-order block's four stages count four), to
set beside bench_caminhos' ns_bloco and ns_avaliacao.

    /usr/bin/python3 python/bench/laco_python.py
"""

import time

H = 0.01


def rk4(y, f):
    k1 = H * f(y)
    k2 = H * f(y + k1 / 2)
    k3 = H * f(y + k2 / 2)
    k4 = H * f(y + k3)
    return y + (k1 + 2 * (k2 + k3) + k4) / 6


def decaimento(n):
    y = 1.0
    for _ in range(n):
        y = rk4(y, lambda yy: -0.5 * yy)
    return y


def lorenz(n):
    x = y = z = 1.0
    for _ in range(n):
        x = rk4(x, lambda xx: 10 * (y - xx))
        y = rk4(y, lambda yy: x * (28 - z) - yy)
        z = rk4(z, lambda zz: x * y - 8.0 / 3 * zz)
    return x + y + z


def algebricos(n, misto):
    ultimo = 30 if misto else 99
    a = [0.0] * 100
    ys = [0.0] * 11
    t = 0.0
    for _ in range(n):
        t += H
        a[1] = 2 * t + 1
        for k in range(2, ultimo + 1):
            p = a[k - 1]
            a[k] = p * 0.5 + t**2 - p / 3
        if misto:
            for k in range(1, 11):
                c = a[3 * k]
                ys[k] = rk4(ys[k], lambda yy: -yy * 0.3 + c / 100)
        else:
            p = a[99]
            a[1] = p * 0.5 + t**2 - p / 3
    return a[1] + ys[1]


def melhor(f, vezes=3):
    tempos = []
    for _ in range(vezes):
        t = time.perf_counter()
        f()
        tempos.append(time.perf_counter() - t)
    return min(tempos)


def main():
    # (name, run, blocks, evaluations per step, steps): bench_caminhos' models.
    modelos = [
        ("decaimento", decaimento, 1, 4, 20000),
        ("lorenz", lorenz, 3, 12, 20000),
        ("misto40", lambda n: algebricos(n, True), 40, 70, 20000),
        ("cadeia100", lambda n: algebricos(n, False), 100, 100, 10000),
    ]
    for nome, corre, blocos, avaliacoes, passos in modelos:
        segundos = melhor(lambda: corre(passos))
        print(f"{nome}: {segundos * 1e9 / (blocos * passos):.1f} ns por bloco, "
              f"{segundos * 1e9 / (avaliacoes * passos):.1f} ns por avaliação")


if __name__ == "__main__":
    main()
