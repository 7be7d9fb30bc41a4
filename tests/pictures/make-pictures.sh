#!/usr/bin/env bash
# Builds and runs the picture makers: the input cards, help bubbles, the tool
# icons, a detached graph window, the graph views with sample data and every
# screen's own program (tests/pictures/make_<area>_pictures.cpp, drawing into
# <out>/<language>/<area>), as PNG files in English and Japanese.
# Usage: bash tests/pictures/make-pictures.sh [output folder]
# The Japanese pictures need a Japanese font (Debian: fonts-ipafont-gothic).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${ORVANE_BUILD_DIR:-$(pwd)/build}
out=${1:-$(pwd)/tests/pictures/out}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
areas=()
for src in tests/pictures/make_*_pictures.cpp; do
  name=$(basename "$src" .cpp)
  [ "$name" = make_graph_pictures ] && continue
  area=${name#make_}
  areas+=("${area%_pictures}")
done
targets=(make_pictures make_graph_pictures)
for area in "${areas[@]}"; do targets+=("make_${area}_pictures"); done
cmake --build "$build" --target "${targets[@]}" -j 6
find_program() { find "$build" -name "$1" -type f -perm -u+x | head -n 1; }
export QT_QPA_PLATFORM=offscreen
maker=$(find_program make_pictures)
"$maker" "$out/en" en
"$maker" "$out/ja" ja
graphs=$(find_program make_graph_pictures)
"$graphs" "$out/en/graphs" en
"$graphs" "$out/ja/graphs" ja
for area in "${areas[@]}"; do
  program=$(find_program "make_${area}_pictures")
  for lang in en ja; do
    "$program" "$out/$lang/$area" "$lang"
    # Reports come out as PDF: their pages as PNG too, to be looked at.
    for pdf in "$out/$lang/$area"/*.pdf; do
      [ -e "$pdf" ] && pdftoppm -r 50 -png "$pdf" "${pdf%.pdf}"
    done
  done
done

# The real program on a JACK dummy server under Xvfb: every screen and the
# main dialogs as a user sees them (<out>/e2e; skipped where JACK or Xvfb is missing).
cmake --build "$build" --target orvane -j 6
E2E_ONLY_PICTURES=1 QT_QPA_PLATFORM= tests/e2e/e2e-check.sh "$build/orvane" "$out/e2e" || [ $? -eq 77 ]
