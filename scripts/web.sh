#!/usr/bin/env bash
# Builds the browser version of the game into build/web/site (static files any web server can
# host) and, with --serve, serves it on http://localhost:8080 (--port N for another port).
# The libraries it links are built once from Debian's sources (scripts/web-deps.sh) and kept.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=0 port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1 ;;
    --port) port="$2"; shift ;;
    -h|--help) sed -n '2,4p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web: unknown option '$1' (try --help)" >&2; exit 2 ;;
  esac
  shift
done
scripts/setup.sh web
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}" EMCC_SKIP_SANITY_CHECK=1
scripts/web-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DSIGIL_WERROR=ON \
  "-DCMAKE_CXX_FLAGS=-fexceptions" >build/web-configure.log 2>&1 || { cat build/web-configure.log; exit 1; }
cmake --build build/web -j "$jobs" --target sigilcast

site=build/web/site
total=0
for f in index.html sigilcast.js sigilcast.wasm sigilcast.data; do
  total=$(( total + $(gzip -9 -c "$site/$f" | wc -c) ))
done
echo "web: $site is $(du -sk "$site" | cut -f1) KB, $(( total / 1024 )) KB gzip-compressed"
if [ "$serve" = 1 ]; then
  echo "web: serving http://localhost:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi
