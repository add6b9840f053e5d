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

# Scene scripts write their screenshots under build/<script>/ of the folder they run in: here, the
# top of the tree.
play() {  # play CLASS SCRIPT
    dir=$top/build/${2%.script}
    mkdir -p "$dir"
    (cd "$top" && "$game" --headless --assets "$assets" --save-dir "$dir/save" --seed 7 \
        --start "$1" --script "scripts/$2" --log "$dir/log.txt")
}

(cd "$top" && "$game" --headless --assets "$assets" --seed 1 --script scripts/demo.script \
    --save-dir "$out/demo-save" --log "$out/demo.log")
play spa_screen_playarea spa.script
play Makeup_screen_playarea makeup.script
play Dressup_playarea dressup_road.script

cp "$out/01-main-menu-panel.png" "$docs/main-menu-panel.png"
cp "$out/02-level-selection.png" "$docs/level-selection.png"
for f in spa-start spa-cream-during spa-cucumbers spa-finished; do
    cp "$top/build/spa/$f.png" "$docs/"
done
cp "$top/build/makeup/makeup-lenses-open.png" "$docs/"
for f in dressup-category photo-view photo-popup; do
    cp "$top/build/dressup_road/$f.png" "$docs/"
done
cp "$top/build/dressup_road/save/Image_Save.png" "$docs/photo-saved.png"
echo "README pictures: $docs/"
