#!/bin/sh
# The soak: a million seeded random events in one run of the game in BUILD (default
# build-asan, so that any memory fault stops it), starting on the description screen so every
# scene is reached. The monkey prints its peak memory every 100,000 events; the soak fails on a
# crash, a sanitizer report, a failed monkey, or when the peak of the last 100,000 events, less
# the pictures the texture cache holds, is more than 10 % above that of the 100,000 after the
# first window in which every scene had been visited. That first window is the warm-up: the
# texture pages of the graphics driver fill and then hold (a heap profile of a release run shows
# the heap growing for about 160,000 events and flat after), so a leak shows as growth after it.
set -u
cd "$(dirname "$0")/.."
build=${1:-build-asan}
events=${2:-1000000}
out="$build/soak"
rm -rf "$out"
mkdir -p "$out"
echo "soak: $events events with $build/quorvel (report in $out/report.txt)"
# A small ASan quarantine (it still catches use after free), and free pages handed back to the
# system every 100 ms rather than every 5 s, so that the allocator's own memory settles quickly
# and the figures show the game's (with the default, the same run's figures moved by 20 MB).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}:quarantine_size_mb=32:malloc_context_size=8:allocator_release_to_os_interval_ms=100"
"./$build/quorvel" --monkey "$events" --seed 1 --start Description_screen --assets "$build/assets" \
    --save-dir "$out/save" --log "$out/game.log" 2>"$out/err.txt" | tee "$out/report.txt"
status=$?
if grep -q "Sanitizer\|runtime error" "$out/err.txt"; then
    echo "soak: FAILED: a sanitizer report (see $out/err.txt)"
    grep -m 5 "Sanitizer\|runtime error" "$out/err.txt"
    exit 1
fi
if [ "$status" != 0 ]; then
    echo "soak: FAILED: the game ended with $status"
    exit 1
fi
# "monkey: N events, peak memory X MB since the last line, S scenes visited, P pictures loaded
# (Y MB of pixels)". The texture cache keeps every picture once shown (by design, bounded by the
# artwork), so it fills for a long while; what must stay flat is the memory besides it.
awk '
    /^monkey: [0-9]+ events, peak memory/ {
        n++; mb[n] = $6; scenes[n] = $12; pixels[n] = substr($18, 2) + 0
    }
    END {
        if (n < 2) { print "soak: FAILED: fewer than two memory lines"; exit 1 }
        first = 0
        for (i = 1; i <= n; i++) if (scenes[i] == scenes[n]) { first = i; break }
        first++  # the window after the warm-up
        if (first >= n) { print "soak: FAILED: no window after the warm-up to compare with the last"; exit 1 }
        raw = (mb[n] - mb[first]) / mb[first] * 100
        a = mb[first] - pixels[first]; b = mb[n] - pixels[n]
        growth = (b - a) / a * 100
        printf "soak: peak memory %.1f MB in the 100,000 events after the warm-up (line %d), %.1f MB in the last: %+.1f %%\n", mb[first], first, mb[n], raw
        printf "soak: the pictures held grew from %.1f to %.1f MB; the memory besides them from %.1f to %.1f MB: %+.1f %%\n", pixels[first], pixels[n], a, b, growth
        if (growth > 10) { print "soak: FAILED: the memory besides the pictures grew more than 10 %"; exit 1 }
        print "soak: passed"
    }' "$out/report.txt"
