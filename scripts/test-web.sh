#!/bin/bash
# The browser edition's test: builds the site (scripts/build-web.sh), installs puppeteer-core
# into tests/web/node_modules (npm; it drives Debian's chromium and downloads no browser), and
# runs tests/web in chromium against the site and the desktop build in BUILD_DIR (build).
#
# Usage: scripts/test-web.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "${1:-$root/build}" && pwd)
web_build=${LEXI_WEB_BUILD_DIR:-$root/build-web}
site=$web_build/site

start=$(date +%s)
LEXI_WEB_BUILD_DIR=$web_build "$root/scripts/build-web.sh" "$site"
printf 'the browser edition built in %d s; lexivant.wasm is %s bytes, %s gzipped\n' \
  "$(($(date +%s) - start))" "$(stat -c %s "$site/lexivant.wasm")" \
  "$(gzip -9 -c "$site/lexivant.wasm" | wc -c)"

cd "$root/tests/web"
export PUPPETEER_SKIP_DOWNLOAD=1
npm ci --no-audit --no-fund --loglevel=error
LEXI_WEB_SITE=$site LEXI_BUILD_DIR=$build_dir LEXI_CHROMIUM=/usr/bin/chromium \
  node --test --test-concurrency=1 browser.test.mjs
