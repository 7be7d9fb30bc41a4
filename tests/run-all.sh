#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds everything and runs every test
# against a private JACK server with the dummy driver, on a /dev/shm of its own.
set -euo pipefail

# run-all.sh --private-shm <command...>: the command on an empty /dev/shm of
# its own; called inside a new mount namespace (see in_private_shm).
if [ "${1:-}" = --private-shm ]; then
  shift
  mount -t tmpfs -o mode=1777 orvane-shm /dev/shm
  exec "$@"
fi

cd "$(dirname "$0")/.."
root=$(pwd)
self="$root/tests/run-all.sh"
build=${ORVANE_BUILD_DIR:-$root/build}
tsan_build="$build-tsan"
asan_build="$build-asan"
jobs=$(nproc)

# ORVANE_ONLY_JACK=1 (for work on this script): straight to the JACK part,
# without installing, building, the sanitizer runs and fuzzing;
# ORVANE_TEST_SUBSET then narrows its tests to a ctest regular expression.
only_jack=${ORVANE_ONLY_JACK:-0}
subset=${ORVANE_TEST_SUBSET:-}

# JACK keeps every server's shared memory and one metadata database for all
# clients of a user in /dev/shm. A client killed at the wrong moment leaves
# that database locked, and from then on every new client on the machine
# hangs. So every JACK test and the end-to-end check run on a /dev/shm of
# their own (a mount namespace with a fresh tmpfs), and each test that kills
# or freezes servers or clients on purpose gets one of its own again.

# Why a private /dev/shm cannot be had here; nothing when it can.
shm_refused() {
  local out
  if [ "$(id -u)" -ne 0 ]; then
    echo "not running as root"
  elif ! command -v unshare >/dev/null 2>&1; then
    echo "unshare is missing"
  elif ! out=$(unshare --mount --propagation private bash "$self" --private-shm true 2>&1); then
    echo "unshare refused: ${out:-no reason given}"
  fi
}

# in_private_shm <command...>: the command in a mount namespace of its own on
# an empty /dev/shm; where that is not allowed, on the machine's.
in_private_shm() {
  if [ "${ORVANE_PRIVATE_SHM:-0}" = 1 ]; then
    unshare --mount --propagation private bash "$self" --private-shm "$@"
  else
    "$@"
  fi
}

# The tests that kill or freeze JACK servers or clients on purpose, and the
# end-to-end check, which restarts servers (ctest names).
jack_fault_tests='^(JackEngine\.(ServerGoing|Stop|Repeated|OpenOnAFrozen|AServerFrozen)|RtHostJack\.(ServerDeath|CloseOnAFrozen)'
jack_fault_tests+='|RealAudioSystems\.JackListingOfAFrozen|WindowJack\.(AKilledServer|AFrozenServer|ALogOverAServer)|ImpulseJack\.ARecordingAcrossADropout|orvane_e2e$)'

failed=()

# stage <label>: how long the step since stage_begin took; the next begins.
stage() {
  echo "== $1: $((SECONDS - stage_begin)) s"
  stage_begin=$SECONDS
}

# alone <label> <command...>: one isolated step, timed; a failure is noted
# and the run goes on.
alone() {
  local label=$1 begin=$SECONDS
  shift
  if ! in_private_shm "$@"; then
    failed+=("$label")
  fi
  echo "== $label: $((SECONDS - begin)) s on a /dev/shm of its own"
}

# side_by_side_begin, side_by_side <command...>, side_by_side_end: the
# commands in between run in the background, a few at a time; the end waits
# for them all, shows the output of each that failed and stops the run then.
side_by_side_begin() {
  side_dir=$(mktemp -d)
  side_count=0
  side_most=$(( jobs / 4 > 2 ? jobs / 4 : 2 ))
}
side_by_side() {
  while [ "$(jobs -rp | wc -l)" -ge "$side_most" ]; do
    wait -n || true
  done
  side_count=$((side_count + 1))
  printf '%s\n' "$*" >"$side_dir/$side_count.cmd"
  ( "$@" >"$side_dir/$side_count.log" 2>&1; echo $? >"$side_dir/$side_count.rc" ) &
}
side_by_side_end() {
  wait
  local k bad=0
  for k in $(seq 1 "$side_count"); do
    if [ "$(cat "$side_dir/$k.rc" 2>/dev/null)" != 0 ]; then
      echo "FAILED: $(cat "$side_dir/$k.cmd")" >&2
      cat "$side_dir/$k.log" >&2
      bad=1
    fi
  done
  rm -rf "$side_dir"
  [ "$bad" = 0 ] || exit 1
}

