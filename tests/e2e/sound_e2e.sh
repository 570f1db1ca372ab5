#!/usr/bin/env bash
# A built-in sound played through the program's own playback path reaches a real audio server: a
# PulseAudio server with a null sink whose monitor is recorded and measured.
set -euo pipefail
player=$1
for tool in pulseaudio parec sox; do command -v $tool >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }; done

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime HOME=$work
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

printf 'load-module module-null-sink sink_name=ci_sink\nset-default-sink ci_sink\nload-module module-native-protocol-unix auth-anonymous=1 socket=%s/pulse/native\n' \
  "$XDG_RUNTIME_DIR" >"$work/ci.pa"
mkdir -p "$XDG_RUNTIME_DIR/pulse"
pulseaudio -n -F "$work/ci.pa" --daemonize=no --exit-idle-time=-1 --log-target=file:"$work/pa.log" &
pids+=($!)
export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
for _ in $(seq 1 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { echo "FAIL: the audio server did not start"; cat "$work/pa.log"; exit 1; }

parec -d ci_sink.monitor --rate=48000 --channels=1 --format=s16le --latency-msec=50 >"$work/out.raw" &
pids+=($!)
# An idle null sink starts slowly: play only once the recording is under way.
for _ in $(seq 1 100); do [ -s "$work/out.raw" ] && break; sleep 0.05; done

# The player needs no display, whatever the caller's environment says.
export SDL_AUDIODRIVER=pulseaudio tmp=$work
QT_QPA_PLATFORM=offscreen "$player" || { echo "FAIL: the player could not play"; exit 1; }
sleep 0.3

peak=$(sox -t raw -r 48000 -e signed -b 16 -c 1 "$work/out.raw" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}')
echo "recorded peak amplitude: $peak"
if awk -v p="$peak" 'BEGIN { exit !(p > 0.05) }'; then
  echo "1 passed, 0 failed"
else
  echo "FAIL: no sound reached the audio server"
  echo "0 passed, 1 failed"
  exit 1
fi
