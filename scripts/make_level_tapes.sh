#!/usr/bin/env bash
# scripts/make_level_tapes.sh [SKEIN] — makes every level's winning and losing tape with the bot
# (tests/levels/levelN.win.tape and levelN.lose.tape); the first line of a tape says how it ends,
# which the level tests check. SKEIN defaults to an optimised build's executable.
set -euo pipefail
cd "$(dirname "$0")/.."
skein=${1:-build/release/app/skein}
[ -x "$skein" ] || { echo "make_level_tapes: no $skein (scripts/build.sh release makes it)" >&2; exit 2; }
levels=$(python3 -c 'import json; print(json.load(open("assets/build.json")).get("levels", 0))')
for n in $(seq 1 "$levels"); do
  "$skein" bot --scene "$n" --out "tests/levels/level$n.win.tape" &
  "$skein" bot --scene "$n" --lose --out "tests/levels/level$n.lose.tape" &
done
wait
head -qn1 tests/levels/level*.tape
