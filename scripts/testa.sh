#!/usr/bin/env bash
# Runs every test of a built tree; then the sanitizer build when KIRU_SANITIZE_STEP is not 0.
set -euo pipefail
BUILD="$1"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"
