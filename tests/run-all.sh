#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds everything and runs every test
# against a private JACK server with the dummy driver.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

packages=(
  build-essential cmake pkg-config git
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n libgl-dev
  librtaudio-dev libfftw3-dev libqrcodegencpp-dev libssl-dev
  jackd2 libjack-jackd2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-numpy python3-scipy python3-matplotlib locales
  qt6-image-formats-plugins
  poppler-utils sox gnumeric fonts-ipafont-gothic
  curl strace openssl
  xvfb xauth imagemagick xdotool
  chromium zbar-tools nodejs
  clang-14 libclang-rt-14-dev
  dbus at-spi2-core gir1.2-atspi-2.0 python3-gi python3-jack-client
)
"$root/tools/install-deps.sh" "${packages[@]}"

# The main window is the roof: no folder below it includes it, and the ground
# under every screen includes no screen.
upward=$(grep -rlE '#include "app/window/' app | grep -v '^app/window/' || true)
upward+=$(grep -rlE '#include "app/(graphs|spectrum|soundlevel|impulse|mics|snapshots|webviewer|wizard)/' app/shell || true)
if [ -n "$upward" ]; then
  echo "These files include a folder above their own:" >&2
  echo "$upward" >&2
  exit 1
fi

build=${ORVANE_BUILD_DIR:-$root/build}
jobs=$(nproc)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"

# The lock-free audio path and the exclusive backend's I/O thread once more
# under ThreadSanitizer: a small second build of the audio tests only, run
# before (and without) the JACK server.
tsan_build="$build-tsan"
# The sanitizer builds at -O1 with line tables only: much less to compile,
# and their reports still name the file and line.
light_flags="-O1 -g1 -DNDEBUG"
cmake -S "$root" -B "$tsan_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE=thread \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$light_flags" \
  -DORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$tsan_build" -j "$jobs" --target test_audio test_analysis test_soundlevel test_window
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  "$tsan_build"/tests/test_audio --gtest_filter='SpscRingBuffer*:StreamProcessor*:Exclusive*:InputBacklog*'
# The analysis worker pool and the analysers running on it.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  "$tsan_build"/tests/test_analysis --gtest_filter='WorkerPool*:PooledAnalysis*'

# The window with every screen live while audio arrives from a thread of its
# own and the backlog's thread takes it from the ring.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" QT_QPA_PLATFORM=offscreen \
  "$tsan_build"/tests/app/window/test_window \
  --gtest_filter='FakeWindow.EveryScreenLive*:FakeWindow.InputTheRingHadNoRoom*:FakeWindow.EachShownScreen*'

# The sound level log's writer thread and the screen that hands it the log.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" QT_QPA_PLATFORM=offscreen \
  "$tsan_build"/tests/app/soundlevel/test_soundlevel --gtest_filter='SplLogWriter*:SplPanelCore.AutosaveFailures*'

# One more build under AddressSanitizer and UBSan (with the float-to-integer
# conversions) for the tests where memory errors would hide: the readers of
# damaged sound level logs with the dialog and graph that show them, the traces
# panel that deletes and rebuilds its rows on every library change, and the
# impulse screen's runs (below, on JACK), and the engine against servers that
# die, freeze and are busy (private dummy servers only, so before the shared one).
# FFTW keeps its plans for the life of the process on purpose: no leak check.
asan_build="$build-asan"
cmake -S "$root" -B "$asan_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$light_flags" \
  -DORVANE_SANITIZE="address,undefined,float-cast-overflow" -DORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$asan_build" -j "$jobs" --target test_soundlevel test_spectrum test_impulse test_audio test_window
export ASAN_OPTIONS="detect_leaks=0:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
QT_QPA_PLATFORM=offscreen "$asan_build"/tests/app/soundlevel/test_soundlevel \
  --gtest_filter='SplLogFile.Damaged*:SplLogFile.Rows*:SplLogGraph.Damaged*:SplLogReport.Damaged*:SplLogDialogTest.ADamaged*'
QT_QPA_PLATFORM=offscreen "$asan_build"/tests/app/spectrum/test_spectrum --gtest_filter='TracesPanel*'
"$asan_build"/tests/test_audio --gtest_filter='Engine*:JackEngine.Stop*:JackEngine.ServerGoing*:RtHostJack*'
# The busy-server test in a process of its own: when libjack deadlocks in
# there, no JACK client can be opened in that process any more.
"$asan_build"/tests/test_audio --gtest_filter='JackEngine.Repeated*'
# Start, stop and start again with the generator reading the stimulus by pointer.
asan_impulse() {
  QT_QPA_PLATFORM=offscreen "$asan_build"/tests/app/impulse/test_impulse \
    --gtest_filter='ImpulseJack*:ImpulseRun*:ImpulseWorker*'
}
# The main window built, rebuilt and closed with its modeless dialogs open.
QT_QPA_PLATFORM=offscreen "$asan_build"/tests/app/window/test_window --gtest_filter='FakeWindow.*:RingDrain.*'
unset ASAN_OPTIONS UBSAN_OPTIONS

# Every reader of outside input fuzzed for a short while (clang, libFuzzer,
# ASan and UBSan), from the seeds and the kept regressions in fuzz/.
ORVANE_FUZZ_BUILD_DIR="$build-fuzz" "$root/fuzz/run-fuzz.sh" 10

# JACK keeps a table of at most 8 servers in shared memory, and a server that
# was killed leaves its entry behind. With no JACK server running at all, the
# table holds only such leftovers: clear it so the next server can start.
if ! pgrep -x jackd >/dev/null 2>&1; then
  rm -f /dev/shm/jack-shm-registry /dev/shm/jack_sem.* /dev/shm/jack_db-* /dev/shm/jack-[0-9]* \
    /dev/shm/jack_orvane-test-* 2>/dev/null || true
fi

# A private JACK server: its own name, so a user's server is never touched.
export JACK_DEFAULT_SERVER="orvane-test-$$"
export JACK_NO_AUDIO_RESERVATION=1
jack_log=$(mktemp)
jackd --no-realtime --name "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 -C 8 -P 8 >"$jack_log" 2>&1 &
jack_pid=$!
stop_jack() {
  kill "$jack_pid" 2>/dev/null || true
  wait "$jack_pid" 2>/dev/null || true
  rm -f "$jack_log"
}
trap stop_jack EXIT
for _ in $(seq 1 50); do
  if jack_lsp >/dev/null 2>&1; then break; fi
  sleep 0.1
done
if ! jack_lsp >/dev/null 2>&1; then
  echo "The JACK dummy server did not start:" >&2
  cat "$jack_log" >&2
  exit 1
fi

ASAN_OPTIONS="detect_leaks=0:halt_on_error=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" asan_impulse

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600
