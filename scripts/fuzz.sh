#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them all at once, each for SECONDS
# (default 60). Fails when a target finds an input that breaks one of its properties; the
# input is kept under BUILD/achados/. The corpora grow in BUILD/corpus/ from one run to the
# next and are seeded from the test fixtures. See docs/FUZZING.md.
#   scripts/fuzz.sh [SECONDS] [BUILD]          BUILD defaults to build-fuzz
#   KIRU_FUZZ_ALVOS="projeto simulacao" scripts/fuzz.sh 600   only some targets
set -euo pipefail
RAIZ="$(cd "$(dirname "$0")/.." && pwd)"
SEGUNDOS="${1:-60}"
FUZZ="${2:-$RAIZ/build-fuzz}"
mkdir -p "$FUZZ"
FUZZ="$(cd "$FUZZ" && pwd)"
ALVOS=(${KIRU_FUZZ_ALVOS:-numero avaliador projeto simulacao faixas})

LAUNCHER=()
command -v ccache >/dev/null && LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$RAIZ" -B "$FUZZ" -G Ninja "${LAUNCHER[@]}" -DCMAKE_CXX_COMPILER=clang++ \
      -DKIRU_FUZZ=ON -DKIRU_TESTS=OFF -DKIRU_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      >/dev/null
cmake --build "$FUZZ" --target fuzz -j"$(nproc)"

# Seeds: the project fixtures as they are; their equations' right-hand sides and their
# other texts for the evaluator and the number reader; the fuzz fixtures kept from findings.
DADOS="$RAIZ/tests/data"
SEMENTES="$FUZZ/sementes"
rm -rf "$SEMENTES"
mkdir -p "$SEMENTES"/{numero,avaliador,projeto,simulacao,faixas} "$FUZZ/achados"
n=0
while IFS= read -r -d '' prj; do
  n=$((n + 1))
  cp "$prj" "$SEMENTES/projeto/prj$n"
  cp "$prj" "$SEMENTES/simulacao/prj$n"
  m=0
  while IFS= read -r texto; do
    m=$((m + 1))
    if [[ "$texto" == *=* ]]; then
      printf '%s' "${texto#*=}" >"$SEMENTES/avaliador/prj$n-$m"
    else
      printf '%s' "$texto" >"$SEMENTES/numero/prj$n-$m"
    fi
  done < <(grep -aoh '"[^"]*"' "$prj" | tr -d '"' | sort -u)
done < <(find "$DADOS" -iname '*.prj' -print0)
# The lanes' target reads its values first (8 lanes x 6 variables x 8 bytes, then a byte of
# choices): the evaluator's texts after a seed's values.
cabecalho="$RAIZ/fuzz/sementes/faixas/lorenz_x"
for texto in "$SEMENTES"/avaliador/*; do
  { head -c 385 "$cabecalho"; cat "$texto"; } >"$SEMENTES/faixas/${texto##*/}"
done
for alvo in "${ALVOS[@]}"; do
  for dir in "$RAIZ/fuzz/sementes/$alvo" "$DADOS/fuzz/$alvo"; do
    [ -d "$dir" ] && cp "$dir"/* "$SEMENTES/$alvo/" 2>/dev/null || true
  done
done

dicionario() {
  case "$1" in
    avaliador|numero|faixas) echo "-dict=$RAIZ/fuzz/avaliador.dict" ;;
    *) echo "-dict=$RAIZ/fuzz/projeto.dict" ;;
  esac
}

# With KIRU_FUZZ_FIXO=1 (the test command's short run) each target makes a fixed number of
# executions from a fixed seed instead of running for SECONDS: the same commit then finds the
# same inputs on any machine, however loaded, so a green run stays green in CI.
duracao() {
  if [ "${KIRU_FUZZ_FIXO:-0}" = "1" ]; then
    case "$1" in
      numero) echo "-seed=1 -runs=1500000" ;;
      avaliador) echo "-seed=1 -runs=250000" ;;
      projeto) echo "-seed=1 -runs=6000" ;;
      simulacao) echo "-seed=1 -runs=8000" ;;
      faixas) echo "-seed=1 -runs=100000" ;;
    esac
  else
    echo "-max_total_time=$SEGUNDOS"
  fi
}

pids=()
for alvo in "${ALVOS[@]}"; do
  corpus="$FUZZ/corpus/$alvo"
  [ "${KIRU_FUZZ_FIXO:-0}" = "1" ] && corpus="$FUZZ/corpus-fixo/$alvo" && rm -rf "$corpus"
  mkdir -p "$corpus"
  # shellcheck disable=SC2046
  "$FUZZ/fuzz/fuzz_$alvo" $(duracao "$alvo") -timeout=120 -rss_limit_mb=2048 \
      -print_final_stats=1 $(dicionario "$alvo") -artifact_prefix="$FUZZ/achados/$alvo-" \
      "$corpus" "$SEMENTES/$alvo" >"$FUZZ/$alvo.log" 2>&1 &
  pids+=($!)
done

falhou=0
for i in "${!ALVOS[@]}"; do
  alvo="${ALVOS[$i]}"
  if wait "${pids[$i]}"; then
    printf '== fuzz_%s: %s\n' "$alvo" \
      "$(grep -E '^#[0-9]+' "$FUZZ/$alvo.log" | tail -1 | sed -E 's/ +/ /g')"
    grep -E 'stat::number_of_executed_units|stat::new_units_added' "$FUZZ/$alvo.log" || true
  else
    falhou=1
    echo "== fuzz_$alvo: ACHADO (entrada em $FUZZ/achados/)" >&2
    grep -v '^#' "$FUZZ/$alvo.log" | tail -60 >&2
  fi
done
exit "$falhou"
