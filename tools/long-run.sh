#!/usr/bin/env bash
# The built program measuring and logging for a long time, as a user runs it:
# a private JACK dummy server (8 inputs, the generator's output wired back to
# all of them), Xvfb, HOME and the XDG folders in a temporary directory with 8
# measurement-mic inputs set up, the sound level log started with its Record
# button at 1 s intervals. Every 30 s it samples the resident memory and reads
# the autosaved log with the program's own reader; at a random moment in the
# last minute it kills the program (SIGKILL) and reads the log once more.
# Checks: no row lost or duplicated (rows 1 s apart from the start to at most
# a minute before the kill), the log readable at every sample, the signal
# logged, the log's clock behind by no more than the audio the server withheld,
# the memory flat after the first minutes. Prints a summary; exits 1 when a
# check fails, 2 on wrong use, 77 when a tool is missing.
#
#   nice tools/long-run.sh [--build DIR] [--keep DIR] [--seed N] <duration>
#   duration: seconds, or with a unit: 90s, 5m, 1h (at least 2 minutes)
#
# Needs the program and its log reader built:
#   cmake --build build --target orvane spl-log-dump
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
keep=""
seed=$RANDOM
duration=""
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    -h|--help) sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) duration=$1; shift ;;
  esac
done
case $duration in
  *h) seconds=$(( ${duration%h} * 3600 )) ;;
  *m) seconds=$(( ${duration%m} * 60 )) ;;
  *s) seconds=${duration%s} ;;
  *) seconds=$duration ;;
esac
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 120 ]; then
  echo "usage: tools/long-run.sh [--build DIR] [--keep DIR] [--seed N] <duration of at least 2m>" >&2
  exit 2
fi
binary=$build/orvane
dump=$build/tools/spl-log-dump
for file in "$binary" "$dump"; do
  if [ ! -x "$file" ]; then
    echo "missing $file: cmake --build $build --target orvane spl-log-dump" >&2
    exit 2
  fi
done
for tool in xvfb-run xdotool jackd jack_connect jack_lsp python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is missing" >&2
    exit 77
  fi
done

work=$(mktemp -d)
server="orvane-longrun-$$"
. "$(dirname "$0")/../tests/support/jack-dummy.sh"
cleanup() {
  if [ -f "$work/orvane.pid" ]; then
    kill -9 "$(cat "$work/orvane.pid")" 2>/dev/null
  fi
  stop_jack_dummy
  if [ -n "$keep" ]; then
    mkdir -p "$keep" && cp -r "$work"/. "$keep"/ && echo "kept in $keep"
  fi
  rm -rf "$work"
}
trap cleanup EXIT

start_jack_dummy "$server" "$work/jack.log" || exit 1

home=$work/home
mkdir -p "$home/config/Orvane" "$home/data" "$home/cache" "$home/runtime"
chmod 700 "$home/runtime"
{
  printf '[audio]\napi=jack\ninputDevice=system\noutputDevice=system\nsampleRate=48000\nbufferFrames=256\n\n'
  printf '[inputs]\n'
  for i in 1 2 3 4 5 6 7 8; do printf 'system\\%d\\role=1\n' "$i"; done
  printf '\n[spl]\nlogInterval=1\n\n[ui]\nfirstRunDone=true\nmode=2\nlanguage=en\n'
} >"$home/config/Orvane/Orvane.conf"

# The kill comes at a random moment of the run's last minute.
RANDOM=$seed
kill_at=$(( seconds - RANDOM % 60 ))

# Runs under Xvfb: starts the program, presses Generate and Record, samples,
# kills. Samples go to samples.tsv: elapsed s, VmRSS KiB, file bytes, reader
# result, rows, last row's end (ms), ms since the epoch of the sample.
cat >"$work/inside.sh" <<'INSIDE'
set -uo pipefail
now_ms() { date +%s%3N; }
"$BINARY" >"$WORK/orvane.log" 2>&1 &
pid=$!
echo "$pid" >"$WORK/orvane.pid"
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --onlyvisible --name "^Orvane$" 2>/dev/null | head -1)
  [ -n "$win" ] && break
  sleep 0.1
