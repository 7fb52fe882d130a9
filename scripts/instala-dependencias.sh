#!/usr/bin/env bash
# Installs the Debian packages KIRU needs to build, test and run, when any is missing.
# Works as root, and through sudo for any other user.
set -euo pipefail

PACOTES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite
  qt6-svg-dev qt6-translations-l10n libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-pandas
  clang libclang-rt-14-dev llvm
  xvfb xauth fonts-liberation poppler-utils imagemagick xdotool
  pybind11-dev python3-dev python3-numpy python3-pandas python3-pytest
  dpkg-dev fakeroot lintian desktop-file-utils appstream shared-mime-info librsvg2-bin man-db
  parallel
  python3
)

faltam=()
for p in "${PACOTES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    faltam+=("$p")
  fi
done
[ ${#faltam[@]} -eq 0 ] && exit 0

echo "Instalando: ${faltam[*]}"
if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${faltam[@]}"
