#!/usr/bin/env bash
# Builds the Debian package of a built tree and checks it as a desktop would meet it: unpacked
# into a scratch root with dpkg -x, its files where the desktop looks for them, the desktop
# entry, the file type and the metainfo valid, the man pages clean, and the programs running
# from that root.
#   scripts/verifica-pacote.sh BUILD VERSION APPSTREAM_ID
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
VERSAO="$2"
ID="$3"
RAIZ_FONTES="$(cd "$(dirname "$0")/.." && pwd)"

falhas=0
falha() {
  echo "FALHA: $*" >&2
  falhas=$((falhas + 1))
}

# A scratch folder of its own, so that a parallel run of the same check cannot meet it.
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

# CPack's work folder holds the files of one run at a time: a copy of its configuration
# with a folder of its own keeps the ./kiru.sh package folder apart from this check.
sed "s|^set(CPACK_PACKAGE_DIRECTORY .*|set(CPACK_PACKAGE_DIRECTORY \"$TMP/cpack\")|" \
    "$BUILD/CPackConfig.cmake" >"$TMP/CPackConfig.cmake"
(cd "$BUILD" && cpack --config "$TMP/CPackConfig.cmake" >"$TMP/cpack.log" 2>&1) || {
  cat "$TMP/cpack.log" >&2
  echo "FALHA: o pacote não foi gerado" >&2
  exit 1
}
DEB="$(ls "$TMP"/cpack/kiru_*.deb)"
echo "pacote: $(basename "$DEB")"

RAIZ="$TMP/raiz"
dpkg -x "$DEB" "$RAIZ"

# Control fields.
[ "$(dpkg-deb -f "$DEB" Package)" = "kiru" ] || falha "Package não é kiru"
[ "$(dpkg-deb -f "$DEB" Section)" = "science" ] || falha "Section não é science"
[ "$(dpkg-deb -f "$DEB" Version)" = "$VERSAO-1" ] || falha "Version não é $VERSAO-1"
depende="$(dpkg-deb -f "$DEB" Depends)"
for lib in libqt6widgets6 libqt6charts6 libqt6sql6 libc6; do
  [[ "$depende" == *"$lib"* ]] || falha "Depends sem $lib: $depende"
done
[ "$(dpkg-deb -f "$DEB" Description | wc -l)" -ge 5 ] || falha "descrição curta demais"

# Where the desktop looks.
esperados=(
  usr/bin/kiru
  usr/bin/kiru-sim
  usr/share/applications/kiru.desktop
  usr/share/mime/packages/kiru.xml
  "usr/share/metainfo/$ID.metainfo.xml"
  usr/share/icons/hicolor/scalable/apps/kiru.svg
  usr/share/man/man1/kiru.1.gz
  usr/share/man/man1/kiru-sim.1.gz
  usr/share/doc/kiru/copyright
  usr/share/doc/kiru/changelog.Debian.gz
  usr/lib/python3/dist-packages/kiru/__init__.py
)
for t in 16 22 24 32 48 64 128 256; do
  esperados+=("usr/share/icons/hicolor/${t}x$t/apps/kiru.png")
done
for f in "${esperados[@]}"; do
  [ -f "$RAIZ/$f" ] || falha "falta /$f"
done
for t in 16 48 256; do
  png="$RAIZ/usr/share/icons/hicolor/${t}x$t/apps/kiru.png"
  [ -f "$png" ] || continue
  # Width and height of a PNG: the IHDR chunk's first two 32-bit fields.
  tamanho="$(od -An -tu1 -j16 -N8 "$png" | awk '{print ($3*256+$4) "x" ($7*256+$8)}')"
  [ "$tamanho" = "${t}x$t" ] || falha "ícone ${t}x$t tem $tamanho"
