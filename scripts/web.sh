#!/usr/bin/env bash
# Builds Dojo Rush for the browser (WebAssembly + WebGL 2) into build-web/, and the same program
# for node (build-web-node/: node build-web-node/dojorush_node.js --headless ... runs like the
# native program, on the machine's files; scripts/replay_check.sh compares the two):
#   scripts/web.sh              install what is missing, build the libraries once, build the game
#   scripts/web.sh serve [PORT] serve build-web/ on 127.0.0.1 (default port 8080)
#   scripts/web.sh serve --lan [PORT]   serve it to the local network, for a phone
# SQLite and SDL2 are built from Debian's own source packages (scripts/fetch_source.sh fetches
# them, and Bullet's, through a private apt configuration: the machine's own is left as it is)
# into a cache keyed by their versions: DOJO_WEB_CACHE, default ~/.cache/dojorush-web. Bullet is
# compiled by the game's own build from its source, as natively. WEB_BUILD_DIR (default
# build-web), WEB_NODE_DIR (default: WEB_BUILD_DIR with -node) and JOBS (default: every core
# this process may run on) may be set; CMAKE_ARGS is passed to the game's configuration (CI asks
# for a unity build there).
set -Eeuo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=$(realpath -m "${WEB_BUILD_DIR:-build-web}")
NODE_OUT=$(realpath -m "${WEB_NODE_DIR:-$OUT-node}")
CACHE=${DOJO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/dojorush-web}
JOBS=${JOBS:-$(nproc)}

say() { echo "web.sh: $*" >&2; }

serve() {
  local bind=127.0.0.1 port=8080
  if [ "${1:-}" = "--lan" ]; then
    bind=0.0.0.0
    shift
  fi
  port=${1:-8080}
  [[ $port =~ ^[0-9]+$ ]] || { say "serve wants a port number, not '$port'"; exit 2; }
  [ -f "$OUT/index.html" ] || { say "no $OUT/index.html: run scripts/web.sh first"; exit 1; }
  if [ "$bind" = 127.0.0.1 ]; then
    say "serving $OUT at http://127.0.0.1:$port/ (Ctrl+C stops)"
  else
    say "serving $OUT to the local network (Ctrl+C stops); on a phone open one of:"
    for address in $(hostname -I 2>/dev/null); do
      [[ $address == *:* ]] || say "  http://$address:$port/"
    done
  fi
  exec python3 -m http.server "$port" --bind "$bind" --directory "$OUT"
}
if [ "${1:-}" = "serve" ]; then
  shift
  serve "$@"
