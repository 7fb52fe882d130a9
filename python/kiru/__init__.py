"""KIRU from Python: block-diagram projects (.PRJ), their runs and results.

The runs are the program's own, in-process: the same engine, the same 15-digit texts and the
same failures and reasons as ``kiru-sim`` (in Portuguese, as the program gives them).

>>> import kiru
>>> kiru.calc("2*EXP(1)")
'5.4365636569181'
>>> p = kiru.Project.read("decaimento.PRJ")      # doctest: +SKIP
>>> r = p.run()                                  # doctest: +SKIP
>>> r.to_pandas()["Y"].iloc[-1]                  # doctest: +SKIP

Batches are ``kiru-sim``'s too: ``Project.parameters()`` lists what can be set,
``Project.set()`` sets it, and ``sweep()`` runs a grid, Monte Carlo or Latin hypercube
samples on every core or on a Dask cluster, the summary as a pandas DataFrame.

>>> df = kiru.sweep(p, grid={"K": "0.1:4:50"})   # doctest: +SKIP
"""

import csv as _csv
import io as _io
import math as _math
import numbers as _numbers
import os as _os

from . import _kiru

__all__ = ["ArithmeticFault", "RunFailed", "Project", "Result", "calc", "read_summary", "sweep"]

ArithmeticFault = _kiru.ArithmeticFault
ArithmeticFault.__doc__ = (
    "An arithmetic fault of the evaluator: a result that is not finite, a number too large "
    "to read, more than 100 groups or 99 operators in one group."
)


class RunFailed(RuntimeError):
    """A run that did not complete, raised by ``Project.run(check=True)``.

    ``result`` holds the rows written before the failure, as the program keeps them.
    """

    def __init__(self, result):
        super().__init__(result.message + (": " + result.reason if result.reason else ""))
        self.result = result


def calc(expr, **values):
    """Evaluates one expression as ``kiru-sim --calc`` does and returns the result text.

    Each keyword replaces the name by its value text, in the order given.
    Unbalanced parentheses or a division by zero give back the prepared text.

    >>> calc("X*2+1", X=3)
    '7'
    """
    if not isinstance(expr, str):
        raise TypeError("expr must be a str")
    pares = []
    for nome, valor in values.items():
        if isinstance(valor, float) and (valor != valor or valor in (float("inf"), float("-inf"))):
            raise ValueError(f"{nome}: um valor não finito não tem texto")
        pares.append((nome, valor if isinstance(valor, str) else repr(valor)))
    return _kiru.calc(expr, pares)


def _caminho(path):
    if isinstance(path, bytes):
        return path
    if isinstance(path, (str, _os.PathLike)):
        return _os.fsencode(path)
    raise TypeError("path must be a str, bytes or os.PathLike")


class Result:
    """The results table of one run.

    ``ok``, ``status`` ("ok", "failed", "cancelled"), ``message`` and ``reason`` tell how it
    ended; ``columns`` are the headings (column 0 the independent variable).
    """

    def __init__(self, nativo):
        self._r = nativo

    ok = property(lambda self: self._r.ok)
    status = property(lambda self: self._r.status)
    message = property(lambda self: self._r.message)
    reason = property(lambda self: self._r.reason)
    columns = property(lambda self: self._r.columns)

    def texts(self):
        """The cells' exact texts, one list per row under the headings."""
        return self._r.texts()

    def to_numpy(self):
        """The table as a float64 array, one column per table column (NaN for an empty cell)."""
        return self._r.to_numpy()

    def to_pandas(self):
        """A DataFrame of the result columns, the independent variable as its index.

        Columns are named by their variables: a heading's text before the graph mark "<G>"."""
        import pandas as pd

        a = self._r.to_numpy()
        colunas = [c.split("<G>")[0] for c in self.columns]
        return pd.DataFrame(
            a[:, 1:], columns=colunas[1:], index=pd.Index(a[:, 0], name=colunas[0])
        )

    def dat(self):
        """The ``.dat`` bytes, identical to what ``kiru-sim`` writes for this table."""
        return self._r.dat()

    def __repr__(self):
        linhas = len(self._r.texts())
        return f"<kiru.Result {self.status}, {linhas} linhas, colunas {self.columns}>"


