#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 La Velandoria developers
#
# A private PulseAudio server whose only output is a null sink, so that speech plays on a machine without a
# sound card and can be recorded from the sink's monitor.
#   pulse-null.sh start DIR        start it (socket DIR/native)
#   pulse-null.sh record DIR FILE  record what the sink plays into the WAV file FILE
#   pulse-null.sh end-record DIR   end the recording
#   pulse-null.sh stop DIR         end the recording and the server
#   pulse-null.sh unplug DIR       take the null sink away, as when a USB speaker is pulled out
#   pulse-null.sh plug DIR         give it back as the default output
# Each step waits for the state it needs, not a fixed time, for up to 30 s on a loaded machine.
# Exit status 77: this machine cannot run it (no pulseaudio); the test skips.
set -eu

command=$1
dir=$2
sink=velandoria_null
export PULSE_SERVER="unix:$dir/native"

skip() {
    echo "$1" >&2
    exit 77
}

case $command in
start)
    command -v pulseaudio >/dev/null || skip "pulseaudio is not installed (package pulseaudio)"
    command -v pactl >/dev/null || skip "pactl is not installed (package pulseaudio-utils)"
    mkdir -p "$dir/home"
    cat >"$dir/server.pa" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$dir/native
load-module module-null-sink sink_name=$sink
set-default-sink $sink
PA
    # Its own home and runtime folders: nothing of the user's sound set-up is read or touched.
    HOME="$dir/home" XDG_RUNTIME_DIR="$dir" PULSE_RUNTIME_PATH="$dir" PULSE_STATE_PATH="$dir" \
        setsid pulseaudio -n -F "$dir/server.pa" --daemonize=no --exit-idle-time=-1 --use-pid-file=false \
        --log-target=file:"$dir/server.log" </dev/null >/dev/null 2>&1 &
    echo $! >"$dir/server.pid"
    for _ in $(seq 300); do
        pactl info >/dev/null 2>&1 && exit 0
        sleep 0.1
    done
    cat "$dir/server.log" >&2 2>/dev/null || true
    echo "the private PulseAudio server did not start" >&2
    exit 1
    ;;
record)
    command -v parecord >/dev/null || skip "parecord is not installed (package pulseaudio-utils)"
    setsid parecord --device=$sink.monitor --file-format=wav --channels=1 --rate=22050 "$3" </dev/null \
        >/dev/null 2>"$dir/record.log" &
    echo $! >"$dir/record.pid"
    # Recording starts once the stream is connected.
    for _ in $(seq 300); do
        pactl list short source-outputs 2>/dev/null | grep -q . && exit 0
        sleep 0.1
    done
    echo "the recording did not start" >&2
    exit 1
    ;;
unplug)
    pactl unload-module module-null-sink
    ;;
plug)
    pactl load-module module-null-sink sink_name=$sink >/dev/null
    pactl set-default-sink $sink
    ;;
end-record | stop)
    names="record server"
    [ "$command" = stop ] || names=record
    # parecord writes the WAV header's lengths when it is ended. A background job of a script ignores SIGINT.
    for name in $names; do
        if [ -f "$dir/$name.pid" ]; then
            pid=$(cat "$dir/$name.pid")
            kill -TERM "$pid" 2>/dev/null || true
            for _ in $(seq 300); do
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.1
            done
            rm -f "$dir/$name.pid"
        fi
    done
    ;;
esac
