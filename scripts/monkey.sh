#!/bin/sh
# The monkey from every scene: EVENTS (default 20000) seeded random events with the game in
# BUILD (default build), one run per scene class, each with its own seed (1 to 7) so the runs
# take different roads. Fails if any run fails; prints each report.
set -u
cd "$(dirname "$0")/.."
build=${1:-build}
events=${2:-20000}
out="$build/monkey"
mkdir -p "$out"
status=0
seed=0
for scene in HelloWorld Description_screen level_screen spa_screen_playarea Makeup_screen_playarea \
    Dressup_playarea photo_view_playarea; do
    seed=$((seed + 1))
    if "./$build/quorvel" --monkey "$events" --seed "$seed" --start "$scene" --assets "$build/assets" \
        --save-dir "$out/save-$scene" --log "$out/$scene.log" >"$out/$scene.txt" 2>"$out/$scene.err"; then
        echo "monkey from $scene (seed $seed): passed"
    else
        echo "monkey from $scene (seed $seed): FAILED (exit $?), see $out/$scene.txt, .log and .err"
        status=1
    fi
    sed 's/^/  /' "$out/$scene.txt"
    # A sanitizer report is a failure even when the run went on.
    if grep -q "Sanitizer\|runtime error" "$out/$scene.err"; then
        echo "  a sanitizer report:"
        grep -m 5 "Sanitizer\|runtime error" "$out/$scene.err" | sed 's/^/    /'
        status=1
    fi
done
exit $status
