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
cmake --build "$build" --target make_pictures make_graph_pictures make_soundlevel_pictures -j 6
maker=$(find "$build" -name make_pictures -type f -perm -u+x | head -n 1)
export QT_QPA_PLATFORM=offscreen
"$maker" "$out/en" en
"$maker" "$out/ja" ja
graphs=$(find "$build" -name make_graph_pictures -type f -perm -u+x | head -n 1)
"$graphs" "$out/en/graphs" en
"$graphs" "$out/ja/graphs" ja
soundlevel=$(find "$build" -name make_soundlevel_pictures -type f -perm -u+x | head -n 1)
for lang in en ja; do
  "$soundlevel" "$out/$lang/soundlevel" "$lang"
  for pdf in "$out/$lang/soundlevel"/*.pdf; do
    pdftoppm -r 50 -png "$pdf" "${pdf%.pdf}"
  done
done
