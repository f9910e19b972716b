#!/usr/bin/env bash
# scripts/web.sh [serve [--host ADDRESS] [--port N] | build | test | bench] — the game in the browser.
#   serve (default): build, then serve build/web/ on 127.0.0.1 (or ADDRESS) and print the URL
#   build:           install the web toolchain, build Debian's Bullet and SQLite sources and
#                    emscripten's system libraries with emcc once (cached in build/web-deps), build
#                    the game (build/web-cmake) and write build/web/ (web/pack.mjs): index.html,
#                    sw.js, manifest.webmanifest and the files named by their content's hash
#                    (skein.HASH.js, .wasm, .data, the page's script and style, the icons)
#   test:            build, then load the page in headless Chromium with a phone's viewport (web/test)
#   bench:           build, then time the same level natively and as WebAssembly under Node
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build/web-deps
out=$root/build/web
jobs=$(nproc)
# The JavaScript tools of Debian's emscripten need Debian's node modules when the node on the
# PATH is another one.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# A deb-src entry for the suite the machine runs, so that apt-get source finds Debian's sources.
ensure_source_entry() {
  if apt-get source --print-uris -qq bullet >/dev/null 2>&1; then return; fi
  local uri suite
  uri=$(grep -hsE '^URIs:' /etc/apt/sources.list.d/*.sources | head -1 | awk '{print $2}')
  [ -n "$uri" ] || uri=$(grep -hsE '^deb ' /etc/apt/sources.list | head -1 | awk '{print $2}')
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  local entry="Types: deb-src
URIs: ${uri:-http://deb.debian.org/debian}
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
  if [ "$(id -u)" -ne 0 ]; then
    echo "web: apt-get source needs a deb-src entry. As root, write this to /etc/apt/sources.list.d/skein-deb-src.sources and run apt-get update:" >&2
    echo "$entry" >&2
    exit 1
  fi
  echo "web: adding a deb-src entry for $suite"
  echo "$entry" >/etc/apt/sources.list.d/skein-deb-src.sources
  apt-get update -qq
}

# Emscripten as Debian configures it, with a cache of our own that it may build into: the system
# libraries for WebAssembly exceptions are not among the ones Debian ships prebuilt.
configure_emscripten() {
  local debian=/usr/share/emscripten/.emscripten
  [ -f "$debian" ] || { echo "web: no $debian (Debian's emscripten configuration)" >&2; exit 1; }
  mkdir -p "$deps/emcache"
  { grep -vE '^(FROZEN_CACHE|CACHE) *=' "$debian"; echo "FROZEN_CACHE = False"; echo "CACHE = '$deps/emcache'"; } \
    >"$deps/emscripten.config"
  export EM_CONFIG=$deps/emscripten.config
}

# SQLite runs at saves only: it is built small rather than fast, one thread, without extensions,
# without WAL (it needs shared memory the browser's file system lacks) and without what the store
# never uses. Other flags than the ones it was built with rebuild it.
sqlite_flags="-Oz -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0 \
-DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_DECLTYPE \
-DSQLITE_OMIT_JSON -DSQLITE_OMIT_UTF16 -DSQLITE_DQS=0 -DSQLITE_MAX_EXPR_DEPTH=0"

# Bullet and SQLite from Debian's source packages, built with emcc once; the header-only
# libraries come from Debian's -dev packages through a folder of links (never all of /usr/include).
build_deps() {
  mkdir -p "$deps/include" "$deps/lib" "$deps/src"
  for dir in nlohmann glm fmt stb CLI; do ln -sfn "/usr/include/$dir" "$deps/include/$dir"; done
  [ "$(cat "$deps/lib/sqlite3.flags" 2>/dev/null)" = "$sqlite_flags" ] || rm -f "$deps/lib/libsqlite3.a"
  if [ -f "$deps/lib/libbullet.a" ] && [ -f "$deps/lib/libsqlite3.a" ]; then return; fi
  local bullet sqlite
  bullet=$(find "$deps/src" -maxdepth 1 -type d -name 'bullet-*' | head -1)
  sqlite=$(find "$deps/src" -maxdepth 1 -type d -name 'sqlite3-*' | head -1)
  if [ -z "$bullet" ] || [ -z "$sqlite" ]; then
    ensure_source_entry
    if ! (cd "$deps/src" && rm -rf bullet* sqlite3* && apt-get source -qq bullet sqlite3 >apt-source.log 2>&1); then
      cat "$deps/src/apt-source.log" >&2
      exit 1
    fi
    bullet=$(find "$deps/src" -maxdepth 1 -type d -name 'bullet-*' | head -1)
    sqlite=$(find "$deps/src" -maxdepth 1 -type d -name 'sqlite3-*' | head -1)
    [ -n "$bullet" ] && [ -n "$sqlite" ] || { echo "web: apt-get source gave no Bullet or SQLite sources" >&2; exit 1; }
  fi
  ln -sfn "$bullet/src" "$deps/include/bullet"

  if [ ! -f "$deps/lib/libbullet.a" ]; then
    echo "web: building Bullet ($(basename "$bullet")) with emcc"
    local objects=()
    for unit in btLinearMathAll btBulletCollisionAll btBulletDynamicsAll; do
      em++ -O2 -w -I"$bullet/src" -c "$bullet/src/$unit.cpp" -o "$deps/src/$unit.o" &
      objects+=("$deps/src/$unit.o")
    done
    wait
    emar rcs "$deps/lib/libbullet.a" "${objects[@]}"
  fi

  echo "web: building SQLite ($(basename "$sqlite")) with emcc"
  if [ ! -f "$sqlite/amalgamation/sqlite3.c" ]; then
    mkdir -p "$sqlite/amalgamation"
    (cd "$sqlite/amalgamation" && ../configure --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c >/dev/null)
  fi
  # shellcheck disable=SC2086 # the flags are words
  emcc -w $sqlite_flags -c "$sqlite/amalgamation/sqlite3.c" -o "$deps/src/sqlite3.o"
  cp "$sqlite/amalgamation/sqlite3.h" "$deps/include/sqlite3.h"
  rm -f "$deps/lib/libsqlite3.a"
  emar rcs "$deps/lib/libsqlite3.a" "$deps/src/sqlite3.o"
  echo "$sqlite_flags" >"$deps/lib/sqlite3.flags"
}

build_game() {
  if [ ! -f build/web-cmake/build.ninja ]; then
    # A unity build: half the compile time; the link optimises across the whole program anyway.
    emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKEIN_TESTS=OFF \
      -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=24 -DSKEIN_WEB_DEPS="$deps" >/dev/null
  fi
  cmake --build build/web-cmake -j"$jobs"
  node web/pack.mjs build/web-cmake/web "$out"
}

npm_install() {
  if [ ! -d web/node_modules/puppeteer-core ]; then
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

build() {
  scripts/setup.sh web
  configure_emscripten
  build_deps
  build_game
}

command=${1:-serve}
[ $# -gt 0 ] && shift
case "$command" in
  build) build ;;
  serve)
    build
    exec node web/serve.mjs "$out" "$@" ;;
  test)
    build
    npm_install
    node --test web/test/ ;;
  bench)
    build
    scripts/build.sh release >/dev/null
    node web/bench/frame-cost.mjs "$root/build/release/app/skein" "$root/build/web-cmake/app/skein.js" "$@" ;;
  *) echo "usage: scripts/web.sh [serve [--host ADDRESS] [--port N] | build | test | bench]" >&2; exit 2 ;;
esac