done
if [ -z "$win" ]; then echo "the program's window did not show" >&2; exit 3; fi
sleep 3
# The window opens at 1200x780 in the top left corner (no window manager):
# the toolbar's Generate button, then the sound level screen's Record button.
xdotool mousemove --window "$win" 127 55 click 1
sleep 1
for i in 0 1 2 3 4 5 6 7; do jack_connect "Orvane:outport 0" "Orvane:inport $i"; done
sleep 2
xdotool mousemove --window "$win" 622 256 click 1
now_ms >"$WORK/log-start"
xdotool mousemove --window "$win" 1100 700
sleep 1
import -window root "$WORK/started.png" 2>/dev/null
start=$(date +%s)
next=0
while :; do
  elapsed=$(( $(date +%s) - start ))
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "$elapsed" >"$WORK/ended-by-itself"
    exit 4
  fi
  [ "$elapsed" -ge "$KILL_AT" ] && break
  if [ "$elapsed" -ge "$next" ]; then
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
    file=$(find "$HOME/data" -name '*.zvspl' | head -1)
    if [ -z "$file" ]; then
      # The first autosave comes a minute after the start.
      [ "$elapsed" -ge 90 ] && exit 5
      printf '%s\t%s\t0\tnone\t0\t0\t%s\t0\t0\t0\n' "$elapsed" "$rss" "$(now_ms)" >>"$WORK/samples.tsv"
    else
      # The moment of the sample is before the read: the read itself takes time.
      at=$(now_ms)
      bytes=$(stat -c %s "$file")
      # Cycles the server ran without the program (its callback was late): audio it never got.
      missed=$(grep -c "client = Orvane was not finished" "$WORK/jack.log")
      # The server's own late cycles (µs in all): its clock loses that time.
      late=$(grep -o "Process XRun = [0-9]* usec" "$WORK/jack.log" | awk '{ s += $4 } END { print s + 0 }')
      # Read again when a save replaced the file meanwhile: the time of the
      # save must be that of the text read.
      for _ in 1 2 3; do
        saved=$(stat -c %.3Y "$file" | tr -d .)
        "$DUMP" "$file" >"$WORK/sample.txt" 2>&1
        [ "$(stat -c %.3Y "$file" | tr -d .)" = "$saved" ] && break
      done
      head=$(head -1 "$WORK/sample.txt")
      read -r state _ _ _ rows _ <<<"$head"
      last=$(tail -1 "$WORK/sample.txt" | awk '{ printf "%.0f", $1 + $2 * 1000 }')
      [ "$state" = ok ] || cp "$WORK/sample.txt" "$WORK/unreadable-$elapsed.txt"
      # Silence in the first rows: the generator is off, the run would prove little.
      if [ "$state" = ok ] && ! awk 'NR == 2 { exit !($3 > -60) }' "$WORK/sample.txt"; then exit 6; fi
      printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$elapsed" "$rss" "$bytes" "$state" "${rows:-0}" "$last" "$at" "$saved" "$missed" "$late" >>"$WORK/samples.tsv"
    fi
    next=$(( next + 30 ))
  fi
  sleep 1
done
kill -9 "$pid"
now_ms >"$WORK/kill-time"
wait "$pid" 2>/dev/null
exit 0
INSIDE

echo "long run: $seconds s, kill after $kill_at s (seed $seed), server $server"
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" \
  JACK_DEFAULT_SERVER="$server" QT_QPA_PLATFORM=xcb \
  BINARY="$binary" DUMP="$dump" WORK="$work" KILL_AT="$kill_at" \
  xvfb-run -a -s "-screen 0 1920x1080x24" bash "$work/inside.sh"
rc=$?
rm -f "$work/orvane.pid"
if [ $rc -ne 0 ]; then
  case $rc in
    3) echo "FAIL: the program's window did not show" ;;
    4) echo "FAIL: the program ended by itself after $(cat "$work/ended-by-itself") s" ;;
    5) echo "FAIL: no log file after 90 s (was the Record button pressed? see started.png with --keep)" ;;
    6) echo "FAIL: the log holds silence (was the Generate button pressed? see started.png with --keep)" ;;
    *) echo "FAIL: the run ended with code $rc" ;;
  esac
  tail -20 "$work/orvane.log"
  exit 1
