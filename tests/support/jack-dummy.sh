# Sourced by the scripts that run the built program: a private JACK dummy
# server (48 kHz, 256 frames, 8 in and 8 out), started and stopped by its pid.
jack_pid=""

# start_jack_dummy <server name> <log file>: returns 1 (the log printed) when
# the server does not answer within 5 s.
start_jack_dummy() {
  export JACK_NO_AUDIO_RESERVATION=1
  jackd --no-realtime --name "$1" -d dummy -r 48000 -p 256 -C 8 -P 8 >"$2" 2>&1 &
  jack_pid=$!
  for _ in $(seq 1 50); do jack_lsp -s "$1" >/dev/null 2>&1 && break; sleep 0.1; done
  if ! jack_lsp -s "$1" >/dev/null 2>&1; then
    echo "the JACK dummy server did not start" >&2
    cat "$2" >&2
    return 1
  fi
}

# stop_jack_dummy: asks the server to end, then kills it after 5 s.
stop_jack_dummy() {
  if [ -n "$jack_pid" ]; then
    kill "$jack_pid" 2>/dev/null
    for _ in $(seq 1 50); do kill -0 "$jack_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$jack_pid" 2>/dev/null
    wait "$jack_pid" 2>/dev/null
    jack_pid=""
  fi
}
