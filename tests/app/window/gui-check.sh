#!/usr/bin/env bash
# The real program under Xvfb, with HOME and the XDG folders in a temporary
# directory: it measures on a private JACK dummy server (outputs looped back,
# an input fed by jack_metro), every screen is grabbed in English and
# Japanese, Ctrl+Q ends it with exit code 0, and a start without reachable
# audio shows the red message. The grabs stay in the output folder.
# gui-check.sh <orvane binary> <output folder>; exit 77 = skipped.
set -uo pipefail
binary=$1
out=$2
for tool in xvfb-run import xdotool jackd jack_connect jack_metro jack_lsp; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is missing" >&2
    exit 77
  fi
done
py=/usr/bin/python3
# The real program on the X server, whatever platform the test runner chose.
export QT_QPA_PLATFORM=xcb
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
server="orvane-gui-$$"
. "$(dirname "$0")/../../support/jack-dummy.sh"
. "$(dirname "$0")/../../support/program-home.sh"
cleanup() {
  stop_jack_dummy
  rm -rf "$work"
}
trap cleanup EXIT

start_jack_dummy "$server" "$work/jack.log" || exit 1

# settings <language> <screen>: a fresh home with the first run done and JACK chosen.
settings() {
  fresh_home "$work/home"
  {
    jack_audio_settings
    cat <<CONF
[inputs]
system\\1\\role=1
system\\2\\role=2
system\\3\\role=1

[ui]
firstRunDone=true
mode=$2
language=$1
CONF
  } >"$work/home/config/Orvane/Orvane.conf"
}

# run_inside <script>: runs a shell script under Xvfb with the isolated folders.
run_inside() {
  in_home "$work/home" BINARY="$binary" OUT="$out" \
    xvfb-run -a -s "-screen 0 1920x1080x24" bash -c "$1"
}

# Starts the program, waits for its window, runs the steps, quits with Ctrl+Q.
session='
  "$BINARY" >"$OUT/$NAME.log" 2>&1 &
  pid=$!
  win=""
  for _ in $(seq 1 100); do
    win=$(xdotool search --onlyvisible --name "^Orvane$" 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  if [ -z "$win" ]; then echo "no window" >&2; kill $pid; exit 3; fi
  sleep 2
  eval "$STEPS"
  # Real key presses (XTEST) into the focused main window, as a user types them.
  xdotool windowfocus --sync "$win" 2>/dev/null
  xdotool mousemove --window "$win" 600 20 click 1 2>/dev/null; sleep 0.3
  xdotool key Escape; sleep 0.2
  xdotool key ctrl+q
  for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then echo "Ctrl+Q did not end the program" >&2; kill $pid; exit 4; fi
  wait $pid
'

fail=0
names=(spectrum transfer soundlevel impulse custom)
export JACK_DEFAULT_SERVER="$server"
for lang in en ja; do
  for screen in 0 1 2 3 4; do
    settings "$lang" "$screen"
    name="$lang-$screen-${names[$screen]}"
    steps='import -window root "$OUT/$NAME.png"'
    if [ "$lang" = en ] && [ "$screen" = 0 ]; then
      # Outputs looped back and input 3 fed by the metronome: the meters move.
      steps='jack_connect "Orvane:outport 0" "Orvane:inport 0"; jack_connect "Orvane:outport 1" "Orvane:inport 1";
             jack_metro -b 240 -f 1000 -D 80 -A 0.5 >/dev/null 2>&1 & mp=$!; sleep 0.5;
             jack_connect "metro:240_bpm" "Orvane:inport 2"; sleep 1;
             import -window root "$OUT/$NAME.png"; sleep 1; import -window root "$OUT/$NAME-later.png";
             kill $mp'
    fi
    NAME=$name STEPS=$steps run_inside "$session"
    rc=$?
    if [ $rc -ne 0 ]; then
      echo "FAIL: $name: exit code $rc" >&2
      fail=1
    fi
  done
done

# Two grabs a second apart differ at the meters (the inputs card, top left).
if ! "$py" - "$out/en-0-spectrum.png" "$out/en-0-spectrum-later.png" <<'PY'
import sys, zlib, struct
def read(path):
    data = open(path, "rb").read()
    w, h = struct.unpack(">II", data[16:24])
    pos, idat = 8, b""
    while pos < len(data):
        n = struct.unpack(">I", data[pos:pos+4])[0]
        kind = data[pos+4:pos+8]
        if kind == b"IDAT":
            idat += data[pos+8:pos+8+n]
        pos += 12 + n
    return w, h, zlib.decompress(idat), data[25]
a, b = read(sys.argv[1]), read(sys.argv[2])
w, h, ra, ctype = a
bpp = 4 if ctype == 6 else 3
stride = w * bpp + 1
# Unfiltered comparison is enough to tell rows apart: compare the raw rows of the card.
def rows(raw):
    return [raw[y*stride:(y+1)*stride] for y in range(130, 650)]
diff = sum(1 for x, y in zip(rows(a[2]), rows(b[2])) if x != y)
print("rows differing in the inputs card:", diff)
sys.exit(0 if diff > 0 else 1)
PY
then
  echo "FAIL: the meters did not move between two grabs" >&2
  fail=1
fi

# No reachable audio: the red message shows.
settings en 0
export JACK_DEFAULT_SERVER="orvane-gui-none-$$"
NAME=no-audio STEPS='import -window root "$OUT/$NAME.png"' run_inside "$session" || fail=1
# The window takes the screen's room: the message bar sits at its foot, so the whole grab is searched.
if ! convert "$out/no-audio.png" -fill black +opaque "#ff5c6c" -format "%[fx:mean*w*h]" info: \
     | awk '{ exit !($1 > 50) }'; then
  echo "FAIL: no red message without audio" >&2
  fail=1
fi
exit $fail