done
for f in $(cd "$RAIZ" && find . -type f -o -type l | sort); do
  case "$f" in
    ./usr/bin/* | ./usr/share/applications/* | ./usr/share/mime/packages/* | \
      ./usr/share/metainfo/* | ./usr/share/icons/hicolor/* | ./usr/share/man/man1/* | \
      ./usr/share/doc/kiru/* | ./usr/lib/python3/dist-packages/kiru/*) ;;
    *) falha "arquivo fora do lugar: $f" ;;
  esac
done

# The desktop entry, the file type and the metainfo.
desktop="$RAIZ/usr/share/applications/kiru.desktop"
desktop-file-validate "$desktop" || falha "desktop-file-validate"
grep -qx 'Exec=kiru %f' "$desktop" || falha "Exec não é 'kiru %f'"
grep -qx 'Icon=kiru' "$desktop" || falha "Icon não é kiru"
grep -qx 'MimeType=application/x-kiru-project;' "$desktop" || falha "MimeType"
appstreamcli validate --no-net "$RAIZ/usr/share/metainfo/$ID.metainfo.xml" || falha "appstreamcli"
mkdir -p "$TMP/mime/packages"
cp "$RAIZ/usr/share/mime/packages/kiru.xml" "$TMP/mime/packages/"
saida="$(update-mime-database "$TMP/mime" 2>&1)" || falha "update-mime-database: $saida"
grep -q '^50:application/x-kiru-project:\*\.prj$' "$TMP/mime/globs2" ||
  falha "o tipo não reconhece *.prj: $(cat "$TMP/mime/globs2" 2>/dev/null)"

# Man pages: no warning from man's formatter, and every option the program's --help names.
for m in kiru kiru-sim; do
  pagina="$RAIZ/usr/share/man/man1/$m.1.gz"
  avisos="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
            "$pagina" 2>&1 >/dev/null)"
  [ -z "$avisos" ] || falha "man $m: $avisos"
  texto="$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$pagina" 2>/dev/null | sed 's/‐/-/g')"
  for opcao in $("$BUILD/$m" --help | grep -oE '(^|[][ (,])--?[a-zA-Z][a-zA-Z-]*' |
                 sed -E 's/^[][ (,]*//' | sort -u); do
    grep -qe "$opcao" <<<"$texto" || falha "man $m não fala de $opcao"
  done
done

# The programs, from the scratch root.
export LD_LIBRARY_PATH="$RAIZ/usr/lib/x86_64-linux-gnu:$RAIZ/usr/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
saida="$("$RAIZ/usr/bin/kiru-sim" --version)" || falha "kiru-sim --version saiu com $?"
[ "$saida" = "kiru-sim $VERSAO" ] || falha "kiru-sim --version escreveu '$saida'"
saida="$("$RAIZ/usr/bin/kiru" --version)" || falha "kiru --version saiu com $?"
[ "$saida" = "kiru $VERSAO" ] || falha "kiru --version escreveu '$saida'"
"$RAIZ/usr/bin/kiru-sim" "$RAIZ_FONTES/tests/data/sim/y_2x.PRJ" -o "$TMP/y_2x.dat" ||
  falha "kiru-sim não simulou y_2x.PRJ"
cmp -s "$TMP/y_2x.dat" <("$BUILD/kiru-sim" "$RAIZ_FONTES/tests/data/sim/y_2x.PRJ") ||
  falha "o kiru-sim do pacote dá outros resultados"

# The Python package from that root, on Debian's interpreter.
if [ -x /usr/bin/python3 ]; then
  saida="$(PYTHONPATH="$RAIZ/usr/lib/python3/dist-packages" /usr/bin/python3 -c \
    'import kiru; print(kiru.calc("X*2+1", X=3))')" || falha "o pacote Python não importa"
  [ "$saida" = "7" ] || falha "kiru.calc do pacote escreveu '$saida'"
fi

# The window program starts from that root with a project and keeps running (stopped here).
set +e
HOME="$TMP/casa" QT_QPA_PLATFORM=offscreen timeout 2 "$RAIZ/usr/bin/kiru" \
  "$RAIZ_FONTES/tests/data/sim/y_2x.PRJ" >"$TMP/kiru.log" 2>&1
estado=$?
set -e
[ "$estado" -eq 124 ] || falha "kiru do pacote terminou com $estado: $(cat "$TMP/kiru.log")"

# Lintian: no error. Its warnings are listed for the reader.
if command -v lintian >/dev/null; then
  lintian --fail-on error "$DEB" >"$TMP/lintian.log" 2>&1 || falha "lintian encontrou erros"
  grep -v 'running with root privileges' "$TMP/lintian.log" || true
fi

if [ "$falhas" -ne 0 ]; then
  echo "$falhas falha(s) no pacote" >&2
  exit 1
fi
echo "pacote verificado: $(du -h "$DEB" | cut -f1), $(cd "$RAIZ" && find . -type f | wc -l) arquivos"
