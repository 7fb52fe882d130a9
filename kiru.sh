#!/usr/bin/env bash
# ./kiru.sh        installs what is missing, builds and starts KIRU
# ./kiru.sh test   installs what is missing, builds and runs every test
# ./kiru.sh build  installs and builds only
# ./kiru.sh package  installs, builds and makes the Debian package (BUILD/pacote/), with lintian
set -euo pipefail
cd "$(dirname "$0")"

modo="${1:-run}"
bash scripts/instala-dependencias.sh

BUILD="${KIRU_BUILD_DIR:-build}"
LAUNCHER=()
command -v ccache >/dev/null && LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$BUILD" -G Ninja "${LAUNCHER[@]}" ${KIRU_CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD" -j"$(nproc)"

case "$modo" in
  run)
    exec "$BUILD/kiru"
    ;;
  test)
    export QT_QPA_PLATFORM=offscreen
    bash scripts/testa.sh "$BUILD"
    ;;
  build) ;;
  package)
    (cd "$BUILD" && cpack)
    lintian "$BUILD"/pacote/kiru_*.deb 2>&1 | grep -v 'running with root privileges' || true
    ;;
  *)
    echo "uso: ./kiru.sh [run|test|build|package]" >&2
    exit 2
    ;;
esac
