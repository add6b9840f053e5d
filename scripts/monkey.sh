#!/bin/sh
# The monkey from every scene: EVENTS (default 20000) seeded random events with the game in
# BUILD (default build), one run per scene class, each with its own seed (1 to 7) so the runs
# take different roads. The runs are independent, so as many go side by side as there are cores
# (JOBS, default nproc). Fails if any run fails; prints each report in scene order.
set -u
cd "$(dirname "$0")/.."
build=${1:-build}
events=${2:-20000}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
out="$build/monkey"
mkdir -p "$out"
scenes="HelloWorld Description_screen level_screen spa_screen_playarea Makeup_screen_playarea
    Dressup_playarea photo_view_playarea"

# One run: its exit status goes to SCENE.status.
run() {
    "./$build/quorvel" --monkey "$events" --seed "$2" --start "$1" --assets "$build/assets" \
        --save-dir "$out/save-$1" --log "$out/$1.log" >"$out/$1.txt" 2>"$out/$1.err"
    echo $? >"$out/$1.status"
}

seed=0
running=0
for scene in $scenes; do
    seed=$((seed + 1))
    rm -f "$out/$scene.status"
    run "$scene" "$seed" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait
        running=0
    fi
done
wait

status=0
seed=0
for scene in $scenes; do
    seed=$((seed + 1))
    code=$(cat "$out/$scene.status" 2>/dev/null || echo "none")
    if [ "$code" = 0 ]; then
        echo "monkey from $scene (seed $seed): passed"
    else
        echo "monkey from $scene (seed $seed): FAILED (exit $code), see $out/$scene.txt, .log and .err"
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
