#!/usr/bin/env bash
# Drives the real program under a fresh X server, with no window manager and then under openbox: one
# window holds every screen, the identification panel stays in front and blocks the menu behind it, Enter
# on a message box does not bring it back, a pupil's row lands in the per-user results file and survives
# SIGTERM and a second start, pending scheme choices are stored at SIGTERM, and "esci" ends the program
# cleanly.
# usage: run-program.sh <program> <data folder> <artefact folder> <width> <height>
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

windows() { xdotool search --onlyvisible --name '^La Velandoria$' 2>/dev/null | wc -l; }

wait_for_window() {
    for _ in $(seq 150); do
        [ "$(windows)" -ge 1 ] && return 0
        sleep 0.1
    done
    fail "no window appeared"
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
    xdotool mousemove "$x" "$y" sleep 0.3 click 1 sleep 0.5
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

rows() { sqlite3 "$database" "SELECT count(*) FROM questionari WHERE nome = 'ROSSI ANNA'"; }

# Runs inside the X server: one phase of the check, with or without a window manager.
inside() {
    local phase=$1 manager=$2 tag="$2-${width}x${height}"
    cd "$work"
    if [ "$manager" = openbox ]; then
        openbox >/dev/null 2>&1 &
        sleep 1
    fi
    "$program" >"$work/out" 2>"$work/err" &
    local pid=$!
    wait_for_window
    sleep 1.5
    case "$phase" in
    identify)
        import -window root "$artefacts/menu-$tag.png"
        click_canvas 252 446 # "Questionari": nobody is identified yet
        [ "$(windows)" -eq 1 ] || fail "the identification panel is not inside the one window ($manager)"
        import -window root "$artefacts/identification-$tag.png"
        # The panel is modal: the time line behind it does not open.
        click_canvas 252 338
        [ "$(windows)" -eq 1 ] || fail "a click behind the panel opened something ($manager)"
        # Tab to the confirm label with both boxes empty; Enter gives one message, Enter closes it.
        xdotool key Tab sleep 0.2 key Tab sleep 0.2 key Return sleep 1
        [ "$(windows)" -eq 2 ] || fail "no message for an empty name ($manager)"
        import -window root "$artefacts/incomplete-name-$tag.png"
        xdotool key Return sleep 1
        [ "$(windows)" -eq 1 ] || fail "Enter on the message box brought it back ($manager)"
        xdotool key Tab sleep 0.2 type --delay 60 "anna"
        xdotool key Tab sleep 0.2 type --delay 60 "rossi"
        xdotool key Return sleep 1.5
        [ "$(rows)" -eq 1 ] || fail "no row for the pupil ($manager)"
        # Whatever screen now shows, SIGTERM ends the run as the program's own exit does.
        kill -TERM $pid
        wait_for_exit $pid
        [ "$status" -eq 0 ] || fail "exit status $status after SIGTERM ($manager)"
        ;;
    pending)
        click_canvas 659 606 # "Schemi"
        xdotool type --delay 60 "anna"
        xdotool key Tab sleep 0.2 type --delay 60 "rossi"
        xdotool key Return sleep 1.5
        # By keyboard: a text carried to an arrow slot is refused with a message, then dropped into the
        # first empty box, which counts as a choice the screen keeps until it is left.
        xdotool key Tab sleep 0.3 key Return sleep 0.3 key Tab sleep 0.3 key Return sleep 1 key Return sleep 0.5
        xdotool key Tab sleep 0.3 key Return sleep 0.5 key Tab sleep 0.3 key Tab sleep 0.3 key Return sleep 1
        import -window root "$artefacts/scheme-pending-$tag.png"
        [ "$(sqlite3 "$database" "SELECT count(*) FROM schemi WHERE \"datavelandoria1\" IS NOT NULL")" -eq 0 ] ||
            fail "the scheme saved before it was left"
        kill -TERM $pid
        wait_for_exit $pid
        [ "$status" -eq 0 ] || fail "exit status $status after SIGTERM on the scheme"
        ;;
    again)
        [ "$(rows)" -eq 1 ] || fail "the second start lost the pupil's row ($manager)"
        if [ "$manager" = openbox ]; then
            # Closing the window from the desktop is the program's exit.
            xdotool key alt+F4
        else
            click_canvas 912 686 # "esci"
        fi
        wait_for_exit $pid
        [ "$status" -eq 0 ] || fail "exit status $status after esci ($manager)"
        ;;
    esac
}

if [ "${1:-}" = --inside ]; then
    inside "$2" "$3"
    exit 0
fi

export program data artefacts width=$4 height=$5
program=$(realpath "$1") data=$(realpath "$2") artefacts=$(realpath -m "$3")
mkdir -p "$artefacts"
export work database
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
database=$HOME/.local/share/velandoria/velandoria.db
[ ! -e "$data/velandoria.db" ] || fail "the build wrote a results database into the data folder"
# The program gets a copy of the data folder in its working folder, as a school's folder would be.
cp -r "$data" "$work/PerVeland"
in_xvfb() { xvfb-run -a -s "-screen 0 ${width}x${height}x24" "$0" --inside "$1" "$2"; }

for manager in none openbox; do
    rm -f "$database"
    in_xvfb identify "$manager"
    [ ! -e "$database-journal" ] || fail "database left open after SIGTERM (journal remains)"
    [ "$(sqlite3 "$database" 'PRAGMA integrity_check')" = ok ] || fail "database damaged"
    in_xvfb again "$manager"
    [ "$(rows)" -eq 1 ] || fail "a pupil's row was lost or doubled ($manager)"
    [ ! -e "$work/PerVeland/velandoria.db" ] || fail "a results database appeared in the data folder"
done
# SIGTERM while the relation schemes hold choices not yet stored: they are stored on the way out.
rm -f "$database"
in_xvfb pending none
[ "$(sqlite3 "$database" "SELECT ifnull(\"giusti velandoria1\", 0) + ifnull(\"errori velandoria1\", 0) FROM schemi WHERE nome = 'ROSSI ANNA'")" = 1.0 ] ||
    fail "the scheme's pending choice was lost at SIGTERM"

if grep -v -e '^QStandardPaths' -e 'openbox' "$work/err" | grep -q .; then
    cat "$work/err" >&2
    fail "the program printed on standard error"
fi
echo "1 passed, 0 failed"
