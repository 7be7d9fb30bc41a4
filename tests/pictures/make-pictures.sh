#!/usr/bin/env bash
# Builds and runs the picture maker: the input cards, help bubbles, the tool
# icons, a detached graph window and the graph views with sample data as PNG
# files, in English and Japanese.
# Usage: bash tests/pictures/make-pictures.sh [output folder]
# The Japanese pictures need a Japanese font (Debian: fonts-ipafont-gothic).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${ORVANE_BUILD_DIR:-$(pwd)/build}
out=${1:-$(pwd)/tests/pictures/out}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target make_pictures make_graph_pictures make_spectrum_pictures -j 6
maker=$(find "$build" -name make_pictures -type f -perm -u+x | head -n 1)
export QT_QPA_PLATFORM=offscreen
"$maker" "$out/en" en
"$maker" "$out/ja" ja
graphs=$(find "$build" -name make_graph_pictures -type f -perm -u+x | head -n 1)
"$graphs" "$out/en/graphs" en
"$graphs" "$out/ja/graphs" ja
spectrum=$(find "$build" -name make_spectrum_pictures -type f -perm -u+x | head -n 1)
"$spectrum" "$out/en/spectrum" en
"$spectrum" "$out/ja/spectrum" ja
