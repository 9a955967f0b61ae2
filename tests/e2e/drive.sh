#!/usr/bin/env bash
# Helpers for the monkey, which drives the real program from outside under a fresh X server at random points:
# a private run, its own X server, the program's window, its end. Scripted journeys use atspi.py instead.
# source this file.

fail() { echo "FAIL: $*" >&2; exit 1; }

windows() { xdotool search --onlyvisible --name '^La Velandoria$' 2>/dev/null | wc -l; }

wait_for_window() {
    for _ in $(seq 200); do
        [ "$(windows)" -ge 1 ] && return 0
        sleep 0.1
    done
    fail "no window appeared"
}

# Sets status to the exit status of the program, which must end within 20 seconds. It runs in this shell,
# not in a command substitution, which could not wait for the program.
wait_for_exit() {
    for _ in $(seq 200); do
        if ! kill -0 "$1" 2>/dev/null; then
            status=0
            wait "$1" || status=$?
            return
        fi
        sleep 0.1
    done
    kill -9 "$1"
    fail "the program did not end"
}

# A private home, runtime folder and copy of the data folder for one run, removed at the end.
prepare_run() {
    program=$(realpath "$1") data=$(realpath "$2") artefacts=$(realpath -m "$3")
    mkdir -p "$artefacts"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
    unset XDG_DATA_HOME XDG_CONFIG_HOME
    mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
    database=$HOME/.local/share/velandoria/velandoria.db
    cp -r "$data" "$work/PerVeland"
    export program data artefacts work database width height
}

# Runs a command on an X server of its own at WIDTHxHEIGHT: the server picks a free display number and says
# which once it is ready, so any number of runs can go at once. usage: in_private_x WIDTHxHEIGHT command...
in_private_x() {
    local size=$1 said xvfb status=0
    shift
    said=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$said" 2>"$said.log" &
    xvfb=$!
    for _ in $(seq 200); do
        grep -q . "$said" && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.05
    done
    grep -q . "$said" || { cat "$said.log" >&2; rm -f "$said" "$said.log"; fail "the X server did not start"; }
    DISPLAY=":$(head -n 1 "$said")" "$@" || status=$?
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null || true
    rm -f "$said" "$said.log"
    return "$status"
}
