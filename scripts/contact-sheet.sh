#!/bin/sh
# build/contact-sheet.png: every scene as it first settles, the exit question and the share
# popup, then the dressed girl in five outfits, from screenshots of the game played headless.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
game=$top/build/quorvel
assets=$top/build/assets
work=$top/build/contact-sheet
mkdir -p "$work"

run() {  # run NAME CLASS: plays $work/NAME.script from scene CLASS
    "$game" --headless --assets "$assets" --save-dir "$work/save" --seed 7 --start "$2" \
        --script "$work/$1.script" --log "$work/$1.log"
}

# Each scene once its opening slides have settled.
for scene in HelloWorld Description_screen level_screen spa_screen_playarea Makeup_screen_playarea \
    Dressup_playarea photo_view_playarea; do
    printf 'wait 1.5\nscreenshot %s\nquit\n' "$work/$scene.png" > "$work/$scene.script"
    run "$scene" "$scene"
done
# The exit question: the back key on the main menu once it listens (1 s after the build).
printf 'wait 1.2\nkey back\nwait 0.8\nscreenshot %s\nquit\n' "$work/exit.png" > "$work/exit.script"
run exit HelloWorld
# The share popup: the camera (85, 750) in the photo view; the popup pops in 0.6 s.
printf 'wait 0.6\ntap 85 750\nwait 1.2\nscreenshot %s\nquit\n' "$work/popup.png" > "$work/popup.script"
run popup photo_view_playarea

# A dress-up item's tile, drawn where a tap on it lands: the slot's y, the tile's offset below the
# icon's centre (its file's tile_y at scale 0.6) and the layer's 0.88 squash about y 512.
tile_y() { awk -v y="$1" -v t="$2" 'BEGIN { printf "%.0f", 512 + (y + 0.6 * t - 512) * 0.88 }'; }
# pick BUTTON_Y TILE_OFFSET ITEM SLOTS_1_5 SLOTS_6_10: opens a category and chooses ITEM.
pick() {
    button=$1 t=$2 item=$3 page1=$4 page2=$5
    [ "$button" -ge 556 ] && button=$((button - 44))
    echo "tap 70 $button"
    echo "wait 1.1"
    if [ "$item" -le 5 ]; then
        slot=$(echo "$page1" | cut -d, -f"$item")
    else
        echo "tap 726 171"
        echo "wait 0.9"
        slot=$(echo "$page2" | cut -d, -f$((item - 5)))
    fi
    echo "tap 700 $(tile_y "$slot" "$t")"
    echo "wait 1.1"
}
# outfit N DRESS HAIR EARRINGS NECKLACE BRACELET SHOES
outfit() {
    {
        echo "wait 0.6"
        pick 820 -31.5 "$2" 750,620,495,375,255 750,620,495,375,255
        pick 560 -24.5 "$3" 755,650,530,400,280 740,630,540,400,280
        pick 690 -23 "$4" 750,630,515,415,300 750,630,515,415,300
        pick 430 -30.5 "$5" 730,630,530,420,300 730,630,530,420,300
        pick 300 -31 "$6" 730,620,500,370,260 730,620,500,370,260
        pick 170 -33.5 "$7" 745,610,485,365,250 725,610,485,365,260
        echo "wait 1.5"
        echo "screenshot $work/outfit-$1.png"
        echo "quit"
    } > "$work/outfit-$1.script"
    run "outfit-$1" Dressup_playarea
}
outfit 1 1 1 1 1 1 1
outfit 2 2 3 2 3 2 2
outfit 3 3 5 5 4 3 4
outfit 4 7 6 7 7 6 6
outfit 5 10 10 10 10 10 10

"$top/build/content/quorvel_content" shot-sheet "$top/build/contact-sheet.png" \
    "Every scene, the exit question, the share popup and five outfits" 7 512 \
    "Main menu" "$work/HelloWorld.png" 0 0 768 1024 \
    "Description" "$work/Description_screen.png" 0 0 768 1024 \
    "Level selection" "$work/level_screen.png" 0 0 768 1024 \
    "Spa" "$work/spa_screen_playarea.png" 0 0 768 1024 \
    "Makeup" "$work/Makeup_screen_playarea.png" 0 0 768 1024 \
    "Dress-up" "$work/Dressup_playarea.png" 0 0 768 1024 \
    "Photo view" "$work/photo_view_playarea.png" 0 0 768 1024 \
    "Exit question" "$work/exit.png" 0 0 768 1024 \
    "Share popup" "$work/popup.png" 0 0 768 1024 \
    "Outfit 1" "$work/outfit-1.png" 180 0 450 1024 \
    "Outfit 2" "$work/outfit-2.png" 180 0 450 1024 \
    "Outfit 3" "$work/outfit-3.png" 180 0 450 1024 \
    "Outfit 4" "$work/outfit-4.png" 180 0 450 1024 \
    "Outfit 5 (every item 10)" "$work/outfit-5.png" 180 0 450 1024
echo "Contact sheet: $top/build/contact-sheet.png"
