#!/usr/bin/env bash
# Draws the browser build's home-screen icons with the game's own renderer: the icon scene
# (app/web/icon/scenes/Icon.json, the game's road and sky, a boulder in the square that casts it)
# rendered at each size into app/web/shell/icons/. Needs the dev build and a display or xvfb-run.
# The icons are kept in the repository; run this again after changing the scene or the renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
runner=build/dev/app/sigilcast
[ -x "$runner" ] || { echo "web-icons: $runner is missing: cmake --preset dev && cmake --build --preset dev" >&2; exit 1; }
run=()
[ -n "${DISPLAY:-}" ] || run=(xvfb-run -a)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p app/web/shell/icons
for size in 192 512; do
  "${run[@]}" "$runner" --assets app/web/icon --scene Icon --size "${size}x${size}" --frames 10 \
    --data-dir "$scratch" --screenshot "app/web/shell/icons/icon-$size.png" >/dev/null 2>"$scratch/log" ||
    { cat "$scratch/log" >&2; exit 1; }
  # The screenshot writer favours speed; the same rows packed at zlib's best are half the size.
  python3 - "app/web/shell/icons/icon-$size.png" <<'PY'
import struct, sys, zlib
name = sys.argv[1]
data = open(name, 'rb').read()
chunks, at = [], 8
while at < len(data):
    length, = struct.unpack('>I', data[at:at + 4])
    chunks.append((data[at + 4:at + 8], data[at + 8:at + 8 + length]))
    at += 12 + length
rows = zlib.decompress(b''.join(body for kind, body in chunks if kind == b'IDAT'))
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
out = data[:8] + chunk(b'IHDR', chunks[0][1]) + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b'')
open(name, 'wb').write(out)
PY
  echo "web-icons: app/web/shell/icons/icon-$size.png ($(( $(wc -c <"app/web/shell/icons/icon-$size.png") / 1024 )) KB)"
done
