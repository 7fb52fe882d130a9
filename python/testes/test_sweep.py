"""Settings and batches from Python against kiru-sim's: the same summary bytes, the same
results, on one thread, on many, on Dask worker processes; clear errors for bad input."""

import os
import subprocess
import sys
import threading
import time
import _thread

import pytest

import kiru

DADOS = os.environ.get(
    "KIRU_TEST_DATA", os.path.join(os.path.dirname(__file__), "..", "..", "tests", "data")
)
KIRU_SIM = os.environ.get("KIRU_SIM", "kiru-sim")
DECAIMENTO = os.path.join(DADOS, "lote", "decaimento.PRJ")


def resumo_do_kiru_sim(tmp_path, *opcoes):
    pasta = tmp_path / "lote"
    r = subprocess.run(
        [KIRU_SIM, DECAIMENTO, *opcoes, "--out-dir", str(pasta), "--summary-only", "-j", "3"],
        capture_output=True,
    )
    assert r.returncode == 0, r.stderr.decode()
    return (pasta / "summary.csv").read_bytes().decode("utf-8")


# Each batch as the sweep call and as kiru-sim's options.
LOTES = {
    "grade": (
        dict(grid={"K": "0.1:4:9", "2:Y": [1, 2.5, "3,25"]}),
        ["--sweep", "K=0.1:4:9", "--sweep", "2:Y=1,2.5,3.25"],
    ),
    "log": (dict(grid={"K": (0.01, 10, 7, "log")}), ["--sweep", "K=0.01:10:7:log"]),
    "monte_carlo": (
        dict(samples={"K": "normal:2:0.3", "Y": "uniform:0.5:2"}, runs=40, seed=7),
        ["--sample", "K=normal:2:0.3", "--sample", "Y=uniform:0.5:2", "--runs", "40", "--seed", "7"],
    ),
    "hipercubo": (
        dict(samples={"K": "triangular:1:2:4"}, runs=25, lhs=True),
        ["--sample", "K=triangular:1:2:4", "--runs", "25", "--lhs"],
    ),
}


@pytest.mark.parametrize("nome", LOTES)
def test_sweep_gives_kiru_sims_summary_on_one_thread_and_many(nome, tmp_path):
    chamada, opcoes = LOTES[nome]
    esperado = resumo_do_kiru_sim(tmp_path, *opcoes)
    p = kiru.Project.read(DECAIMENTO)
    for jobs in (1, 4):
        df = kiru.sweep(p, jobs=jobs, **chamada)
        assert df.attrs["csv"] == esperado
    pasta = tmp_path / "lote" / "summary.csv"
    lido = kiru.read_summary(pasta)
    assert df.equals(lido)
    assert list(df["execução"]) == list(range(1, len(df) + 1))
    assert (df["estado"] == "ok").all()
    assert df["K"].dtype == float and df["Y final"].dtype == float


def test_runs_table_and_settings_are_kiru_sims(tmp_path):
    arquivo = tmp_path / "execucoes.csv"
    arquivo.write_text("K,2:Y\n1,2\n.5,3\n", encoding="utf-8")
    esperado = resumo_do_kiru_sim(tmp_path, "--set", "Y=4", "--runs-file", str(arquivo))
    p = kiru.Project.read(DECAIMENTO)
    p.set("Y", 4)
    df = kiru.sweep(p, runs=[{"K": 1, "2:Y": "2"}, {"K": ".5", "2:Y": 3}])
    assert df.attrs["csv"] == esperado

    # A run with settings is kiru-sim's run with the same settings, byte for byte.
    p.set("K", 0.75)
    p.set("Intervalo", ".05", segment=2)
    saida = subprocess.run(
        [KIRU_SIM, DECAIMENTO, "--set", "Y=4", "--set", "K=.75", "--set", "2:Intervalo=.05"],
        capture_output=True,
    )
    assert saida.returncode == 0
    assert p.settings == [("Y", "4"), ("K", ".75"), ("2:Intervalo", ".05")]
    assert p.run().dat() == saida.stdout
    p.clear_settings()
    assert p.run().dat() == subprocess.run([KIRU_SIM, DECAIMENTO], capture_output=True).stdout


def test_parameters_come_from_the_settings_rule():
    p = kiru.Project.read(DECAIMENTO)
    assert p.parameters() == [
        {"name": "K", "kind": "block"},
        {"name": "Y", "kind": "segment"},
        {"name": "Fim", "kind": "segment"},
        {"name": "Intervalo", "kind": "segment"},
    ]


def test_keep_all_gives_each_runs_result():
    p = kiru.Project.read(DECAIMENTO)
    df = kiru.sweep(p, grid={"K": [1, 3]}, keep="all", jobs=2)
    for k, r in zip(["1", "3"], df["result"]):
        q = kiru.Project.read(DECAIMENTO)
        q.set("K", k)
        assert r.ok and r.status == "ok"
        assert r.dat() == q.run().dat()


def test_a_failed_run_is_a_row_and_the_batch_goes_on():
    p = kiru.Project.read(DECAIMENTO)
    df = kiru.sweep(p, grid={"Intervalo": ["0", ".1"]}, keep="all")
    assert list(df["estado"]) == ["falhou", "ok"]
    assert df["motivo"][0] != "" and df["result"][0].ok is False
    assert df["Y final"].isna()[0] and not df["Y final"].isna()[1]


