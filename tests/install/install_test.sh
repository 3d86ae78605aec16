#!/bin/bash
# Installs the build into a scratch root as a package manager would, checks the desktop files
# with the freedesktop validators, and starts the installed programs. Then makes the Debian
# package and checks its control data and contents.
#   tests/install/install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

root="$scratch/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
share="$root/usr/share"

desktop-file-validate "$share/applications/org.lexivant.Lexivant.desktop"
appstreamcli validate --no-net "$share/metainfo/org.lexivant.Lexivant.metainfo.xml" >/dev/null
for size in 16 22 24 32 48 64 128 256; do
  icon="$share/icons/hicolor/${size}x${size}/apps/org.lexivant.Lexivant.png"
  [ -f "$icon" ] || fail "no ${size}px icon"
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "icon $icon is not ${size}x${size}"
done
[ -f "$share/icons/hicolor/scalable/apps/org.lexivant.Lexivant.svg" ] || fail "no scalable icon"
for page in lexivant lexi000 lexi001; do
  gz="$share/man/man1/$page.1.gz"
  [ -f "$gz" ] || fail "no manual page $page"
  warnings=$(MANWIDTH=80 man --warnings -l "$gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "manual page $page: $warnings"
  MANWIDTH=80 man -l "$gz" 2>/dev/null | grep -q -- "--headless" || fail "$page lists no options"
done
[ -f "$share/lexivant/demo/DEMO.LST" ] || fail "no demo word list"

# The installed tutor on its own refuses to run without a launch block, as it must.
status=0
"$root/usr/bin/lexi000" --headless --screen-text "$scratch/alone.txt" >/dev/null 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "lexi000 alone exited $status"
grep -q "Cannot Be Run Stand Alone!" "$scratch/alone.txt" || fail "lexi000 alone: no refusal"

# The installed menu on a fresh data folder comes up at the learner picker.
if [ -x "$root/usr/bin/lexivant" ]; then
  status=0
  env -u DISPLAY HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
    "$root/usr/bin/lexivant" --headless --keys 'UNTIL "Who is practising" SNAP F10 Y' \
    --screen-text "$scratch/menu.txt" >/dev/null 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "lexivant exited $status"
  grep -q "Who is practising" "$scratch/menu.txt" || fail "lexivant: no learner picker"
  [ -d "$scratch/data/lexivant" ] || fail "lexivant made no data folder"
fi

# The Debian package: dependencies computed from the binaries, the same files inside.
(cd "$build" && cpack -G DEB -B "$scratch/deb" >/dev/null)
deb=$(ls "$scratch"/deb/lexivant_*.deb)
control=$(dpkg-deb -f "$deb")
echo "$control" | grep -q '^Package: lexivant$' || fail "package name"
echo "$control" | grep -q '^Section: education$' || fail "package section"
echo "$control" | grep -E '^Depends:.*libsdl2-2\.0-0.*' >/dev/null || fail "no computed SDL dependency"
echo "$control" | grep -E '^Depends:.*libc6 \(>=' >/dev/null || fail "no computed libc dependency"
echo "$control" | grep -E '^Depends:.*libflite1' >/dev/null || fail "no computed Flite dependency"
echo "$control" | grep -E '^Depends:.*libpangocairo' >/dev/null || fail "no computed Pango dependency"
dpkg-deb -x "$deb" "$scratch/unpacked"
for f in usr/bin/lexi000 usr/bin/lexi001 usr/lib/lexivant/lexi-sdl.so usr/lib/lexivant/lexi-flite.so \
         usr/lib/lexivant/lexi-pdf.so usr/share/applications/org.lexivant.Lexivant.desktop \
         usr/share/man/man1/lexivant.1.gz usr/share/lexivant/demo/DEMO.LST; do
  [ -e "$scratch/unpacked/$f" ] || fail "package lacks $f"
done
echo "install and package checks passed"
