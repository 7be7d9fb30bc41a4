#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds Orvane and starts it.
# Arguments are passed to the program (the toolkit's standard options).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
"$root/tools/install-deps.sh" \
  build-essential cmake pkg-config \
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n libgl-dev \
  librtaudio-dev libfftw3-dev libqrcodegencpp-dev libssl-dev \
  libgtest-dev libgmock-dev libbenchmark-dev fonts-ipafont-gothic qt6-image-formats-plugins
build=${ORVANE_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target orvane
exec "$build/orvane" "$@"
