#!/usr/bin/env bash
# Drives the real program under a fresh X server: the menu appears, "esci" ends it cleanly; and a missing
# database ends it with a message and a non-zero status, creating nothing.
# usage: run-program.sh <program> <data folder> <artefact folder> <width> <height>
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

wait_for_window() {
    for _ in $(seq 150); do
        xdotool search --onlyvisible --name '^La Velandoria$' >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "no window appeared"
}

# Canvas coordinates of the 1024x768 layout to display pixels.
click_canvas() {
    local x y
    read -r x y < <(awk -v w="$width" -v h="$height" -v cx="$1" -v cy="$2" 'BEGIN {
        s = (w / 1024 < h / 768) ? w / 1024 : h / 768
        printf "%d %d\n", (w - 1024 * s) / 2 + cx * s, (h - 768 * s) / 2 + cy * s }')
    xdotool mousemove "$x" "$y" sleep 0.3 click 1
}

# The exit status of the program, which must end within 20 seconds.
wait_for_exit() {
    for _ in $(seq 200); do
        if ! kill -0 "$1" 2>/dev/null; then
            local status=0
            wait "$1" || status=$?
            echo "$status"
            return
        fi
        sleep 0.1
    done
    kill -9 "$1"
    fail "the program did not end"
}

# Runs inside the X server: one phase of the check.
inside() {
    cd "$work"
    "$program" >"$work/out" 2>"$work/err" &
    local pid=$!
    wait_for_window
    sleep 1.5
    case "$1" in
    menu)
        import -window root "$artefacts/menu-${width}x${height}.png"
        click_canvas 912 686 # "esci"
        status=$(wait_for_exit $pid)
        [ "$status" -eq 0 ] || fail "exit status $status after esci"
        ;;
    missing)
        import -window root "$artefacts/missing-database-${width}x${height}.png"
        xdotool key Return
        status=$(wait_for_exit $pid)
        [ "$status" -ne 0 ] || fail "a missing database ended with status 0"
        ;;
    esac
}

if [ "${1:-}" = --inside ]; then
    inside "$2"
    exit 0
fi

export program data artefacts width=$4 height=$5
program=$(realpath "$1") data=$(realpath "$2") artefacts=$(realpath -m "$3")
mkdir -p "$artefacts"
export work
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The program gets a copy of the data folder, so the test never touches the build's results.
cp -r "$data" "$work/PerVeland"
in_xvfb() { xvfb-run -a -s "-screen 0 ${width}x${height}x24" "$0" --inside "$1"; }

in_xvfb menu
[ ! -e "$work/PerVeland/velandoria.db-journal" ] || fail "database left open (journal remains)"
[ "$(sqlite3 "$work/PerVeland/velandoria.db" 'PRAGMA integrity_check')" = ok ] || fail "database damaged"
if grep -q . "$work/err"; then
    cat "$work/err" >&2
    fail "the program printed on standard error"
fi

rm "$work/PerVeland/velandoria.db"
in_xvfb missing
[ ! -e "$work/PerVeland/velandoria.db" ] || fail "a database was created in place of the missing one"
echo "1 passed, 0 failed"