class Project:
    """A project as ``kiru-sim`` reads it: no block library is read or changed.

    >>> p = Project.read("y_2x.PRJ")            # doctest: +SKIP
    >>> p.blocks                                 # doctest: +SKIP
    [{'slot': 1, 'name': 'Y', 'equation': 'Y = 2*X'}]
    """

    def __init__(self, nativo):
        self._p = nativo

    @classmethod
    def read(cls, path):
        """Reads a ``.PRJ`` file and the settings file beside it. A file that cannot be opened
        raises OSError; a file read only in part keeps what was read, with the reason in
        ``warning`` (a damaged settings file too)."""
        return cls(_kiru.Project.read(_caminho(path)))

    @classmethod
    def from_bytes(cls, data):
        """Reads a project from the bytes of a ``.PRJ`` file."""
        if not isinstance(data, (bytes, bytearray, memoryview)):
            raise TypeError("data must be bytes")
        return cls(_kiru.Project.from_bytes(bytes(data)))

    warning = property(lambda self: self._p.warning, doc="why the file was read only in part")
    method = property(
        lambda self: self._p.method,
        doc='how the run advances the differential blocks: "classico" or "sistema", from the '
        "settings file beside the project (NAME.PRJ.kiru.json)",
    )
    independent_variable = property(lambda self: self._p.independent_variable)
    segments = property(
        lambda self: self._p.segments,
        doc="each segment's start, end, interval and per-variable values, as texts",
    )
    blocks = property(lambda self: self._p.blocks, doc="the shown blocks: slot, name, equation")
    links = property(lambda self: self._p.links, doc="the shown links as (from, to) slots")
    headings = property(lambda self: self._p.headings, doc="the result headings, marks included")

    @property
    def marks(self):
        """The headings carrying the graph mark "<G>", without it."""
        return [h.split("<G>")[0] for h in self.headings if "<G>" in h]

    def run(self, check=False):
        """Runs the simulation; with ``check=True`` a failed run raises RunFailed.

        Ctrl+C (KeyboardInterrupt) stops a long run."""
        r = Result(self._p.run())
        if check and not r.ok:
            raise RunFailed(r)
        return r

    def parameters(self):
        """What ``set`` and ``sweep`` can set, in the program's order: a list of
        ``{"name": ..., "kind": "block" | "segment"}``. A "block" is a constant block (one value
        for every segment); a "segment" value is a cell of the segment table (a variable no
        block computes, "Fim" or "Intervalo"), set per segment.

        >>> p.parameters()                           # doctest: +SKIP
        [{'name': 'R', 'kind': 'block'}, {'name': 'Fim', 'kind': 'segment'}, ...]
        """
        return [{"name": n, "kind": k} for n, k in self._p.parameters()]

    def set(self, name, value, segment=1):
        """Sets a value for every later run and sweep, as ``kiru-sim --set [SEG:]NAME=VALUE``.

        A str is used as typed (a comma taken as a point); a float is written with 15
        digits, as the batch writes a sweep's numbers. An unknown name, the output of a block
        that is computed at every step, a segment beyond the project's or a value that is not
        a finite number raise ValueError with the program's message. The project file is not
        changed (``save`` writes it as read).

        >>> p.set("R", 2.5)                          # doctest: +SKIP
        >>> p.set("Intervalo", ".05", segment=2)     # doctest: +SKIP
        """
        self._p.set(_local(name, segment), _texto_valor(value))

    @property
    def settings(self):
        """The settings made by ``set``, as ``[("[SEG:]NAME", "VALUE"), ...]``."""
        return self._p.settings

    def clear_settings(self):
        """Forgets every setting: runs go back to the project as read."""
        self._p.clear_settings()

    def save(self, path):
        """Writes the project file atomically, through the program's own writer."""
        self._p.save(_caminho(path))

    def to_bytes(self):
        """The project file's bytes."""
        return self._p.to_bytes()

    def __repr__(self):
        return f"<kiru.Project {len(self.blocks)} blocos, variável {self.independent_variable!r}>"


def _local(name, segment):
    if not isinstance(name, str):
        raise TypeError("name must be a str")
    if isinstance(segment, bool) or not isinstance(segment, _numbers.Integral):
        raise TypeError("segment must be an int")
    return name if segment == 1 else f"{int(segment)}:{name}"


def _texto_valor(v):
    """A value as the batch writes it: a str as typed, an int in full, a float with 15 digits."""
    if isinstance(v, str):
        return v
    if isinstance(v, bool):
        raise TypeError("a value must be a number or a str")
    if isinstance(v, _numbers.Integral):
        return str(int(v))
    if isinstance(v, _numbers.Real):
        return _kiru.number_text(float(v))
    raise TypeError("a value must be a number or a str")


