#!/usr/bin/env bash
# Helpers for scripts that drive the real program from outside under a fresh X server: find its window,
# click at the coordinates of its 1024x768 canvas, type, take screenshots, wait for it to end. The caller
# sets width, height, artefacts and program; source this file.

fail() { echo "FAIL: $*" >&2; exit 1; }

windows() { xdotool search --onlyvisible --name '^La Velandoria$' 2>/dev/null | wc -l; }

wait_for_window() {
    for _ in $(seq 200); do
        [ "$(windows)" -ge 1 ] && return 0
        sleep 0.1
    done
    fail "no window appeared"
}

# Waits until the number of visible program windows is $1: a message box is a second window.
wait_for_windows() {
    for _ in $(seq 50); do
        [ "$(windows)" -eq "$1" ] && return 0
        sleep 0.1
    done
    fail "${2:-expected $1 windows, found $(windows)}"
}

# Canvas coordinates of the 1024x768 layout to display pixels.
at_canvas() {
    awk -v w="$width" -v h="$height" -v cx="$1" -v cy="$2" 'BEGIN {
        s = (w / 1024 < h / 768) ? w / 1024 : h / 768
        printf "%d %d\n", (w - 1024 * s) / 2 + cx * s, (h - 768 * s) / 2 + cy * s }'
}
click_canvas() {
    local x y
    read -r x y < <(at_canvas "$1" "$2")
    xdotool mousemove "$x" "$y" sleep 0.2 click 1 sleep "${3:-0.5}"
}
# Presses at one canvas point and releases at another, in small moves, as a hand drags.
drag_canvas() {
    local x0 y0 x1 y1
    read -r x0 y0 < <(at_canvas "$1" "$2")
    read -r x1 y1 < <(at_canvas "$3" "$4")
    xdotool mousemove "$x0" "$y0" sleep 0.2 mousedown 1 sleep 0.2
    for i in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $((x0 + (x1 - x0) * i / 8)) $((y0 + (y1 - y0) * i / 8)) sleep 0.05
    done
    xdotool sleep 0.2 mouseup 1 sleep 0.5
}
# Holds the button down at a canvas point for $3 seconds.
hold_canvas() {
    local x y
    read -r x y < <(at_canvas "$1" "$2")
    xdotool mousemove "$x" "$y" sleep 0.2 mousedown 1 sleep "$3" mouseup 1 sleep 0.5
}
type_text() { xdotool type --delay 40 "$1"; }
key() { xdotool key "$@" && sleep 0.4; }

shot() { import -window root "$artefacts/$1.png"; }

# The text of a canvas rectangle as OCR reads it from the display, upper-cased; empty without tesseract.
read_canvas() {
    command -v tesseract >/dev/null || return 0
    local x0 y0 x1 y1 file
    read -r x0 y0 < <(at_canvas "$1" "$2")
    read -r x1 y1 < <(at_canvas "$3" "$4")
    file=$(mktemp --suffix=.png)
    import -window root -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage -resize 300% "$file"
    tesseract "$file" - --psm 6 2>/dev/null | tr '[:lower:]' '[:upper:]'
    rm -f "$file"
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

sql() { sqlite3 "$database" "$1"; }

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
