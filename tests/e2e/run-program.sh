#!/usr/bin/env bash
# Drives the real program under a fresh X server, with no window manager and then under openbox: one
# window holds every screen, the identification panel stays in front and blocks the menu behind it, Enter
# on a message box does not bring it back, a pupil's row lands in the per-user results file and survives
# SIGTERM and a second start, pending scheme choices are stored at SIGTERM, and "esci" ends the program
# cleanly.
# usage: run-program.sh <program> <data folder> <artefact folder> <width> <height>
set -euo pipefail

# shellcheck source=drive.sh
source "$(dirname "$(realpath "$0")")/drive.sh"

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
        # From the confirm label, past "Torna indietro", round to the first box.
        xdotool key Tab sleep 0.2 key Tab sleep 0.2 type --delay 60 "anna"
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

width=$4 height=$5
prepare_run "$1" "$2" "$3"
[ ! -e "$data/velandoria.db" ] || fail "the build wrote a results database into the data folder"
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