def test_a_dask_cluster_of_worker_processes_gives_the_local_sweep(tmp_path):
    distributed = pytest.importorskip("distributed")
    chamada, opcoes = LOTES["monte_carlo"]
    esperado = resumo_do_kiru_sim(tmp_path, "--set", "2:Y=1,5", *opcoes)
    p = kiru.Project.read(DECAIMENTO)
    p.set("2:Y", "1,5")
    local = kiru.sweep(p, keep="all", **chamada)
    with distributed.LocalCluster(
        n_workers=4, processes=True, threads_per_worker=1, dashboard_address=None
    ) as cluster, distributed.Client(cluster) as client:
        df = kiru.sweep(p, client=client, keep="all", **chamada)
        assert kiru.sweep(p, client=client, **LOTES["grade"][0]).attrs["csv"] == kiru.sweep(
            p, **LOTES["grade"][0]
        ).attrs["csv"]
        with pytest.raises(ValueError, match="não é nome de variável"):
            kiru.sweep(p, client=client, grid={"Q": [1]})
    assert df.attrs["csv"] == esperado == local.attrs["csv"]
    assert [r.dat() for r in df["result"]] == [r.dat() for r in local["result"]]


ERROS = [
    (dict(grid={"Q": [1]}), ValueError, '"Q" não é nome de variável nem coluna'),
    (dict(grid={"R": [1]}), ValueError, "R é calculado pelo bloco 3 a cada passo"),
    (dict(grid={"3:Y": [1]}), ValueError, 'o trecho 3 de "3:Y" não existe'),
    (dict(grid={"2:K": [1]}), ValueError, "bloco constante"),
    (dict(grid={"K": [float("nan")]}), ValueError, "não finito"),
    (dict(grid={"K": [1, float("inf")]}), ValueError, "não finito"),
    (dict(grid={"K": ["dois"]}), ValueError, "não é um número"),
    (dict(grid={"K": "1:2:0"}), ValueError, "a quantidade deve ser"),
    (dict(grid={"K": "0:2:3:log"}), ValueError, "pontas maiores que 0"),
    (dict(grid={"K": "1:2"}), ValueError, "DE:ATE:QUANTIDADE"),
    (dict(samples={"K": "normal:1:-1"}, runs=3), ValueError, "DP maior que 0"),
    (dict(samples={"K": "normal:1:1"}), ValueError, "samples pede runs=N"),
    (dict(grid={"K": [1]}, samples={"K": "normal:1:1"}, runs=3), ValueError, "não se combinam"),
    (dict(grid={"K": [1]}, lhs=True), ValueError, "lhs pede samples"),
    (dict(grid={"K": [1]}, jobs=0), ValueError, "jobs"),
    (dict(grid={"K": [1]}, keep="tudo"), ValueError, "keep"),
    (dict(grid={1: [1]}), TypeError, "name"),
]


@pytest.mark.parametrize("chamada,erro,texto", ERROS, ids=[e[2] for e in ERROS])
def test_bad_sweeps_raise_the_programs_message(chamada, erro, texto):
    with pytest.raises(erro, match=texto):
        kiru.sweep(kiru.Project.read(DECAIMENTO), **chamada)


@pytest.mark.parametrize(
    "args,erro,texto",
    [
        (("Q", 1), ValueError, '"Q" não é nome de variável'),
        (("R", 1), ValueError, "calculado pelo bloco 3"),
        (("Y", 1, 9), ValueError, "o trecho 9"),
        (("Y", 1, 0), ValueError, ""),
        (("K", float("nan")), ValueError, "não finito"),
        (("K", float("-inf")), ValueError, "não finito"),
        (("K", "1e"), ValueError, "não é um número"),
        (("K", None), TypeError, "value"),
        (("K", 1, "2"), TypeError, "segment"),
    ],
)
def test_bad_settings_raise_and_leave_the_project_as_it_was(args, erro, texto):
    p = kiru.Project.read(DECAIMENTO)
    antes = p.run().dat()
    with pytest.raises(erro, match=texto):
        p.set(*args)
    assert p.settings == [] and p.run().dat() == antes


def test_sweeps_from_several_python_threads_at_once():
    p = kiru.Project.read(DECAIMENTO)
    esperado = kiru.sweep(p, grid={"K": "0.1:4:30"}, jobs=1).attrs["csv"]
    saidas, falhas = [], []

    def varre():
        try:
            for _ in range(3):
                saidas.append(kiru.sweep(p, grid={"K": "0.1:4:30"}, jobs=2).attrs["csv"])
                p.run()
        except Exception as e:  # noqa: BLE001 - any failure is reported below
            falhas.append(e)

    fios = [threading.Thread(target=varre) for _ in range(6)]
    for f in fios:
        f.start()
    for f in fios:
        f.join()
    assert falhas == [] and saidas == [esperado] * 18


def test_ctrl_c_stops_a_long_sweep():
    p = kiru.Project.read(DECAIMENTO)
    p.set("Intervalo", ".0001")
    p.set("2:Intervalo", ".0001")
    threading.Timer(0.3, _thread.interrupt_main).start()
    inicio = time.monotonic()
    with pytest.raises(KeyboardInterrupt):
        kiru.sweep(p, grid={"K": "0.1:4:100000"}, jobs=2)
    assert time.monotonic() - inicio < 5


def test_the_logistic_example_draws_its_picture(tmp_path):
    pytest.importorskip("matplotlib")
    exemplo = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "sweep_logistic.py")
    destino = tmp_path / "curvas.png"
    r = subprocess.run([sys.executable, exemplo, str(destino)], capture_output=True)
    assert r.returncode == 0, r.stderr.decode()
    assert destino.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
