#!/bin/sh
# build/item-sheet.png: every dress-up and makeup category's ten tiles as the side panel draws
# them, both pages of each, cut from screenshots of the game played headless.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
game=$top/build/quorvel
assets=$top/build/assets
work=$top/build/item-sheet
mkdir -p "$work"

# shots SCENE NAME PAGE_NEXT_X PAGE_NEXT_Y TAPS...: opens a category by the taps (x y pairs, a
# short wait after each), then screenshots both pages of its side panel.
shots() {
    scene=$1 name=$2 nx=$3 ny=$4
    shift 4
    {
        echo "wait 0.6"
        while [ $# -ge 2 ]; do
            echo "tap $1 $2"
            echo "wait 0.3"
            shift 2
        done
        echo "wait 1.0"
        echo "screenshot $work/$name-1.png"
        echo "tap $nx $ny"
        echo "wait 1.1"
        echo "screenshot $work/$name-2.png"
        echo "quit"
    } > "$work/$name.script"
    "$game" --headless --assets "$assets" --save-dir "$work/save" --seed 7 --start "$scene" \
        --script "$work/$name.script" --log "$work/$name.log"
}

# The dress-up: category buttons at x 70 (taps at y >= 512 are tested 44 higher), the side
# panel's next page button at (726.44, 171.56).
d() { shots Dressup_playarea "$@"; }
d dress 726 171 70 776
d hair 726 171 70 516
d earrings 726 171 70 646
d necklace 726 171 70 430
d bracelet 726 171 70 300
d shoes 726 171 70 170
# The makeup: the tool panel's next button (735, 310) turns its pages; the side panel's next page
# button is at (725.44, 370).
m() { shots Makeup_screen_playarea "$@"; }
m lenses 725 375 150 190
m lashes 725 375 370 230
m shadow 725 375 650 200
m hair-makeup 725 375 735 310 150 200
m lips 725 375 735 310 380 230
m blusher 725 375 735 310 650 200
m earrings-makeup 725 375 735 310 735 310 150 200
m necklace-makeup 725 375 735 310 735 310 620 200
m bindi 725 375 735 310 735 310 735 310 150 200
m nose-ring 725 375 735 310 735 310 735 310 620 200

set --
for c in dress hair earrings necklace bracelet shoes lenses lashes shadow hair-makeup lips blusher \
    earrings-makeup necklace-makeup bindi nose-ring; do
    set -- "$@" "$c 1-5" "$work/$c-1.png" 610 40 158 900 "$c 6-10" "$work/$c-2.png" 610 40 158 900
done
"$top/build/content/quorvel_content" shot-sheet "$top/build/item-sheet.png" \
    "Every category's ten tiles in the side panel (dress-up, then makeup)" 8 900 "$@"
echo "Item sheet: $top/build/item-sheet.png"
