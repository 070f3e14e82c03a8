#!/usr/bin/env bash
# Builds the browser version of the game into build/web/site (static files any web server can
# host, each with .br and .gz beside it) and, with --serve, serves it on http://localhost:8080
# (--port N for another port), precompressed files first. The libraries it links are built once
# from Debian's sources (scripts/web-deps.sh) and kept.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=0 port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1 ;;
    --port) port="$2"; shift ;;
    -h|--help) sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web: unknown option '$1' (try --help)" >&2; exit 2 ;;
  esac
  shift
done
scripts/setup.sh web
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}" EMCC_SKIP_SANITY_CHECK=1
scripts/web-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DSIGIL_WERROR=ON \
  "-DCMAKE_CXX_FLAGS=-fwasm-exceptions" >build/web-configure.log 2>&1 || { cat build/web-configure.log; exit 1; }
cmake --build build/web -j "$jobs" --target sigilcast
node scripts/web-site.mjs --linked build/web/linked --site build/web/site
if [ "$serve" = 1 ]; then
  echo "web: serving http://localhost:$port/ (Ctrl-C stops)"
  exec node tests/web/StaticServer.mjs build/web/site "$port"
fi
