#!/bin/sh
# Checks the Debian packages quorvel needs to build, test and play, and installs the missing ones
# with apt-get when run as root; otherwise prints the exact command to run and stops.
set -eu

# The one list of what the game needs (README.md says why each is there).
PACKAGES="
cmake
g++
pkg-config
libsdl2-dev
libsdl2-image-dev
libsdl2-mixer-dev
libsdl2-ttf-dev
libx11-dev
libcairo2-dev
libtinyxml2-dev
zlib1g-dev
libpng-dev
nlohmann-json3-dev
libgtest-dev
xvfb
xdotool
x11-utils
openbox
libbenchmark-dev
clang-tidy
clang-format
espeak-ng
lame
fonts-comic-neue
openjdk-17-jdk-headless
libegl1
libgl1-mesa-dri
emscripten
dpkg-dev
chromium
pngquant
python3
"
# npm for the browser test's packages: node's own where node came with it, else Debian's.
command -v npm >/dev/null 2>&1 || PACKAGES="$PACKAGES npm"

# `install-deps.sh fuzz` adds what the libFuzzer programs need (make fuzz): Debian's clang and
# its runtime libraries (libFuzzer, the sanitizers).
if [ "${1:-}" = fuzz ]; then
    PACKAGES="$PACKAGES
clang
libclang-rt-14-dev
"
fi

missing=""
for p in $PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $p" ;;
    esac
done

if [ -z "$missing" ]; then
    exit 0
fi

echo "quorvel needs these packages:$missing"
if [ "$(id -u)" = 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    # Slim Debian images lack the man folder that the JDK's post-install step links into.
    mkdir -p /usr/share/man/man1
    apt-get update
    # shellcheck disable=SC2086
    apt-get install -y --no-install-recommends $missing
else
    echo "Install them with:"
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends$missing"
    exit 1
fi
