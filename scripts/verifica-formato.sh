#!/usr/bin/env bash
# Fails when a C++ source of the repository differs from what clang-format makes of it with
# the repository's .clang-format. Generated files are left out (they are checked against
# their generators). To format everything: scripts/verifica-formato.sh --aplica
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format não encontrado" >&2; exit 1; }
GERADOS='^src/engine/potencias10\.h$'
mapfile -t arquivos < <(git ls-files '*.cpp' '*.h' | grep -Ev "$GERADOS")
if [ "${1:-}" = "--aplica" ]; then
  clang-format -i --style=file "${arquivos[@]}"
  exit 0
fi
fora=()
for f in "${arquivos[@]}"; do
  clang-format --style=file "$f" | cmp -s - "$f" || fora+=("$f")
done
if [ ${#fora[@]} -gt 0 ]; then
  echo "Fora do formato (scripts/verifica-formato.sh --aplica formata):" >&2
  printf '  %s\n' "${fora[@]}" >&2
  exit 1
fi
echo "formato: ${#arquivos[@]} arquivos conferidos"
