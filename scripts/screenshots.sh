#!/bin/sh
# The README's pictures: the demo tour and each scene's own script, played headless with the
# built game, then the chosen screenshots copied into docs/screenshots/ (commit them after).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
game=$top/build/quorvel
assets=$top/build/assets
out=$top/build/screenshots
docs=$top/docs/screenshots
mkdir -p "$out" "$docs"

# Scene scripts write their screenshots into the folder they run in.
play() {  # play CLASS SCRIPT
    dir=$out/$1
    mkdir -p "$dir"
    (cd "$dir" && "$game" --headless --assets "$assets" --save-dir "$dir/save" --seed 7 \
        --start "$1" --script "$top/scripts/$2" --log log.txt)
}

(cd "$top" && "$game" --headless --assets "$assets" --seed 1 --script scripts/demo.script \
    --save-dir "$out/demo-save" --log "$out/demo.log")
play spa_screen_playarea spa.script
play Makeup_screen_playarea makeup.script
play Dressup_playarea dressup_road.script

cp "$out/01-main-menu-panel.png" "$docs/main-menu-panel.png"
cp "$out/02-level-selection.png" "$docs/level-selection.png"
for f in spa-start spa-cream-during spa-cucumbers spa-finished; do
    cp "$out/spa_screen_playarea/$f.png" "$docs/"
done
cp "$out/Makeup_screen_playarea/makeup-lenses-open.png" "$docs/"
for f in dressup-category photo-view photo-popup; do
    cp "$out/Dressup_playarea/$f.png" "$docs/"
done
cp "$out/Dressup_playarea/save/Image_Save.png" "$docs/photo-saved.png"
echo "README pictures: $docs/"