fi

file=$(find "$home/data" -name '*.zvspl' | head -1)
if [ -z "$file" ]; then
  echo "FAIL: no log file on disk (was the Record button pressed? see started.png with --keep)"
  exit 1
fi
"$dump" "$file" >"$work/final.txt"
python3 - "$work" "$seconds" <<'PY'
import sys, os, re
work, seconds = sys.argv[1], int(sys.argv[2])
fails = []
# A minute between saves, plus the tick that notices, the blocks still in the
# ring and the write itself on a loaded machine.
SAVE_GAP = 62.0
def check(ok, text):
    if not ok:
        fails.append(text)
    return ok

lines = open(os.path.join(work, "final.txt")).read().split("\n")
head = lines[0].split()
kill_ms = int(open(os.path.join(work, "kill-time")).read())
click_ms = int(open(os.path.join(work, "log-start")).read())
print("after the kill:")
if not check(head and head[0] == "ok", "the log does not open after the kill: " + lines[0]):
    print("  the log does not open:", lines[0])
else:
    interval, start_ms, channels, nrows, blocks = (int(x) for x in head[1:6])
    rows = [l.split() for l in lines[1:] if l.strip()]
    starts = [int(r[0]) for r in rows]
    lengths = [float(r[1]) for r in rows]
    laeq = [float(r[2]) for r in rows]
    check(interval == 1, "interval %d s, not 1 s" % interval)
    check(channels == 8, "%d channels logged, not 8" % channels)
    gaps = [(i, b - a) for i, (a, b) in enumerate(zip(starts, starts[1:])) if b - a != 1000]
    short = [i for i, s in enumerate(lengths[:-1]) if abs(s - 1.0) > 1e-6]
    check(not gaps, "rows not 1 s apart (lost or duplicated) at %s" % gaps[:10])
    check(not short, "closed rows shorter than 1 s at %s" % short[:10])
    check(bool(rows) and starts[0] == start_ms, "the first row does not start at the log's start")
    end_ms = starts[-1] + round(lengths[-1] * 1000) if rows else start_ms
    # The audio the server withheld (see below) is missing from the log's time
    # too; what the saves may miss comes on top.
    jack = open(os.path.join(work, "jack.log"), errors="replace").read()
    withheld_s = jack.count("client = Orvane was not finished") * 256 / 48000.0 \
        + sum(int(x) for x in re.findall(r"Process XRun = (\d+) usec", jack)) / 1e6
    missing = (kill_ms - end_ms) / 1000.0 - withheld_s
    print("  rows %d (the last %.1f s long), %d history blocks per channel, %d inputs" % (len(rows), lengths[-1] if rows else 0, blocks, channels))
    print("  log start %.1f s after the click; missing at the end %.1f s besides %.1f s the server withheld" % ((start_ms - click_ms) / 1000.0, missing, withheld_s))
    check(-2.0 <= (start_ms - click_ms) / 1000.0 <= 5.0, "the log starts %.1f s from the click" % ((start_ms - click_ms) / 1000.0))
    check(0.0 <= missing <= SAVE_GAP, "%.1f s missing at the end (at most a minute allowed)" % missing)
    check(abs(blocks - sum(lengths) * 10) <= 1, "history blocks %d do not match the rows' %.1f s" % (blocks, sum(lengths)))
    finite = [x for x in laeq if x == x]
    check(bool(finite) and min(finite) > -60, "the generator's noise was not logged (LAeq %s)" % (min(finite) if finite else "none"))
    if finite:
        print("  LAeq of input 1: %.2f to %.2f dBFS" % (min(finite), max(finite)))

samples = []
for l in open(os.path.join(work, "samples.tsv")):
    t, rss, size, state, nrows, last, at, saved, missed, late = l.rstrip("\n").split("\t")
    samples.append((int(t), int(rss), int(size), state, int(nrows), int(last), int(at), int(saved), int(missed), int(late)))