fi
[ $# -eq 0 ] || { say "unknown argument '$1' (scripts/web.sh [serve [PORT]])"; exit 2; }

# --- packages ------------------------------------------------------------------------------
packages=(
  emscripten cmake ninja-build pkg-config python3 dpkg-dev tcl chromium
  nlohmann-json3-dev libcli11-dev libglm-dev libstb-dev fonts-dejavu-core
)
scripts/install_packages.sh "${packages[@]}"
# The browser tests install their driver with npm. A node from elsewhere brings its own npm, and
# Debian's would replace that node, so Debian's is taken only where there is none.
command -v npm >/dev/null || scripts/install_packages.sh npm

# Debian's emscripten runs its tools on the machine's node; a node from elsewhere does not see
# Debian's own node modules (acorn and friends) unless told where they are.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# sed reads all of emcc's lines: a head that stopped at the first would close the pipe on it,
# and emcc fails on a closed pipe (then so does this script, under pipefail).
EMCC_VERSION=$(emcc --version | sed -n -E '1s/.* ([0-9]+\.[0-9]+\.[0-9]+).*/\1/p')

# --- third-party sources: Debian's, through scripts/fetch_source.sh -----------------------------
# One prefix holds everything the game's web build links against or includes, but for Bullet,
# which the game's own build compiles from its source as every build does; its name carries the
# versions of the compiler and the two libraries and of this recipe.
RECIPE=2
SQLITE_V=$(scripts/fetch_source.sh --version sqlite3)
SDL_V=$(scripts/fetch_source.sh --version libsdl2)
PREFIX=$CACHE/prefix-em$EMCC_VERSION-sqlite$SQLITE_V-sdl$SDL_V-r$RECIPE
PREFIX=${PREFIX//[+~:]/_}
BULLET_SOURCE=$(scripts/fetch_source.sh bullet)
fetched=()

build_sqlite() {
  local src work=$CACHE/work/sqlite
  src=$(scripts/fetch_source.sh sqlite3)
  say "building SQLite $SQLITE_V"
  # Debian's source has no amalgamation; its makefile writes one (with tclsh) on the machine.
  rm -rf "$work"
  mkdir -p "$work"
  (cd "$work" && "$src/configure" --disable-tcl --disable-readline >configure.log 2>&1 &&
    make -j"$JOBS" sqlite3.c >make.log 2>&1)
  # One tab owns its store; exclusive locking keeps the journal's index in memory, so WAL works
  # on the browser's file system, which has no shared memory.
  emcc -O2 -c "$work/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0
  mkdir -p "$PREFIX/lib" "$PREFIX/include"
  rm -f "$PREFIX/lib/libsqlite3.a"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/sqlite3.h" "$src/src/sqlite3ext.h" "$PREFIX/include/" 2>/dev/null ||
    cp "$work/sqlite3.h" "$PREFIX/include/"
}

configure_sdl() {
  local src
  src=$(scripts/fetch_source.sh libsdl2)
  say "configuring SDL2 $SDL_V"
  emcmake cmake -S "$src" -B "$CACHE/work/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >"$CACHE/work/sdl2.log" 2>&1
}

build_sdl() {
  say "building SDL2 $SDL_V"
  cmake --build "$CACHE/work/sdl2" -j"$JOBS" >>"$CACHE/work/sdl2.log" 2>&1
  cmake --install "$CACHE/work/sdl2" >>"$CACHE/work/sdl2.log" 2>&1
}

# Header-only libraries come from the machine's Debian packages, copied into the prefix with
# their CMake files so the web build sees none of the machine's other headers.
add_header_libraries() {
  mkdir -p "$PREFIX/include" "$PREFIX/share/cmake" "$PREFIX/lib/pkgconfig"
  cp -r /usr/include/nlohmann /usr/include/CLI /usr/include/glm /usr/include/stb "$PREFIX/include/"
  cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$PREFIX/share/cmake/"
  # WebGL 2 and EGL come with emscripten itself: nothing to link, the headers are its own.
  for pc in glesv2 egl; do
    printf 'Name: %s\nDescription: provided by emscripten\nVersion: 3.0\nLibs:\nCflags:\n' "$pc" \
      >"$PREFIX/lib/pkgconfig/$pc.pc"
  done
}

# timed STEP: runs it and says how long it took.
timed() {
  local begun=$SECONDS
  "$@"
  say "$1: $((SECONDS - begun)) s"
}

if [ ! -f "$PREFIX/.complete" ]; then
  say "building the libraries for the web into $PREFIX (once)"
  rm -rf "$PREFIX" "$CACHE/work"
  mkdir -p "$CACHE/work"
  start=$SECONDS
  # Fetched first, here: the configuration below runs in a shell of its own.
  for pkg in sqlite3 libsdl2; do fetched+=("$(scripts/fetch_source.sh "$pkg")"); done
  # SDL's configuration is some 150 checks, each a compile and a link, one after another on one
  # core (three and a half minutes on two cores, longer than its build): it runs beside the
  # build of SQLite, which keeps the other cores busy.
  timed configure_sdl &
  sdl_configuring=$!
  # Called plainly, so that set -e stops at the first step that fails; the configuration
  # running beside is let finish, so nothing goes on writing into the cache after the script.
  trap 'say "a library failed to build; its log is in $CACHE/work/"; wait' ERR
  timed build_sqlite
  wait "$sdl_configuring"
  timed build_sdl
  add_header_libraries
  trap - ERR
  touch "$PREFIX/.complete"
  # Their build trees are of no more use, nor their sources (a new version is fetched afresh).
  rm -rf "$CACHE/work" "${fetched[@]}"
  say "libraries built in $((SECONDS - start)) s"
fi

# Home-screen icons: the page's drawing at the sizes phones ask for, made with the browser.
make_icons() {
  local size browser
  browser=$(command -v chromium || command -v chromium-browser || true)
  for size in 192 512; do
    [ "$OUT/icon-$size.png" -nt web/icon.svg ] && continue
    if [ -z "$browser" ]; then
      say "no chromium to draw icon-$size.png with"
      continue
    fi
    local sandbox=()
    [ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox)
    local profile
    profile=$(mktemp -d)
    "$browser" --headless --disable-gpu "${sandbox[@]}" --no-first-run --disable-background-networking \
      --disable-component-update --disable-sync --user-data-dir="$profile" \
      --hide-scrollbars --default-background-color=00000000 --window-size="$size,$size" \
      --screenshot="$OUT/icon-$size.png" "file://$ROOT/web/icon.svg" >/dev/null 2>&1 ||
      say "icon-$size.png could not be drawn"
    rm -rf "$profile"
  done
}

# --- the game ---------------------------------------------------------------------------------
say "building the game into $OUT"
export EM_PKG_CONFIG_PATH=$PREFIX/lib/pkgconfig
# For size (-Os): the download is what a phone waits for, and a frame's step stays far within
# its 16 ms (0.5 ms against -O3's 0.3 ms, measured in headless Chromium).
emcmake cmake -S "$ROOT" -B "$OUT-cmake" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DDOJO_BENCH=OFF \
  -DDOJO_WEB_OUTPUT="$OUT" -DDOJO_WEB_NODE_OUTPUT="$NODE_OUT" \
  -DDOJO_BULLET_SOURCE_DIR="$BULLET_SOURCE" -DDOJO_WERROR=ON ${CMAKE_ARGS:-} \
  >"$OUT.configure.log" 2>&1 ||
  { say "configure failed:"; tail -n 30 "$OUT.configure.log" >&2; exit 1; }
rm -f "$OUT.configure.log"
cmake --build "$OUT-cmake" --target dojorush dojorush_node -j"$JOBS"

# The page. The service worker's cache is named after a hash of every file it keeps, so a build
# that changes any of them installs a new worker, which drops the old cache.
cp web/index.html web/page.js web/manifest.webmanifest web/icon.svg "$OUT/"
make_icons
files=(index.html page.js manifest.webmanifest icon.svg icon-192.png icon-512.png
  dojorush.js dojorush.wasm dojorush.data)
hash=$(cd "$OUT" && cat "${files[@]}" | sha256sum | cut -c1-16)
list=$(printf '"./%s", ' "${files[@]}")
sed -e "s|@CACHE_NAME@|dojorush-$hash|" -e "s|@FILES@|\"./\", ${list%, }|" web/sw.js >"$OUT/sw.js"
wasm_bytes=$(stat -c %s "$OUT/dojorush.wasm")
wasm_gzip=$(gzip -9 -c "$OUT/dojorush.wasm" | wc -c)
say "done in $OUT: dojorush.wasm $wasm_bytes bytes ($wasm_gzip gzipped); scripts/web.sh serve"
