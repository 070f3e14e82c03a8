#!/usr/bin/env bash
# Builds the C and C++ libraries the browser build links (SDL2, Bullet, pugixml) for WebAssembly
# from Debian's source packages, into build/web-deps/prefix. The result is kept: a second call
# with the same package versions and flags does nothing.
#
# The sources come through apt-get with a private source list and state folder, so the system's
# apt configuration is untouched and apt checks the archive's signature and every file's hash.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD/build/web-deps"
prefix="$root/prefix"
jobs=$(nproc 2>/dev/null || echo 2)
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}" EMCC_SKIP_SANITY_CHECK=1

flags="-O2 -fwasm-exceptions"
mkdir -p "$root/apt/lists/partial" "$root/apt/cache/archives/partial" "$root/src"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
  >"$root/apt/sources.list"
apt=(-o "Dir::Etc::SourceList=$root/apt/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
     -o "Dir::State::Lists=$root/apt/lists" -o "Dir::Cache=$root/apt/cache" -o "Debug::NoLocking=1"
     -o "APT::Sandbox::User=$(id -un)")

# Versions first: they decide whether the kept build still holds.
if ! ls "$root/apt/lists/"*Sources* >/dev/null 2>&1; then
  apt-get "${apt[@]}" -qq update
fi
version() { apt-cache "${apt[@]}" showsrc "$1" | awk '/^Version:/ { print $2; exit }'; }
want="script=$(sha256sum "$0" | cut -c1-12) sdl2=$(version libsdl2) bullet=$(version bullet) pugixml=$(version pugixml) emcc=$(emcc -dumpversion) flags=$flags"
if [ -f "$prefix/.built" ] && [ "$(cat "$prefix/.built")" = "$want" ]; then
  exit 0
fi
echo "web-deps: building $want"
started=$(date +%s)

rm -rf "$root/src" "$root/build" "$prefix"
mkdir -p "$root/src" "$root/build" "$prefix"
(cd "$root/src" && apt-get "${apt[@]}" -qq source libsdl2 bullet pugixml >/dev/null)
src() { find "$root/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -n 1; }

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$prefix"
        "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" -DBUILD_SHARED_LIBS=OFF)

# SDL2: video, events, audio and timers are what the game uses; the rest stays out (vibration
# goes through the browser's own call), and so do SDL's software blitters, RLE and YUV code
# (SDL_LEAN_AND_MEAN): the game draws only through GL, and they cost 20 KB of the download.
# The stand-in video and audio drivers (dummy, offscreen, disk) are only ever picked by name,
# which the page never does; without them their surface and bitmap code leaves too. -O3 buys
# SDL nothing in the browser, where it only pumps events and hands sound to the page, so it is
# built for size.
# Its configure checks are answered from a file where we have one for these versions of SDL and
# Emscripten.
sdl_src=$(src libsdl2)
sdl_version=$(basename "$sdl_src" | sed -E 's/^libsdl2-([0-9.]+).*/\1/')
checks="$PWD/scripts/web-deps.d/sdl2-$sdl_version-emscripten-$(emcc -dumpversion)-checks.cmake"
preload=()
[ -f "$checks" ] && preload=(-C "$checks")
emcmake cmake "${preload[@]}" -S "$sdl_src" -B "$root/build/sdl2" "${common[@]}" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_RENDER=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF \
  -DSDL_HIDAPI=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_LOADSO=OFF \
  -DSDL_FILESYSTEM=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DISKAUDIO=OFF \
  "-DCMAKE_C_FLAGS=$flags -DSDL_LEAN_AND_MEAN=1" "-DCMAKE_C_FLAGS_RELEASE=-Os -DNDEBUG" \
  >"$root/build/sdl2.log" 2>&1 ||
  { tail -n 30 "$root/build/sdl2.log"; exit 1; }
cmake --build "$root/build/sdl2" -j "$jobs" >>"$root/build/sdl2.log" 2>&1 || { tail -n 30 "$root/build/sdl2.log"; exit 1; }
cmake --install "$root/build/sdl2" >>"$root/build/sdl2.log" 2>&1

# Bullet: the three libraries the game's physics needs, no demos or extras, built for size: 27 KB
# less to download (brotli), and side by side with -O3 neither a level's frame nor the start on
# a slow phone got slower.
emcmake cmake -S "$(src bullet)" -B "$root/build/bullet" "${common[@]}" \
  "-DCMAKE_C_FLAGS_RELEASE=-Os -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=-Os -DNDEBUG" \
  -DBUILD_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET3=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
  >"$root/build/bullet.log" 2>&1 || { tail -n 30 "$root/build/bullet.log"; exit 1; }
cmake --build "$root/build/bullet" -j "$jobs" --target BulletDynamics BulletCollision LinearMath \
  >>"$root/build/bullet.log" 2>&1 || { tail -n 30 "$root/build/bullet.log"; exit 1; }
mkdir -p "$prefix/lib" "$prefix/include/bullet"
cp "$root/build/bullet/src/BulletDynamics/libBulletDynamics.a" "$root/build/bullet/src/BulletCollision/libBulletCollision.a" \
  "$root/build/bullet/src/LinearMath/libLinearMath.a" "$prefix/lib/"
(cd "$(src bullet)/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)

# pugixml
emcmake cmake -S "$(src pugixml)" -B "$root/build/pugixml" "${common[@]}" -DPUGIXML_BUILD_TESTS=OFF \
  >"$root/build/pugixml.log" 2>&1 || { tail -n 30 "$root/build/pugixml.log"; exit 1; }
cmake --build "$root/build/pugixml" -j "$jobs" >>"$root/build/pugixml.log" 2>&1 || { tail -n 30 "$root/build/pugixml.log"; exit 1; }
cmake --install "$root/build/pugixml" >>"$root/build/pugixml.log" 2>&1

# Header-only libraries come from the system's packages, but only their own folders: the system
# include folder as a whole holds glibc's headers, which must not mix with Emscripten's libc.
mkdir -p "$prefix/include"
for d in /usr/include/nlohmann /usr/include/glm /usr/include/stb; do
  cp -r "$d" "$prefix/include/"
done

echo "$want" >"$prefix/.built"
echo "web-deps: built in $(( $(date +%s) - started )) s"
