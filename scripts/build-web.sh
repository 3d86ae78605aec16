#!/bin/bash
# Builds the browser edition into OUT_DIR, a static site: index.html, lexivant.js and .wasm,
# the page's script, icons, a web app manifest and a service worker that keeps the site for
# offline use. Needs Debian's emscripten (scripts/install-deps.sh). Serve OUT_DIR with any static
# web server, for example `python3 -m http.server` inside it.
#
# LEXI_WEB_BUILD_DIR: where the build goes (build-web); LEXI_WEB_JOBS: parallel jobs (4).
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: scripts/build-web.sh OUT_DIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
out=$1
build=${LEXI_WEB_BUILD_DIR:-$root/build-web}
mkdir -p "$build" "$out"
build=$(cd "$build" && pwd)
out=$(cd "$out" && pwd)
site=$root/platform/backends/web/site

# Debian's emscripten keeps its system libraries in a folder that is not writable: they are built
# once into a cache of our own. Its optimiser finds Debian's acorn through NODE_PATH.
export EM_CACHE=${EM_CACHE:-$build/emcache}
export EM_FROZEN_CACHE=
export NODE_PATH=/usr/share/nodejs

# The character generator tables come from a tool that runs here, not in the browser.
fonts=/usr/share/consolefonts
fontgen=$build/fontgen/lexi_fontgen
font_data=$build/fontgen/font_data.cpp
mkdir -p "$build/fontgen"
if [ ! -x "$fontgen" ] || [ "$root/tools/fontgen.cpp" -nt "$fontgen" ]; then
  g++ -std=c++20 -O2 -I"$root" "$root/tools/fontgen.cpp" "$root/platform/cp437.cpp" -lz \
      -o "$fontgen"
fi
if [ ! -s "$font_data" ] || [ "$fontgen" -nt "$font_data" ]; then
  "$fontgen" "$fonts" "$font_data"
fi

emcmake cmake -S "$root" -B "$build/cmake" -DCMAKE_BUILD_TYPE=Release \
  -DLEXI_FONT_DATA_CPP="$font_data" >/dev/null
cmake --build "$build/cmake" -j"${LEXI_WEB_JOBS:-4}" --target lexi

cp "$build/cmake/lexivant.js" "$build/cmake/lexivant.wasm" "$out/"
cp "$site/index.html" "$site/page.js" "$site/page.css" "$site/manifest.webmanifest" "$out/"
mkdir -p "$out/icons"
cp "$root"/data/icons/lexivant-*.png "$root/data/icons/lexivant.svg" "$out/icons/"
# The service worker's cache is named after what it holds, so that a new build replaces it.
version=$(cat "$out"/lexivant.js "$out"/lexivant.wasm "$out"/page.js "$out"/index.html \
          "$out"/page.css | sha256sum | cut -c1-16)
sed "s/@VERSION@/$version/" "$site/service-worker.js" >"$out/service-worker.js"
echo "The browser edition is in $out (serve it, e.g. cd $out && python3 -m http.server)"
