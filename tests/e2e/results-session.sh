#!/usr/bin/env bash
# Results go to the pupil who earned them, whatever way the program is left, and a hurried hand cannot do
# what it did not mean to: the real program under a fresh X server, driven with the pointer and the keys,
# its results file read with sqlite3 after each run.
# - a pupil finds concepts and the teacher looks another pupil up in the archive before the program ends,
#   by every way out: the concepts stay the first pupil's, and the other pupil gets no row;
# - a double click on "Archivio dei risultati" opens the archive and does not go on to its "Esco";
# - Escape closes the name panel: the keys typed after it make no pupil.
# usage: results-session.sh <program> <data folder> <artefact folder> <width> <height>
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/drive.sh"

xeno="ZETA XENO" yara="YPSILON YARA"
count() { sql "SELECT count(*) FROM $1 WHERE nome = '$2'"; }

start() {
    "$program" >>"$work/out" 2>>"$work/err" &
    pid=$!
    wait_for_window
    sleep 1.5
}
identify() {
    sleep 0.5
    type_text "$1"
    key Tab
    type_text "$2"
    key Return
    sleep 1
}
# Xeno opens the concepts and clicks the seven overconcepts: some right, some wrong, all counted.
find_concepts() {
    click_canvas 252 506
    identify xeno zeta
    local x y
    for y in 367 407; do
        for x in 105 283 461 639; do
            [ "$y" = 407 ] && [ "$x" = 639 ] && continue
            click_canvas "$x" "$y" 0.3
        done
    done
}
# The archive says which tables hold nothing for the pupil it shows, one message each.
dismiss_messages() {
    for _ in 1 2 3 4 5 6; do
        sleep 0.5
        [ "$(windows)" -gt 1 ] || return 0
        # With no window manager nobody gives the message box the keyboard: give it ourselves.
        xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^La Velandoria$' | tail -1)"
        key Return
    done
}
# In the archive, the teacher looks Yara up.
search_yara() {
    click_canvas 757 642 1 # "Archivio dei risultati"
    dismiss_messages
    click_canvas 886 116
    type_text yara
    click_canvas 886 210
    type_text ypsilon
    click_canvas 886 282 1 # "Cerca"
    dismiss_messages
    shot "archive-yara"
}

inside() {
    local case=$1
    cd "$work"
    start
    case "$case" in
    menu-exit)
        find_concepts
        click_canvas 944 642 1 # "Menù"
        click_canvas 912 686    # "esci"
        ;;
    search-exit)
        find_concepts
        search_yara
        click_canvas 886 640 # "Esco"
        ;;
    search-torna-menu-exit)
        find_concepts
        search_yara
        click_canvas 886 566 1 # "TORNA"
        click_canvas 944 642 1 # "Menù"
        click_canvas 912 686    # "esci"
        ;;
    search-sigterm)
        find_concepts
        search_yara
        kill -TERM "$pid"
        ;;
    search-window-close)
        find_concepts
        search_yara
        xdotool key alt+F4
        ;;
    double-click)
        click_canvas 659 606 # "Schemi" on the menu
        identify xeno zeta
        local x y
        read -r x y < <(at_canvas 914 622)
        xdotool mousemove "$x" "$y" sleep 0.3 click --repeat 2 --delay 90 1 sleep 1.5
        shot "double-click-$case"
        dismiss_messages
        [ "$(windows)" -ge 1 ] || fail "a double click on the archive link went on to the archive's Esco"
        kill -0 "$pid" || fail "a double click on the archive link ended the program"
        shot "double-click-archive"
        click_canvas 886 640 # "Esco", now meant
        ;;
    escape-panel)
        click_canvas 252 446 # "Questionari"
        key Escape
        sleep 0.5
        shot "escape-panel"
        type_text anna
        key Tab
        type_text rossi
        key Return
        sleep 1
        kill -TERM "$pid"
        ;;
    esac
    wait_for_exit "$pid"
    [ "$status" -eq 0 ] || fail "exit status $status in $case"
}

if [ "${1:-}" = --inside ]; then
    inside "$2"
    exit 0
fi

width=$4 height=$5
prepare_run "$1" "$2" "$3"
xvfb() { in_private_x "${width}x${height}" "$0" --inside "$1"; }
openbox_xvfb() { in_private_x "${width}x${height}" bash -c "openbox & sleep 1; '$0' --inside '$1'"; }

passed=0
for way in menu-exit search-exit search-torna-menu-exit search-sigterm search-window-close; do
    rm -f "$database"
    mkdir -p "$(dirname "$database")"
    # Yara did a table in an earlier run.
    xvfb escape-panel
    sql "INSERT INTO tabelle (nome, tabvelandoria1pun) VALUES ('$yara', 4)"
    if [ "$way" = search-window-close ]; then openbox_xvfb "$way"; else xvfb "$way"; fi
    [ "$(count concetti "$yara")" = 0 ] || fail "$way: Xeno's concepts went to Yara"
    [ "$(count concetti "$xeno")" = 1 ] || fail "$way: Xeno has no concepts row"
    found=$(sql "SELECT CAST(sovragiusti + sovrasbagliati AS INTEGER) FROM concetti WHERE nome = '$xeno'")
    [ "$found" = 7 ] ||
        fail "$way: Xeno's seven overconcepts are not stored ($found)"
    [ "$(sql "SELECT tabvelandoria1pun FROM tabelle WHERE nome = '$yara'")" = 4 ] || fail "$way: Yara's table changed"
    passed=$((passed + 1))
done

# Escape on the name panel: nobody was made by the keys typed after it (the run above began with it).
[ "$(sql "SELECT count(*) FROM questionari")" = 0 ] || fail "the keys after Escape made a pupil"
passed=$((passed + 1))

rm -f "$database"
xvfb double-click
passed=$((passed + 1))

[ "$(sql 'PRAGMA integrity_check')" = ok ] || fail "database damaged"
echo "$passed passed, 0 failed"