print("while running (%d samples every 30 s):" % len(samples))
read = [s for s in samples if s[3] != "none"]
bad = [s[0] for s in read if s[3] != "ok"]
check(not bad, "the log did not open at %s s" % bad)
cycle_ms = 256 * 1000.0 / 48000
withheld_at = lambda s: s[8] * cycle_ms + s[9] / 1000.0  # ms since the server started
lag = [(s[6] - s[5] - withheld_at(s)) / 1000.0 for s in read if s[3] == "ok"]
if lag:
    print("  log read %d times, unreadable %d times; behind the clock %.1f to %.1f s besides what the server withheld"
          % (len(read), len(bad), min(lag), max(lag)))
    check(max(lag) <= SAVE_GAP, "the file was %.1f s behind at a sample" % max(lag))
# The log's time runs on its audio: at each save its end is behind the clock
# by the processing delay plus what the server withheld (cycles it ran without
# the program, and its own late cycles, which may overlap). The log must not
# fall further behind than that (blocks lost in the program), nor run ahead.
saves = [s for s in read if s[3] == "ok"]
if saves:
    first = saves[0]
    behind = lambda s: s[7] - s[5]
    withheld = lambda s: (s[8] - first[8]) * cycle_ms + (s[9] - first[9]) / 1000.0
    beyond = [behind(s) - behind(first) - withheld(s) for s in saves]
    ahead = [behind(first) - behind(s) for s in saves]
    last = saves[-1]
    print("  at the saves the log's end is behind the clock by %.2f s first, %.2f s last; the server withheld up to %.2f s"
          " (%d cycles without the program, %.2f s late)" % (behind(first) / 1000.0, behind(last) / 1000.0, withheld(last) / 1000.0,
                                                            last[8] - first[8], (last[9] - first[9]) / 1e6))
    check(max(beyond) <= 300, "the log fell %.2f s further behind than the server withheld (blocks lost)" % (max(beyond) / 1000.0))
    check(max(ahead) <= 300, "the log ran %.2f s ahead (blocks counted twice)" % (max(ahead) / 1000.0))
check(len(read) >= len(samples) - 3, "no log file for %d samples" % (len(samples) - len(read)))

rss = [(s[0], s[1] / 1024.0) for s in samples]
settle = min(300, seconds // 3)
later = [x for x in rss if x[0] >= settle]
at_settle = later[0][1] if later else float("nan")
print("resident memory (MiB): first %.1f, after %d s %.1f, max %.1f, last %.1f" % (rss[0][1], settle, at_settle, max(r for _, r in rss), rss[-1][1]))
if len(later) >= 3:
    n = len(later)
    mt = sum(t for t, _ in later) / n
    mr = sum(r for _, r in later) / n
    slope = sum((t - mt) * (r - mr) for t, r in later) / sum((t - mt) ** 2 for t, _ in later) * 3600.0
    sizes = [(s[0], s[2]) for s in samples if s[0] >= settle and s[2] > 0]
    file_rate = (sizes[-1][1] - sizes[0][1]) / max(1, sizes[-1][0] - sizes[0][0]) * 3600.0 / 1048576.0 if len(sizes) >= 2 else 0.0
    # The log itself lives in memory (rows, history, the writer's file text):
    # it may grow with the file, nothing else may.
    allowed = 3.0 * file_rate + 8.0
    print("  slope after %d s: %.2f MiB/h (the log file grows %.2f MiB/h; allowed %.2f MiB/h)" % (settle, slope, file_rate, allowed))
    check(slope <= allowed, "the memory grows %.2f MiB/h after %d s (allowed %.2f)" % (slope, settle, allowed))
# For the record: a loaded machine makes the non-realtime dummy server late now and then.
print("JACK: %d late cycles of the server, %d with the program not finished" % (jack.count("JackTimedDriver::Process XRun"), jack.count("client = Orvane was not finished")))
if fails:
    print("FAILED:")
    for f in fails:
        print("  " + f)
    sys.exit(1)
print("all checks passed")
PY
