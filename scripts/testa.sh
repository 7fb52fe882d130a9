#!/usr/bin/env bash
# Checks the sources' format (scripts/verifica-formato.sh), runs every test of a built tree,
# then a short run of each fuzz target (a fixed number of executions from a fixed seed; skip
# it with KIRU_FUZZ_STEP=0, or give KIRU_FUZZ_SEGUNDOS to run each target for that long
# instead, see docs/FUZZING.md), then a small batch on eight threads under ThreadSanitizer
# (skip it with KIRU_TSAN_STEP=0), then the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer (skip it with KIRU_SANITIZE_STEP=0).
set -euo pipefail
BUILD="$1"
RAIZ="$(cd "$(dirname "$0")/.." && pwd)"
export QT_QPA_PLATFORM=offscreen
bash "$RAIZ/scripts/verifica-formato.sh"
ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"

if [ "${KIRU_FUZZ_STEP:-1}" != "0" ]; then
  if [ -n "${KIRU_FUZZ_SEGUNDOS:-}" ]; then
    echo "== fuzzing curto (${KIRU_FUZZ_SEGUNDOS} s por alvo) =="
    bash "$RAIZ/scripts/fuzz.sh" "$KIRU_FUZZ_SEGUNDOS" "${BUILD}-fuzz"
  else
    echo "== fuzzing curto (execuções fixas, semente 1) =="
    KIRU_FUZZ_FIXO=1 bash "$RAIZ/scripts/fuzz.sh" 60 "${BUILD}-fuzz"
  fi
fi

if [ "${KIRU_TSAN_STEP:-1}" != "0" ]; then
  # The batch engine's threads under ThreadSanitizer: the engine alone (plain C++) and a
  # small sweep, built with clang.
  echo "== lote com ThreadSanitizer =="
  TSAN="${BUILD}-tsan"
  mkdir -p "$TSAN"
  clang++ -std=c++20 -O1 -g -fsanitize=thread -ffp-contract=off -I"$RAIZ/src" \
          "$RAIZ"/src/engine/*.cpp "$RAIZ/tests/tsan/lote_varredura.cpp" -o "$TSAN/lote_varredura"
  TSAN_OPTIONS="halt_on_error=1" "$TSAN/lote_varredura"
fi

if [ "${KIRU_SANITIZE_STEP:-1}" != "0" ]; then
  SAN="${BUILD}-asan"
  LAUNCHER=()
  command -v ccache >/dev/null && LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$RAIZ" -B "$SAN" -G Ninja "${LAUNCHER[@]}" -DKIRU_SANITIZE=ON -DKIRU_BENCH=OFF \
        -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build "$SAN" -j"$(nproc)"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$RAIZ/scripts/lsan.supp:print_suppressions=0"
  echo "== testes com sanitizadores =="
  ctest --test-dir "$SAN" --output-on-failure -j"$(nproc)"
fi
