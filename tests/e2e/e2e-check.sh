#!/usr/bin/env bash
# The built program run as a user runs it: under Xvfb at 1920x1080 with its
# own HOME and XDG folders, measuring on a private JACK dummy server whose
# output is wired back to three inputs: the reference straight, the two mics
# 10 ms later through a small JACK client (delay_client.py). drive.py
# presses its buttons, menus and keys (xdotool) and finds widgets by their
# visible texts on the accessibility bus; it checks what the screens, the
# saved files and the web viewer show. The English run checks; a second run
# in Japanese only grabs. Every screen and the main dialogs end up as PNG in
# the output folder.
# e2e-check.sh <orvane binary> <output folder>; exit 77 = skipped.
set -uo pipefail
binary=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/program-home.sh"
py=/usr/bin/python3
for tool in xvfb-run import compare xdotool jackd jack_connect jack_lsp dbus-run-session curl; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is missing" >&2
    exit 77
  fi
done
bus_launcher=/usr/libexec/at-spi-bus-launcher
if [ ! -x "$bus_launcher" ] || ! "$py" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null; then
  echo "skipped: the accessibility bus (at-spi2-core, gir1.2-atspi-2.0) is missing" >&2
  exit 77
fi

# A network of its own with one private address (as a computer on a hall's
# network has), so the web viewer's address and QR code are checked alike on
# every machine: one whose only address is public is offered none.
if [ -z "${E2E_IN_NETNS:-}" ] && [ "$(id -u)" -eq 0 ] && unshare --net true 2>/dev/null; then
  exec unshare --net env E2E_IN_NETNS=1 bash "$0" "$@"
fi
if [ -n "${E2E_IN_NETNS:-}" ]; then
  ip link set lo up
  ip link add zv-e2e0 type veth peer name zv-e2e1 && ip addr add 192.168.77.10/24 dev zv-e2e0 &&
    ip link set zv-e2e0 up && ip link set zv-e2e1 up ||
    echo "note: no private address in the test's network; the web viewer offers none" >&2
fi

rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
pids="$work/pids"
: >"$pids"
cleanup() {
  # Everything drive.py started (the program, JACK servers), by pid.
  while read -r pid; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
  done <"$pids"
  sleep 0.5
  while read -r pid; do
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  done <"$pids"
  rm -rf "$work"
}
trap cleanup EXIT

server="orvane-e2e-$$"
# A port of its own, so parallel runs do not meet.
port=$((20000 + $$ % 20000))

# settings <language>: a fresh home with the first run done and the loop set up.
settings() {
  fresh_home "$work/home" "$work/scratch"
  {
    jack_audio_settings
    cat <<CONF
[inputs]
system\\1\\role=2
system\\2\\role=1
system\\3\\role=1
system\\4\\role=0
system\\5\\role=0
system\\6\\role=0
system\\7\\role=0
system\\8\\role=0

[outputs]
system\\generator=1

[spl]
meters="1,0,1,0,1", "1,3,0,0,0", "2,3,0,0,0"

[web]
port=$port

[ui]
firstRunDone=true
language=$1
CONF
  } >"$work/home/config/Orvane/Orvane.conf"
}

# run_drive <language> <mode>: once more when the first try printed nothing
# at all (the X or bus set-up failed before drive.py ran).
run_drive() {
  run_drive_once "$@"
  local rc=$?
  if [ ! -s "$out/$1-$2-results.txt" ]; then
    echo "no output from drive.py ($1 $2, exit code $rc): trying once more" >&2
    cat "$out/$1-stderr.log" >&2
    run_drive_once "$@"
    rc=$?
  fi
  if ! grep -q '^finished: 0 failed' "$out/$1-$2-results.txt"; then
    echo "FAIL: drive.py $2 ($1) did not finish cleanly" >&2
    rc=1
  fi
  return $rc
}

run_drive_once() {
  settings "$1"
  in_home "$work/home" ORVANE="$binary" OUT="$out" E2E_WORK="$work/scratch" E2E_PIDS="$pids" E2E_LANG="$1" E2E_PORT="$port" \
    JACK_DEFAULT_SERVER="$server" JACK_NO_AUDIO_RESERVATION=1 \
    E2E_JACKD="jackd --no-realtime --name $server -d dummy -r 48000 -p 256 -C 8 -P 8" \
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 PYTHONPATH="$here" \
    xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- \
    bash -c '"$0" --launch-immediately >/dev/null 2>&1 & echo $! >>"$E2E_PIDS"; sleep 0.3; echo "starting $2 $3" >&2; exec "$1" "$2" "$3"' \
    "$bus_launcher" "$py" "$here/drive.py" "$2" 2>"$out/$1-stderr.log" | tee "$out/$1-$2-results.txt"
  local rc=${PIPESTATUS[0]}
  # The bus and the browser talk a lot there; what matters is at its end.
  [ $rc -eq 0 ] || tail -n 30 "$out/$1-stderr.log" >&2
  return $rc
}

fail=0
[ -n "${E2E_ONLY_PICTURES:-}" ] || run_drive en check || fail=1
for lang in en ja; do
  [ -n "${E2E_ONLY_CHECK:-}" ] || run_drive "$lang" pictures || fail=1
done
exit $fail
