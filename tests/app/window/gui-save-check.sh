#!/usr/bin/env bash
# Saving a large session in the real program under Xvfb (isolated HOME and XDG
# folders, a private JACK dummy server): while it is saved the progress dialog
# shows, the Cancel button answers a click, the old file stays, and a save left
# to run ends with the whole file. Prints the times it measured.
# gui-save-check.sh <orvane binary> <output folder> [traces, default 200]; exit 77 = skipped.
set -uo pipefail
binary=$1
out=$2
count=${3:-200}
for tool in xvfb-run import xdotool jackd; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is missing" >&2
    exit 77
  fi
done
export QT_QPA_PLATFORM=xcb
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
server="orvane-save-$$"
. "$(dirname "$0")/../../support/jack-dummy.sh"
. "$(dirname "$0")/../../support/program-home.sh"
cleanup() {
  stop_jack_dummy
  rm -rf "$work"
}
trap cleanup EXIT
start_jack_dummy "$server" "$work/jack.log" || exit 1
export JACK_DEFAULT_SERVER="$server"

fresh_home "$work/home" "$work/home/data/Orvane/Orvane/traces"
{
  jack_audio_settings
  cat <<CONF
[inputs]
system\\1\\role=1
system\\2\\role=2
system\\3\\role=1

[ui]
firstRunDone=true
mode=1
language=en

[files]
folder=$out
CONF
} >"$work/home/config/Orvane/Orvane.conf"
# Traces at FFT 65536, as the transfer screen stores them.
/usr/bin/python3 - "$work/home/data/Orvane/Orvane/traces" "$count" <<'PY'
import json, math, random, sys
folder, count = sys.argv[1], int(sys.argv[2])
bins = 32769
for i in range(count):
    rng = random.Random(i)
    t = {"format": "orvane-trace", "version": 1, "name": "Trace %d" % i, "color": "#a78bfa",
         "visible": i % 2 == 0, "measured": "2026-01-01T10:%02d:%02dZ" % (i // 60 % 60, i % 60),
         "measurement": {"type": "transfer", "device": "system", "reference": "in 2", "mic": "in 1",
                         "sampleRateHz": 48000, "fftSize": 65536, "averageFrames": 4, "delayMs": 1.5},
         "data": {"binSpacingHz": 48000 / 65536,
                  "magnitudeDb": [round(rng.uniform(-30, 10), 3) for _ in range(bins)],
                  "phaseDeg": [round(rng.uniform(-180, 180), 2) for _ in range(bins)],
                  "coherence": [round(rng.uniform(0, 1), 4) for _ in range(bins)]}}
    with open("%s/t%04d.zvtrace" % (folder, i), "w") as f:
        json.dump(t, f, separators=(",", ":"))
PY
echo "an older session" >"$out/old.zvsession"

in_home "$work/home" BINARY="$binary" OUT="$out" \
  xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  now() { date +%s%N; }
  "$BINARY" >"$OUT/program.log" 2>&1 &
  pid=$!
  win=""
  for _ in $(seq 1 300); do
    win=$(xdotool search --onlyvisible --name "^Orvane$" 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  if [ -z "$win" ]; then echo "no window" >&2; kill $pid; exit 3; fi
  sleep 3
  # save <file> [replace]: Ctrl+S, the file name typed into the file dialog,
  # Enter, and Yes to replacing the file that is there.
  save() {
    xdotool windowfocus --sync "$win" 2>/dev/null
    xdotool key ctrl+s; sleep 1.5
    xdotool type --delay 5 "$OUT/$1"; xdotool key Return
    if [ -n "${2:-}" ]; then sleep 1; xdotool key alt+y; fi
  }
  # The progress dialog: titled as the program, other than the main window.
  dialog() { xdotool search --onlyvisible --name "^Orvane$" 2>/dev/null | grep -v "^$win\$" | head -1; }
  waitdialog() {
    for _ in $(seq 1 200); do d=$(dialog); [ -n "$d" ] && { echo $d; return; }; sleep 0.05; done
  }

  # 1. Cancel: clicked while the session is saved; the old file stays.
  save old.zvsession replace
  d=$(waitdialog)
  if [ -z "$d" ]; then echo "FAIL: no progress dialog while saving" >&2; import -window root "$OUT/no-dialog.png"; kill $pid; exit 5; fi
  sleep 0.5
  import -window root "$OUT/saving.png"
  eval $(xdotool getwindowgeometry --shell "$d")
  t0=$(now)
  xdotool mousemove --window "$d" $((WIDTH - 45)) $((HEIGHT - 22)) click 1
  # The click is answered once the button shows it; the dialog goes when the work has stopped.
  for _ in $(seq 1 400); do [ -z "$(dialog)" ] && break; sleep 0.005; done
  t1=$(now)
  echo "cancel clicked: dialog gone after $(( (t1 - t0) / 1000000 )) ms"
  if [ "$(cat "$OUT/old.zvsession")" != "an older session" ]; then echo "FAIL: the old file was changed" >&2; fail=1; fi

  # 2. A save left to run: the window keeps drawing (two grabs differ) and the file is whole.
  t0=$(now)
  save new.zvsession
  d=$(waitdialog)
  import -window root "$OUT/during-1.png"; sleep 1; import -window root "$OUT/during-2.png"
  for _ in $(seq 1 1200); do [ -z "$(dialog)" ] && break; sleep 0.05; done
  t1=$(now)
  echo "save of the whole session: $(( (t1 - t0) / 1000000 )) ms including the file dialog"
  xdotool windowfocus --sync "$win" 2>/dev/null; xdotool key ctrl+q
  for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -0 $pid 2>/dev/null && { echo "Ctrl+Q did not end the program" >&2; kill $pid; exit 4; }
  wait $pid
  exit ${fail:-0}
'
rc=$?
ls -l "$out"
/usr/bin/python3 - "$out/new.zvsession" "$count" <<'PY' || rc=1
import json, sys
s = json.load(open(sys.argv[1]))
print("saved session:", s["format"], len(s["traces"]), "traces")
sys.exit(0 if len(s["traces"]) == int(sys.argv[2]) else 1)
PY
cmp -s "$out/during-1.png" "$out/during-2.png" && { echo "FAIL: the window did not change during the save" >&2; rc=1; }
exit $rc
