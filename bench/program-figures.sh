#!/usr/bin/env bash
# The real program measuring on a private JACK dummy server under Xvfb, one
# run per screen: ticks a second, the GUI thread's and the analysis thread's
# CPU shares, how long the event loop takes to answer (an X ping, answered by
# the GUI thread as a click is), lost audio and RSS. Not a test: it prints
# figures. Run it in a mount namespace of its own (tests/support's JACK rule).
# program-figures.sh <orvane binary> <inputs> <rate> <out folder> [screens] [seconds]
set -uo pipefail
binary=$(readlink -f "$1")
inputs=$2
rate=$3
out=$4
screens=${5:-"0 1 2 3 4"}
seconds=${6:-10}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
mkdir -p "$out"
work=$(mktemp -d)
server="orvane-figures-$$"
. "$root/tests/support/program-home.sh"
cc -O2 -o "$work/x_ping" "$here/support/x_ping.c" -lX11 || exit 1
# Counts the ticks by a probe on the tick's function.
probe=""
if perf probe -q -x "$binary" --add "tick$$=_ZN2zv3app10MainWindow9pumpAudioEv" >/dev/null 2>&1; then
  probe="probe_$(basename "$binary" | tr -c 'a-zA-Z0-9_\n' _):tick$$"
fi
export JACK_NO_AUDIO_RESERVATION=1
jackd --no-realtime --name "$server" -d dummy -r "$rate" -p 256 -C "$inputs" -P 2 >"$work/jack.log" 2>&1 &
jack_pid=$!
cleanup() {
  [ -n "$probe" ] && perf probe -q -d "$probe" >/dev/null 2>&1
  kill "$jack_pid" 2>/dev/null; sleep 1; kill -9 "$jack_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 1 50); do jack_lsp -s "$server" >/dev/null 2>&1 && break; sleep 0.1; done
export JACK_DEFAULT_SERVER="$server"

settings() {
  fresh_home "$work/home"
  {
    jack_audio_settings | sed "s/^sampleRate=.*/sampleRate=$rate/"
    echo "[inputs]"
    echo "system\\1\\role=2"
    for i in $(seq 2 "$inputs"); do echo "system\\$i\\role=1"; done
    printf '\n[ui]\nfirstRunDone=true\nmode=%s\nlanguage=en\n' "$1"
  } >"$work/home/config/Orvane/Orvane.conf"
}

cputicks() { awk '{print $14 + $15}' "$1" 2>/dev/null || echo 0; }

measure='
  "$BINARY" >"$OUT/screen-$SCREEN.log" 2>&1 &
  pid=$!
  win=""
  for _ in $(seq 1 200); do
    win=$(xdotool search --onlyvisible --name "^Orvane$" 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -z "$win" ] && { echo "no window"; kill $pid; exit 3; }
  [ "$SIZE" = full ] && xdotool windowsize "$win" 1920 1080 windowmove "$win" 0 0
  for _ in $(seq 1 100); do jack_lsp | grep -q "Orvane:inport $((INPUTS - 1))" && break; sleep 0.1; done
  jack_metro -n figmetro -b 300 -f 1000 -D 100 -A 0.3 >/dev/null 2>&1 & mp=$!
  sleep 0.5
  jack_connect "Orvane:outport 0" "Orvane:inport 0"
  for i in $(seq 1 $((INPUTS - 1))); do jack_connect "figmetro:300_bpm" "Orvane:inport $i"; done
  sleep 8
  geometry=$(xdotool getwindowgeometry "$win" | awk "/Geometry/{print \$2}")
  hz=$(getconf CLK_TCK)
  atid=$(for t in /proc/$pid/task/*; do [ "$(cat $t/comm)" = zv-analysis ] && basename $t; done | head -1)
  g0=$(awk "{print \$14+\$15}" /proc/$pid/task/$pid/stat)
  a0=$([ -n "$atid" ] && awk "{print \$14+\$15}" /proc/$pid/task/$atid/stat || echo 0)
  x0=$(grep -c -i xrun "$JACKLOG")
  if [ -n "$PROBE" ]; then perf stat -e "$PROBE" -p $pid -x, -o "$WORK/ticks.txt" -- sleep "$SECONDS_" & sp=$!; fi
  "$WORK/x_ping" "$win" $((SECONDS_ * 5)) 200 >"$WORK/ping.txt"
  [ -n "$PROBE" ] && wait $sp
  g1=$(awk "{print \$14+\$15}" /proc/$pid/task/$pid/stat)
  a1=$([ -n "$atid" ] && awk "{print \$14+\$15}" /proc/$pid/task/$atid/stat || echo 0)
  rss=$(awk "/VmRSS/{print int(\$2/1024)}" /proc/$pid/status)
  ticks=$([ -f "$WORK/ticks.txt" ] && awk -F, "/tick/{print \$1}" "$WORK/ticks.txt" || echo "?")
  ping=$(sort -n "$WORK/ping.txt" | awk "{a[NR]=\$1} END{printf \"%.1f/%.1f/%.1f\", a[int(NR*0.5)+1], a[int(NR*0.99)+1<NR?int(NR*0.99)+1:NR], a[NR]}")
  x1=$(grep -c -i xrun "$JACKLOG")
  load=$(cut -d" " -f1 /proc/loadavg)
  import -window root "$OUT/screen-$SCREEN-$SIZE.png"
  kill $mp
  xdotool key --window "$win" ctrl+q; sleep 1; kill $pid 2>/dev/null; wait $pid 2>/dev/null
  elapsed=$(awk -v s="$SECONDS_" "BEGIN{print s}")
  lost=$(grep -o "Input audio was lost[^.]*" "$OUT/screen-$SCREEN.log" | tail -1)
  awk -v sc="$SCREEN" -v sz="$SIZE" -v geo="$geometry" -v g=$((g1-g0)) -v a=$((a1-a0)) -v hz=$hz -v s="$SECONDS_" \
      -v t="$ticks" -v p="$ping" -v r="$rss" -v x=$((x1-x0)) -v l="$load" \
      "BEGIN{printf \"screen %s %-4s %-9s ticks/s %5s  gui %4.0f%%  analysis %4.0f%%  answer p50/p99/max %s ms  rss %s MB  xruns %d  load %s\\n\", sc, sz, geo, (t==\"?\"?\"?\":sprintf(\"%.1f\", t/s)), 100*g/hz/s, 100*a/hz/s, p, r, x, l}"
'
for size in first full; do
  for s in $screens; do
    settings "$s"
    in_home "$work/home" BINARY="$binary" OUT="$out" SCREEN="$s" SIZE="$size" INPUTS="$inputs" PROBE="$probe" \
      WORK="$work" SECONDS_="$seconds" JACKLOG="$work/jack.log" \
      xvfb-run -a -s "-screen 0 1920x1080x24" bash -c "$measure"
  done
done
