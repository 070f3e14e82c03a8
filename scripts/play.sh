#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target sigilcast
exec build/release/app/sigilcast "$@"