# gtest_each <binary> <filter> [env...]: every test of the filter alone (the
# sanitizer builds).
gtest_each() {
  local binary=$1 filter=$2 name
  shift 2
  for name in $("$binary" --gtest_list_tests --gtest_filter="$filter" |
    awk '/^[^ ]/ { suite = $1; next } /^  / { print suite $1 }'); do
    alone "ASan $(basename "$binary") $name" env "$@" "$binary" --gtest_filter="$name"
  done
}

# ctest_each <regex>: every ctest test whose name matches, alone.
ctest_each() {
  local name
  while IFS= read -r name; do
    [ -n "$name" ] || continue
    alone "$name" ctest --test-dir "$build" --output-on-failure --timeout 600 \
      -R "^$(printf '%s' "$name" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$"
  done < <(ctest --test-dir "$build" -N -R "$1" | sed -n 's/^ *Test *#[0-9]*: //p' |
    { if [ -n "$subset" ]; then grep -E "$subset" || true; else cat; fi; })
}

# What runs on the private /dev/shm: the shared dummy server with every
# ctest test but the fault tests, then each fault test on its own.
jack_part() {
  local asan_env=(ASAN_OPTIONS="detect_leaks=0:halt_on_error=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1")
  if [ "$only_jack" != 1 ]; then
    # The engine against servers that die, freeze and are busy, under
    # AddressSanitizer and UBSan (private dummy servers only).
    gtest_each "$asan_build"/tests/test_audio \
      'JackEngine.Stop*:JackEngine.ServerGoing*:JackEngine.OpenOnAFrozen*:RtHostJack*:JackEngine.Repeated*' \
      "${asan_env[@]}"
  fi

  if [ "${ORVANE_PRIVATE_SHM:-0}" != 1 ] && ! pgrep -x jackd >/dev/null 2>&1; then
    # On the machine's /dev/shm: JACK keeps a table of at most 8 servers
    # there, and a server that was killed leaves its entry behind. With no
    # JACK server running at all, the table holds only such leftovers: clear
    # it so the next server can start.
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

  if [ "$only_jack" != 1 ]; then
    # Start, stop and start again with the generator reading the stimulus by pointer.
    env "${asan_env[@]}" QT_QPA_PLATFORM=offscreen "$asan_build"/tests/app/impulse/test_impulse \
      --gtest_filter='ImpulseJack*:ImpulseRun*:ImpulseWorker*' || failed+=("ASan test_impulse")
  fi

  export QT_QPA_PLATFORM=offscreen
  local begin=$SECONDS
  ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600 -E "$jack_fault_tests" \
    ${subset:+-R "$subset"} || failed+=("ctest")
  echo "== the shared run: $((SECONDS - begin)) s"
  stop_jack
  trap - EXIT

  # The fault tests and the end-to-end check, each on its own /dev/shm.
  begin=$SECONDS
  ctest_each "$jack_fault_tests"
  echo "== the tests on a /dev/shm of their own: $((SECONDS - begin)) s"

  if [ ${#failed[@]} -gt 0 ]; then
    printf 'FAILED: %s\n' "${failed[@]}" >&2
    exit 1
  fi
}

if [ "${1:-}" = --jack-part ]; then
  jack_part
  exit 0
fi

if [ "$only_jack" != 1 ]; then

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
  stage_begin=$SECONDS
  "$root/tools/install-deps.sh" "${packages[@]}"
  stage "installing"

  # The main window is the roof: no folder below it includes it, and the ground
  # under every screen includes no screen.
  upward=$(grep -rlE '#include "app/window/' app | grep -v '^app/window/' || true)
  upward+=$(grep -rlE '#include "app/(graphs|spectrum|soundlevel|impulse|mics|snapshots|webviewer|wizard)/' app/shell || true)
  if [ -n "$upward" ]; then
    echo "These files include a folder above their own:" >&2
    echo "$upward" >&2
    exit 1
  fi

  # Line tables only: a failure's stack still names file and line, and the
  # build spends much less on debug information.
  stage_begin=$SECONDS
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
  cmake --build "$build" -j "$jobs"
  stage "the build"

  # The lock-free audio path and the exclusive backend's I/O thread once more
  # under ThreadSanitizer: a small second build of the audio tests only, run
  # before (and without) the JACK server.
  # The sanitizer builds at -O1 with line tables only: much less to compile,
  # and their reports still name the file and line.
  light_flags="-O1 -g1 -DNDEBUG"
  stage_begin=$SECONDS
  cmake -S "$root" -B "$tsan_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE=thread \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$light_flags" \
    -DORVANE_BUILD_BENCH=OFF >/dev/null
  cmake --build "$tsan_build" -j "$jobs" --target test_audio test_analysis test_soundlevel test_window \
    test_impulse test_mics_ui test_spectrum test_graphs test_webviewer test_shell
  # The runs are independent and mostly wait on their own threads: a few
  # side by side, each one's output shown only when it fails.
  tsan="halt_on_error=1 second_deadlock_stack=1"
  tsan_qt="$tsan suppressions=$root/tests/support/tsan-qt.supp"
  side_by_side_begin
  side_by_side env TSAN_OPTIONS="$tsan" \
    "$tsan_build"/tests/test_audio --gtest_filter='SpscRingBuffer*:StreamProcessor*:Exclusive*:InputBacklog*'
  # The analysis worker pool and the analysers running on it.
  side_by_side env TSAN_OPTIONS="$tsan" \
    "$tsan_build"/tests/test_analysis --gtest_filter='WorkerPool*:PooledAnalysis*'

  # The window with every screen live and painting while audio arrives from a
  # thread of its own, the backlog's thread takes it from the ring and the
  # analysis thread feeds the screens (Qt's own image threads excused, see the
  # file); a window rebuilt after an open, which makes its stored curves on the
  # worker pool ahead of its start; a window rebuilt over turns and started
  # in two, the analysis thread starting in the second.
  side_by_side env TSAN_OPTIONS="$tsan_qt" QT_QPA_PLATFORM=offscreen "$tsan_build"/tests/app/window/test_window \
    --gtest_filter='AnalysisThread*:FakeWindow.EveryScreenLive*:FakeWindow.EachShownScreen*:FakeWindow.TheAnalysisThread*:FakeWindow.TheRebuiltWindowMeasuresAgain*:WindowRemoteThread.AnActionsChangeIsInTheNextPoll'
  side_by_side env TSAN_OPTIONS="$tsan_qt" QT_QPA_PLATFORM=offscreen "$tsan_build"/tests/app/window/test_window \
    --gtest_filter='WindowRebuild.*:FakeWindow.AStartInTurns*'
  # Long work's thread ending while the GUI thread's loop goes on (its
  # progress dialog painted with Qt's own image threads, excused).
  side_by_side env TSAN_OPTIONS="$tsan_qt" QT_QPA_PLATFORM=offscreen \
    "$tsan_build"/tests/app/shell/test_shell --gtest_filter='LongWork*'
  # The web state's own thread and its hand-over. (The test with phones in
  # Python is left out here: it forks after the window's threads exist.)
  side_by_side env TSAN_OPTIONS="$tsan" \
    "$tsan_build"/tests/app/webviewer/test_webviewer --gtest_filter='StateBuilder*'

  # The sound level log's writer thread and the screen that hands it the log;
  # the screen analysing on a thread of its own while it paints (Qt's own
  # image threads excused, as for the window).
  side_by_side env TSAN_OPTIONS="$tsan_qt" QT_QPA_PLATFORM=offscreen \
    "$tsan_build"/tests/app/soundlevel/test_soundlevel --gtest_filter='SplLogWriter*:SplPanelCore.AutosaveFailures*:SplPanelThread*'
  # The level history's points made side by side on the paint threads: in a
  # run of their own, as the writer's tests fork, which no process with
  # threads started may do under ThreadSanitizer.
  side_by_side env TSAN_OPTIONS="$tsan_qt" QT_QPA_PLATFORM=offscreen \
    "$tsan_build"/tests/app/soundlevel/test_soundlevel --gtest_filter='LevelHistoryLines*'

  # The impulse screen's recording and the SPL calibration's metering fed from
  # a thread of their own while the GUI thread starts, stops, reads and paints.
  side_by_side env TSAN_OPTIONS="$tsan_qt" \
    QT_QPA_PLATFORM=offscreen "$tsan_build"/tests/app/impulse/test_impulse --gtest_filter='ImpulseThread*'
  side_by_side env TSAN_OPTIONS="$tsan_qt" \
    QT_QPA_PLATFORM=offscreen "$tsan_build"/tests/app/mics_ui/test_mics_ui --gtest_filter='SplCalibrationThread*'
  # The graphs' pictures drawn in strips and pieces side by side on the
  # paint threads, and the live curves made there side by side.
  side_by_side env TSAN_OPTIONS="$tsan_qt" \
    QT_QPA_PLATFORM=offscreen "$tsan_build"/tests/app/graphs/test_graphs \
    --gtest_filter='SpectrumViewCache.StoredPieces*:SpectrumViewCache.LiveCurvesHanded*:LineLayer.Strips*:SpectrumViewComposedBars.Look*:BandBarLayer.*:SpectrumViewComposedBars.Uncertain*:SpectrumViewPointsLayer.Curves*:SpectrumViewLiveLayer.*'
  # The long curves' bands worked out and blended side by side (a run of its
  # own: its curves are long, and slow under the sanitizer).
  side_by_side env TSAN_OPTIONS="$tsan_qt" \
    QT_QPA_PLATFORM=offscreen "$tsan_build"/tests/app/graphs/test_graphs --gtest_filter='TimeGraphCache.ManyOverlapping*'

  # The analyser and the transfer screen analysing on a thread of their own
  # while they are used, painted, reported and captured (Qt's own image
  # threads excused, see the file); the stored traces smoothed on the worker
  # pool, also ahead of a start.
  for filter in 'RtaPanelThread*' 'TransferThread*' 'TransferStoredCurves*'; do
    side_by_side env TSAN_OPTIONS="$tsan_qt" \
      QT_QPA_PLATFORM=offscreen "$tsan_build"/tests/app/spectrum/test_spectrum --gtest_filter="$filter"
  done
  side_by_side_end

  stage "ThreadSanitizer"

  # One more build under AddressSanitizer and UBSan (with the float-to-integer
  # conversions) for the tests where memory errors would hide: the readers of
  # damaged sound level logs with the dialog and graph that show them, the traces
  # panel that deletes and rebuilds its rows on every library change, and the
  # impulse screen's runs and the engine against servers that die, freeze and
  # are busy (both below, on JACK).
  # FFTW keeps its plans for the life of the process on purpose: no leak check.
  cmake -S "$root" -B "$asan_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$light_flags" \
    -DORVANE_SANITIZE="address,undefined,float-cast-overflow" -DORVANE_BUILD_BENCH=OFF >/dev/null
  cmake --build "$asan_build" -j "$jobs" --target test_soundlevel test_spectrum test_impulse test_audio test_window
  export ASAN_OPTIONS="detect_leaks=0:halt_on_error=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  QT_QPA_PLATFORM=offscreen "$asan_build"/tests/app/soundlevel/test_soundlevel \
    --gtest_filter='SplLogFile.Damaged*:SplLogFile.Rows*:SplLogGraph.Damaged*:SplLogReport.Damaged*:SplLogDialogTest.ADamaged*'
  QT_QPA_PLATFORM=offscreen "$asan_build"/tests/app/spectrum/test_spectrum --gtest_filter='TracesPanel*'
  # The engine with a fake audio system here; on JACK servers below.
  "$asan_build"/tests/test_audio --gtest_filter='Engine*'
  # The main window built, rebuilt (also over turns, closed meanwhile) and closed with its modeless dialogs open.
  QT_QPA_PLATFORM=offscreen "$asan_build"/tests/app/window/test_window --gtest_filter='FakeWindow.*:RingDrain.*:WindowRebuild.*'
  unset ASAN_OPTIONS UBSAN_OPTIONS
  stage "AddressSanitizer"

  # Every reader of outside input fuzzed for a short while (clang, libFuzzer,
  # ASan and UBSan), from the seeds and the kept regressions in fuzz/.
  ORVANE_FUZZ_BUILD_DIR="$build-fuzz" "$root/fuzz/run-fuzz.sh" 10
  stage "fuzzing"
fi

refused=$(shm_refused)
if [ -z "$refused" ]; then
  # The JACK part of this script once more, inside a mount namespace of its own.
  export ORVANE_PRIVATE_SHM=1
  in_private_shm bash "$self" --jack-part
else
  echo "NOTE: the JACK tests run on the machine's /dev/shm ($refused): a JACK client killed" \
    "elsewhere on this machine can hang them." >&2
  export ORVANE_PRIVATE_SHM=0
  bash "$self" --jack-part
fi
