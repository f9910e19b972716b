#!/usr/bin/env bash
# scripts/test.sh [CTEST OPTIONS] — sets up, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test; then, when the web toolchain is installed (as
# root it installs it), the browser build's tests (scripts/web.sh test). With options, only ctest
# runs, with them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh test
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1  # GL tests turn leak checks off for themselves
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure -j "$(nproc)" "$@"
[ $# -eq 0 ] || exit 0

if scripts/setup.sh web; then
  scripts/web.sh test
else
  echo "test: the web toolchain is not installed: the browser build's tests did not run"
fi
