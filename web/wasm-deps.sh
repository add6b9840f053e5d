#!/bin/sh
# Builds the C libraries the engine needs (zlib, libpng, tinyxml2) for WebAssembly with Debian's
# emscripten, from Debian's own source packages of the versions the desktop build uses; their
# headers and static libraries land in OUT/{include,lib}. emscripten's own ports are not used:
# they download. A deb-src entry for the machine's Debian suites is added when apt has none.
#
#   sh web/wasm-deps.sh OUT
set -eu
OUT=$(realpath -m "$1")
if [ -f "$OUT/lib/libpng.a" ] && [ -f "$OUT/lib/libz.a" ] && [ -f "$OUT/lib/libtinyxml2.a" ]; then exit 0; fi
export EMSDK_PYTHON=/usr/bin/python3 NODE_PATH=/usr/share/nodejs
SRC="$OUT/src"
mkdir -p "$SRC" "$OUT/include" "$OUT/lib" "$OUT/obj"

if ! apt-get source --print-uris zlib >/dev/null 2>&1; then
    list=/etc/apt/sources.list.d/quorvel-deb-src.sources
    echo "wasm-deps: adding Debian's source packages to apt ($list)"
    {
        echo "Types: deb-src"
        echo "URIs: http://deb.debian.org/debian"
        echo "Suites: bookworm bookworm-updates"
        echo "Components: main"
        echo "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
    } > "$list"
    apt-get update -qq
fi
cd "$SRC"
for p in zlib libpng1.6 tinyxml2; do
    ls -d "$SRC/$p"-*/ >/dev/null 2>&1 || apt-get source -qq --download-only "$p" >/dev/null
done
for dsc in "$SRC"/*.dsc; do
    dir=$(basename "$dsc" .dsc | sed 's/_/-/; s/-[^-]*$//')
    [ -d "$dir" ] || dpkg-source -x --no-check "$dsc" "$dir" >/dev/null
done
ZLIB=$(ls -d "$SRC"/zlib-*/ | head -1)
PNG=$(ls -d "$SRC"/libpng1.6-*/ | head -1)
TX=$(ls -d "$SRC"/tinyxml2-*/ | head -1)

CFLAGS="-O2"
compile() {  # lib name, then sources; objects into obj/NAME/
    name=$1; shift
    mkdir -p "$OUT/obj/$name"
    for f in "$@"; do
        o="$OUT/obj/$name/$(basename "$f").o"
        case "$f" in *.cpp) em++ $CFLAGS $INC -c "$f" -o "$o" ;; *) emcc $CFLAGS $INC -c "$f" -o "$o" ;; esac
    done
    emar rcs "$OUT/lib/lib$name.a" "$OUT/obj/$name"/*.o
}

INC="-I$ZLIB -DHAVE_UNISTD_H -DHAVE_STDARG_H"
compile z $(for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do echo "$ZLIB/$f.c"; done)
cp "$ZLIB/zlib.h" "$ZLIB/zconf.h" "$OUT/include/"

cp "$PNG/scripts/pnglibconf.h.prebuilt" "$PNG/pnglibconf.h"
INC="-I$PNG -I$OUT/include -DPNG_ARM_NEON_OPT=0"
compile png $(for f in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio pngwrite pngwtran pngwutil; do echo "$PNG/$f.c"; done)
cp "$PNG/png.h" "$PNG/pngconf.h" "$PNG/pnglibconf.h" "$OUT/include/"

INC=""
compile tinyxml2 "$TX/tinyxml2.cpp"
cp "$TX/tinyxml2.h" "$OUT/include/"
echo "wasm-deps: zlib, libpng and tinyxml2 for wasm in $OUT"
