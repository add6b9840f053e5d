#!/bin/sh
# build/assets/girl-sheet.png: the girl in every scene side by side, cut from screenshots of each
# scene's start and of one dressed photo, played headless with the built game.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
game=$top/build/quorvel
assets=$top/build/assets
work=$top/build/girl-sheet
mkdir -p "$work"

# The start of a scene: a second for it to settle (the main menu's girl has her eyes open then).
start() {  # start CLASS
    printf 'wait 1.0\nscreenshot %s\nquit\n' "$work/$1.png" > "$work/start.script"
    "$game" --headless --assets "$assets" --save-dir "$work/save" --seed 7 --start "$1" \
        --script "$work/start.script" --log "$work/$1.log"
}
for scene in HelloWorld level_screen spa_screen_playarea Makeup_screen_playarea Dressup_playarea; do
    start "$scene"
done
# One dressed photo: in the dress-up, the dress button (70, 820), dress 2 where its tile is seen
# and the finish button (710, 960); the photo view shows her in that dress and her own things.
cat > "$work/photo.script" <<END
wait 0.6
tap 70 776
wait 1.1
tap 700 590
wait 1.1
tap 710 916
wait 1.0
screenshot $work/photo.png
quit
END
"$game" --headless --assets "$assets" --save-dir "$work/save" --seed 7 --start Dressup_playarea \
    --script "$work/photo.script" --log "$work/photo.log"

# The main menu girl is 400 x 820 at (271, 300): her head starts near y 370 of the screen, and
# her picture fades out above the play button (y 700).
"$top/build/content/quorvel_content" girl-sheet "$assets/girl-sheet.png" \
    "Main menu" "$work/HelloWorld.png" 90 350 360 350 \
    "Level cards" "$work/level_screen.png" 70 160 630 300 \
    "Spa" "$work/spa_screen_playarea.png" 90 40 590 620 \
    "Makeup" "$work/Makeup_screen_playarea.png" 40 30 660 740 \
    "Dress-up" "$work/Dressup_playarea.png" 230 60 330 860 \
    "Photo" "$work/photo.png" 230 60 330 860
echo "Girl sheet: $assets/girl-sheet.png"