def _lista_varredura(nome, valores):
    """A sweep's value texts: "FROM:TO:COUNT[:log]" or (FROM, TO, COUNT[, "log"]) as
    ``kiru-sim --sweep``; "V1,V2" or any iterable of values otherwise."""
    if isinstance(valores, str) and ":" not in valores:
        valores = valores.split(",")
    if isinstance(valores, str):
        partes = valores.split(":")
        if len(partes) == 4 and partes[3] == "log":
            partes = [partes[0], partes[1], partes[2], "log"]
        elif len(partes) != 3:
            raise ValueError(
                f'"{nome}={valores}": a varredura é DE:ATE:QUANTIDADE ou DE:ATE:QUANTIDADE:log'
            )
        try:
            de, ate = float(partes[0]), float(partes[1])
            n = int(partes[2])
        except ValueError:
            raise ValueError(
                f'"{nome}={valores}": a varredura é DE:ATE:QUANTIDADE ou DE:ATE:QUANTIDADE:log'
            ) from None
        valores = (de, ate, n) + (("log",) if len(partes) == 4 else ())
    if isinstance(valores, tuple) and len(valores) in (3, 4) and (
        len(valores) == 3 or valores[3] == "log"
    ) and all(isinstance(x, _numbers.Real) and not isinstance(x, bool) for x in valores[:3]):
        de, ate, n = valores[:3]
        if not isinstance(n, _numbers.Integral):
            raise ValueError(f'"{nome}": a quantidade deve ser um número inteiro, 1 ou mais')
        try:
            return _kiru.sweep_values(float(de), float(ate), int(n), len(valores) == 4)
        except ValueError as e:
            raise ValueError(f'"{nome}": {e}') from None
    try:
        return [_texto_valor(v) for v in valores]
    except ValueError as e:
        raise ValueError(f'"{nome}": {e}') from None


def _numero(t):
    if t == "":
        return _math.nan
    try:
        return float(t)
    except ValueError:
        return _math.nan


def _tabela_resumo(texto, resultados=None):
    """The summary's CSV text as a DataFrame: "execução" an int, the settings and the result
    columns' final, minimum and maximum as floats (NaN for a run that did not end), "estado"
    and "motivo" as texts. ``attrs["csv"]`` keeps the exact text."""
    import pandas as pd

    registros = list(_csv.reader(_io.StringIO(texto, newline="")))
    cabecalho, linhas = registros[0], registros[1:]
    i_estado = cabecalho.index("estado", 1)
    colunas = {}
    for j, nome in enumerate(cabecalho):
        valores = [l[j] for l in linhas]
        if j == 0:
            colunas[nome] = pd.array([int(v) for v in valores], dtype="int64")
        elif j in (i_estado, i_estado + 1):
            colunas[nome] = pd.array(valores, dtype=object)
        else:
            colunas[nome] = pd.array([_numero(v) for v in valores], dtype="float64")
    df = pd.DataFrame(colunas, columns=cabecalho)
    if resultados is not None:
        rs = []
        for l in linhas:
            nativo = resultados.get(int(l[0]))
            if nativo is None:
                rs.append(None)
                continue
            nativo.ok = l[i_estado] == "ok"
            nativo.status = {"ok": "ok", "falhou": "failed"}.get(l[i_estado], "cancelled")
            nativo.reason = l[i_estado + 1]
            rs.append(Result(nativo))
        df["result"] = pd.Series(rs, dtype=object)
    df.attrs["csv"] = texto
    return df


def read_summary(path):
    """Reads a ``summary.csv`` written by ``kiru-sim`` into the DataFrame ``sweep`` gives."""
    with open(path, "r", encoding="utf-8", newline="") as f:
        return _tabela_resumo(f.read())


def _nucleos():
    try:
        return len(_os.sched_getaffinity(0))
    except AttributeError:
        return _os.cpu_count() or 1


def _plano(grid, samples, runs, seed, lhs):
    """The batch's names and values, checked as ``kiru-sim`` checks its options."""
    formas = sum(x is not None for x in (grid, samples)) + (
        runs is not None and not isinstance(runs, _numbers.Integral)
    )
    if formas > 1:
        raise ValueError("grid, samples e uma tabela de execuções não se combinam num lote")
    if lhs and samples is None:
        raise ValueError("lhs pede samples")
    nomes, grade, dists, tabela, n = [], [], [], [], 0
    if seed is None:
        seed = 1
    if isinstance(seed, bool) or not isinstance(seed, _numbers.Integral) or seed < 0:
        raise ValueError("seed deve ser um número inteiro, 0 ou mais")
    if grid is not None:
        if isinstance(runs, _numbers.Integral):
            raise ValueError("runs=N pede samples")
        for nome, valores in dict(grid).items():
            nomes.append(nome)
            grade.append(_lista_varredura(nome, valores))
    elif samples is not None:
        if runs is None or isinstance(runs, bool) or not isinstance(runs, _numbers.Integral):
            raise ValueError("samples pede runs=N")
        for nome, dist in dict(samples).items():
            if not isinstance(dist, str):
                raise TypeError("a distribution is a str such as 'normal:2:0.2'")
            nomes.append(nome)
            dists.append(dist)
        n = int(runs)
    elif runs is not None:
        if isinstance(runs, _numbers.Integral):
            raise ValueError("runs=N pede samples")
        registros = runs.to_dict("records") if hasattr(runs, "to_dict") else list(runs)
        if not registros:
            raise ValueError("a tabela de execuções está vazia")
        nomes = list(registros[0])
        for r in registros:
            if list(r) != nomes:
                raise ValueError("cada execução da tabela deve dar os mesmos nomes")
            tabela.append([_texto_valor(r[k]) for k in nomes])
    for nome in nomes:
        if not isinstance(nome, str):
            raise TypeError("a name must be a str such as 'K' or '2:Y'")
    return (nomes, grade, dists, n, int(seed), bool(lhs), tabela)


