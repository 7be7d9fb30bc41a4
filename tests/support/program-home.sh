# Sourced by the scripts that run the built program with folders of its own.

# fresh_home <folder> [more folders...]: an empty home with the XDG folders the
# program is given (config, data, cache, runtime), and any further folders.
fresh_home() {
  rm -rf "$1"
  mkdir -p "$1/config/Orvane" "$1/data" "$1/cache" "$1/runtime" "${@:2}"
  chmod 700 "$1/runtime"
}

# jack_audio_settings: the settings' audio section for the private JACK dummy
# server (48 kHz, 256 frames, its system ports).
jack_audio_settings() {
  cat <<CONF
[audio]
api=jack
inputDevice=system
outputDevice=system
sampleRate=48000
bufferFrames=256

CONF
}

# in_home <folder> <command...>: the command with HOME and the XDG folders in
# the given home; put NAME=value pairs first to set more.
in_home() {
  local home=$1
  shift
  env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" "$@"
}
