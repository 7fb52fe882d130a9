#!/bin/sh
# Takes the user guide's pictures (docs/manual/imagens/*.png) again from the real windows,
# under a virtual X screen: run it after a window changed, then look at the pictures and
# commit them.
#   scripts/capturas-manual.sh [BUILD_DIR]
# The pictures are built into the program (src/app/ui/manual.qrc): a new one is listed there
# and needs a file of that name (any PNG) before the first run.
set -eu
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${KIRU_BUILD_DIR:-build}}
case $build in /*) ;; *) build=$raiz/$build ;; esac
cmake --build "$build" --target kiru-capturas
# The first free virtual screen from :90 on.
n=90
while [ -e /tmp/.X$n-lock ] && [ $n -lt 120 ]; do n=$((n + 1)); done
tela=:$n
Xvfb "$tela" -screen 0 1400x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT INT TERM
sleep 1
cd "$raiz"
DISPLAY=$tela QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$build/kiru-capturas" docs/manual/imagens
echo "Figuras em docs/manual/imagens"
