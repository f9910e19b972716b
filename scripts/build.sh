#!/usr/bin/env bash
# scripts/build.sh [release|test|bench] — configures and builds one build tree.
#   release: optimised, build/release      test: ASan+UBSan with tests, build/test (a unity build)
#   bench:   optimised with benchmarks, build/bench
# The test build keeps line tables only (-g1: a sanitizer's report names each frame's file and
# line) and unites 24 sources a unit: a fifth less compile time than full debug information in
# units of 8, which a 2-core machine feels most.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

kind=${1:-release}
case "$kind" in
  release) dir=build/release; flags=(-DCMAKE_BUILD_TYPE=Release -DSKEIN_TESTS=OFF) ;;
  test)    dir=build/test;    flags=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DSKEIN_SANITIZE=ON
                                  -DSKEIN_SHARED_LIBS=ON -DSKEIN_TESTS=ON -DCMAKE_UNITY_BUILD=ON
                                  -DCMAKE_UNITY_BUILD_BATCH_SIZE=24) ;;
  bench)   dir=build/bench;   flags=(-DCMAKE_BUILD_TYPE=Release -DSKEIN_TESTS=OFF -DSKEIN_BENCH=ON) ;;
  *) echo "usage: scripts/build.sh [release|test|bench]" >&2; exit 2 ;;
esac

if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
fi
cmake --build "$dir"
