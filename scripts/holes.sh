#!/bin/sh
# The holes of the last attack, each run against the built game with its time and peak memory:
# content bombs (a long silent MP3, every picture 4096 x 4096, headers that claim 4096 x 4096),
# output targets that are not regular files, a FIFO log with no reader, and long script lines.
# Each should end or be refused within 2 s and under 400 MB. Prints one line a case.
#   sh scripts/holes.sh [BUILD]     (default build; needs lame and python3)
set -u
cd "$(dirname "$0")/.."
build=${1:-build}
game="$(pwd)/$build/quorvel"
assets="$(pwd)/$build/assets"
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-holes.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

shadow() {  # a copy of the assets made of links
    rm -rf "$1"; mkdir -p "$1"
    (cd "$assets" && find . -type d) | while read -r d; do mkdir -p "$1/$d"; done
    (cd "$assets" && find . -type f) | while read -r f; do ln -s "$assets/$f" "$1/$f"; done
}
measure() {  # NAME, then the command line (after the game)
    name=$1; shift
    /usr/bin/time -f "%e %M" -o time.txt "$game" "$@" >out.txt 2>err.txt
    status=$?
    set -- $(tail -1 time.txt)
    printf '%-44s exit %s  %5s s  %4d MB\n' "$name" "$status" "$1" $(( $2 / 1024 ))
}

python3 - <<'PY'
import struct, zlib
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
ihdr = struct.pack('>IIBBBBB', 4096, 4096, 8, 6, 0, 0, 0)
raw = b''.join(b'\0' + b'\x80\x40\x20\xff' * 4096 for _ in range(4096))
sig = b'\x89PNG\r\n\x1a\n'
open('big.png', 'wb').write(sig + chunk(b'IHDR', ihdr) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))
open('claim.png', 'wb').write(sig + chunk(b'IHDR', ihdr) + chunk(b'IDAT', zlib.compress(b'\0' * 64)) + chunk(b'IEND', b''))
PY
head -c 64000000 /dev/zero | lame --quiet -r -s 8 --bitwidth 16 -m m --signed --little-endian -b 8 - bomb.mp3 2>/dev/null

shadow mp3; rm mp3/click.mp3; cp bomb.mp3 mp3/click.mp3
measure "a 4000 s silent MP3 as click.mp3" --headless --assets mp3 --log log.txt --monkey 200 --seed 3
shadow big; find big -name '*.png' | while read -r f; do rm "$f"; ln -s "$work/big.png" "$f"; done
for scene in HelloWorld Dressup_playarea Makeup_screen_playarea; do
    measure "every picture 4096 x 4096, from $scene" --headless --assets big --log log.txt --monkey 200 \
        --seed 3 --start "$scene"
done
shadow claim; for f in makeup_Character.png makeup_I-Pad-Size.png; do rm "claim/$f"; cp claim.png "claim/$f"; done
measure "makeup pictures claiming 4096 x 4096" --headless --assets claim --log log.txt --monkey 200 --seed 3 \
    --start Makeup_screen_playarea

mkfifo fifo; mkdir folder; ln -s victim link; echo "someone else's" > victim
for target in fifo folder link; do
    printf 'wait 0.1\nscreenshot %s\n' "$target" > run.script
    measure "screenshot at a $target" --headless --assets "$assets" --log log.txt --script run.script
done
printf 'wait 0.1\n' > run.script
measure "--log at a FIFO with no reader" --headless --assets "$assets" --log fifo --script run.script
printf 'drag 0 0 1 1 1666666\n' > run.script
measure "drag 0 0 1 1 1666666" --headless --assets "$assets" --log log.txt --script run.script
for line in "drag 100 100 600 600 800000" "frames 100000000"; do
    printf '%s\n' "$line" > run.script
    ( sleep 1; target_pid=$(cat pid 2>/dev/null); [ -n "$target_pid" ] && kill -TERM "$target_pid" ) &
    /usr/bin/time -f "%e %M" -o time.txt sh -c 'echo $$ > pid; exec "$0" "$@"' "$game" --headless \
        --assets "$assets" --log log.txt --script run.script >out.txt 2>err.txt
    status=$?
    wait
    set -- $(tail -1 time.txt)
    printf '%-44s exit %s  %5s s  %4d MB  (SIGTERM at 1 s)\n' "$line" "$status" "$1" $(( $2 / 1024 ))
    rm -f pid
done
echo "victim: $(cat victim)"
