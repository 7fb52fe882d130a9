#!/usr/bin/env bash
# Runs every test of a built tree, then the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer (skip it with KIRU_SANITIZE_STEP=0), then each fuzz target for a
# minute (skip it with KIRU_FUZZ_STEP=0; KIRU_FUZZ_SEGUNDOS changes the minute, see
# docs/FUZZING.md).
set -euo pipefail
BUILD="$1"
RAIZ="$(cd "$(dirname "$0")/.." && pwd)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"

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

if [ "${KIRU_FUZZ_STEP:-1}" != "0" ]; then
  echo "== fuzzing curto (${KIRU_FUZZ_SEGUNDOS:-60} s por alvo) =="
  bash "$RAIZ/scripts/fuzz.sh" "${KIRU_FUZZ_SEGUNDOS:-60}" "${BUILD}-fuzz"
fi