def _parte(dados, ajustes, plano, parte, partes, keep_all):
    """One Dask task: the runs of part ``parte`` of ``partes``, on one thread."""
    p = _kiru.Project.from_bytes(dados)
    for local, valor in ajustes:
        p.set(local, valor)
    cabecalho, linhas, resultados = _kiru.sweep(p, *plano, 1, parte, partes, keep_all)
    return cabecalho, linhas, resultados


def sweep(p, grid=None, samples=None, runs=None, seed=None, lhs=False, jobs=None, client=None,
          keep="summary"):
    """Runs a batch of the project and returns its summary as a pandas DataFrame.

    The runs and the summary are those of ``kiru-sim --sweep/--sample/--runs-file``: the
    same numbering, the same values and the same columns as ``summary.csv`` ("execução",
    each varied setting, "estado", "motivo", and for every result column "NAME final",
    "NAME mínimo", "NAME máximo"), whatever ``jobs`` or the cluster.

    - ``grid={"K": "0.1:4:100", "2:Y": [1, 2.5, "3"]}``: the grid of all combinations, the
      last name varying fastest. A value list is "FROM:TO:COUNT[:log]", a tuple
      ``(FROM, TO, COUNT[, "log"])``, "V1,V2,V3" or any list of values (a str as typed, a
      float with 15 digits).
    - ``samples={"K": "normal:2:0.2"}, runs=N, seed=S, lhs=False``: Monte Carlo (or a Latin
      hypercube), the same values as ``kiru-sim`` for the same seed (1 unless given).
    - ``runs=`` a DataFrame or a list of dicts: one run per row, as ``--runs-file``.
    - ``jobs``: threads of the engine's pool (all the cores this process may use unless
      given); the GIL is released while the runs go on. Ctrl+C stops the batch.
    - ``client``: a ``dask.distributed.Client``; the runs go to its workers as tasks of many
      runs each and come back in run order.
    - ``keep="all"`` adds a column "result" with each run's ``Result``.

    The settings made with ``p.set`` hold for every run. ``df.attrs["csv"]`` is the
    summary's text, byte for byte ``summary.csv``.

    >>> df = sweep(p, grid={"R": "0.5:3:6"}, jobs=4)          # doctest: +SKIP
    >>> df[["R", "Y final"]]                                   # doctest: +SKIP
    """
    if not isinstance(p, Project):
        raise TypeError("p must be a kiru.Project")
    if keep not in ("summary", "all"):
        raise ValueError('keep must be "summary" or "all"')
    keep_all = keep == "all"
    plano = _plano(grid, samples, runs, seed, lhs)
    if client is None:
        if jobs is None:
            jobs = _nucleos()
        if isinstance(jobs, bool) or not isinstance(jobs, _numbers.Integral) or jobs < 1:
            raise ValueError("jobs deve ser um número inteiro, 1 ou mais")
        cabecalho, linhas, resultados = _kiru.sweep(p._p, *plano, int(jobs), 1, 1, keep_all)
    else:
        if jobs is not None:
            raise ValueError("jobs não se usa com client: cada tarefa usa uma linha de execução")
        # Checks everything here, before any task leaves, and learns the number of runs.
        cabecalho, total, _ = _kiru.sweep(p._p, *plano, 1, 1, 0, False)
        fios = sum(client.nthreads().values()) or 1
        partes = max(1, min(total, 4 * fios))
        dados = p.to_bytes()
        ajustes = p.settings
        tarefas = [
            client.submit(_parte, dados, ajustes, plano, k, partes, keep_all, pure=False)
            for k in range(1, partes + 1)
        ]
        linhas, resultados = [], {}
        for cab, ls, rs in client.gather(tarefas):
            linhas.extend(ls)
            resultados.update(rs)
        linhas.sort(key=lambda l: int(l.split(",", 1)[0]))
    return _tabela_resumo(cabecalho + "".join(linhas), resultados if keep_all else None)

