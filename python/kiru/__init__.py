"""KIRU from Python: block-diagram projects (.PRJ), their runs and results.

The runs are the program's own, in-process: the same engine, the same 15-digit texts and the
same failures and reasons as ``kiru-sim`` (in Portuguese, as the program gives them).

>>> import kiru
>>> kiru.calc("2*EXP(1)")
'5.4365636569181'
>>> p = kiru.Project.read("decaimento.PRJ")      # doctest: +SKIP
>>> r = p.run()                                  # doctest: +SKIP
>>> r.to_pandas()["Y"].iloc[-1]                  # doctest: +SKIP
"""

import os as _os

from . import _kiru

__all__ = ["ArithmeticFault", "RunFailed", "Project", "Result", "calc"]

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

    def save(self, path):
        """Writes the project file atomically, through the program's own writer."""
        self._p.save(_caminho(path))

    def to_bytes(self):
        """The project file's bytes."""
        return self._p.to_bytes()

    def __repr__(self):
        return f"<kiru.Project {len(self.blocks)} blocos, variável {self.independent_variable!r}>"
