#!/usr/bin/env bash
# The real program with its surroundings broken, driven from outside under a fresh X server:
# - no pictures at all, every MIDI file corrupt or missing, no sound device, no printer, a slide file a
#   teacher broke (told once, when its era opens) and a results file whose question bank lost a topic: the
#   program starts, the pupil goes through the time line, a questionnaire and a printout (kept as a PDF),
#   and it ends cleanly with the results stored;
# - the results file on a small disk that fills up: the check gives one message, the program goes on and
#   the results stored before are intact.
# usage: run-faults.sh <program> <data folder> <artefact folder> <width> <height>
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/../e2e/drive.sh"

identify() {
    sleep 0.5
    type_text "anna"
    key Tab
    type_text "rossi"
    key Return
    sleep 1
}
answer_questionnaire() {
    local i
    for i in $(seq 0 9); do click_canvas 710 $((97 + 50 * i)) 0.1; done
    click_canvas 909 538 1
}

broken() {
    shot "broken-menu-$tag"
    click_canvas 252 338 1 # the time line, with no pictures and a broken slide file
    click_canvas 240 470 1 # era 1, whose slide file is broken: the pupil is told once
    shot "broken-slides-$tag"
    [ "$(windows)" -eq 2 ] || fail "the broken slide file was not told to the pupil"
    key Return
    sleep 0.5
    [ "$(windows)" -eq 1 ] || fail "more than one message for the broken slide file"
    local i
    for i in 1 2 3; do click_canvas 772 377 0.4; done
    shot "broken-timeline-$tag"
    click_canvas 405 732 1 # "Menù"
    click_canvas 252 446 # "Questionari": the topic the bank had lost is back
    identify
    answer_questionnaire
    shot "broken-questionnaire-$tag"
    [ "$(windows)" -eq 1 ] || fail "a message came up with no printer, sound or pictures"
    click_canvas 909 211 1 # "Menù"
    click_canvas 885 617 1.5 # "Rielabora": write, store, print with no printer
    click_canvas 338 90 0.3
    xdotool type --delay 5 "Gli australopitechi camminavano su due piedi nelle savane africane; poi vennero gli uomini abili che fecero i primi strumenti di pietra."
    click_canvas 708 73 1
    click_canvas 886 506 2 # print with no printer: the page is kept as a PDF, and one message says where
    shot "broken-print-$tag"
    [ "$(windows)" -eq 2 ] || fail "printing with no printer said nothing"
    key Return
    [ "$(windows)" -eq 1 ] || fail "more than one message for one printout"
    ls "$HOME"/Documents/*.pdf >/dev/null 2>&1 || fail "with no printer the page was not kept"
    click_canvas 888 721 # "Esco"
}

full() {
    click_canvas 252 446
    identify
    answer_questionnaire # the first check fits on the disk
    [ "$(windows)" -eq 1 ] || fail "the first check did not fit on the disk"
    click_canvas 909 211 1 # "Menù"
    click_canvas 885 617 1.5 # "Rielabora", whose row is made as it opens
    dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true
    dd if=/dev/zero of="$disk/filler2" bs=1 2>/dev/null || true
    click_canvas 338 90 0.3
    xdotool type --delay 2 "$(printf 'Ora il disco è pieno e questo testo non ci sta più: il programma lo dice una volta sola e poi va avanti. %.0s' 1 2)"
    click_canvas 708 73 1.5
    shot "full-message-$tag"
    [ "$(windows)" -eq 2 ] || fail "no message when the disk was full"
    key Return
    sleep 0.5
    [ "$(windows)" -eq 1 ] || fail "more than one message for one failed save"
    # Room again: the same composition is stored at the next try.
    rm -f "$disk/filler" "$disk/filler2"
    click_canvas 708 73 1.5
    [ "$(windows)" -eq 1 ] || fail "the save after the disk had room again failed"
    shot "full-after-$tag"
    click_canvas 888 721 # "Esco"
}

inside() {
    tag="$1-${width}x${height}"
    cd "$work"
    local options=()
    [ "$1" = full ] && options=(--database "$disk/velandoria.db")
    # No sound server, no printer server.
    env -u PULSE_SERVER CUPS_SERVER="$work/no-cups" "$program" "${options[@]}" >>"$work/out" 2>>"$work/err" &
    local pid=$!
    wait_for_window
    sleep 1.5
    "$1"
    wait_for_exit $pid
    [ "$status" -eq 0 ] || fail "exit status $status at the end of $1"
}

if [ "${1:-}" = --inside ]; then
    inside "$2"
    exit 0
fi

width=$4 height=$5
prepare_run "$1" "$2" "$3"
export disk=""
in_xvfb() { xvfb-run -a -s "-screen 0 ${width}x${height}x24" "$0" --inside "$1"; }

# The data folder as a careless copy could leave it.
find "$work/PerVeland" -name '*.jpg' -delete
for midi in "$work"/PerVeland/*.mid; do head -c 100 /dev/urandom >"$midi"; done
rm -f "$work/PerVeland/canyon.mid"
sed -i '0,/^\[diapositiva 1\]$/{/^\[diapositiva 1\]$/d}' "$work/PerVeland/testi/era1.txt"
# A first run makes the results file; then the question bank loses a topic.
passed=0
in_xvfb broken
[ "$(sql "SELECT count(*) FROM questionari WHERE australopiteco IS NOT NULL")" = 1 ] || fail "no score stored"
sql "DELETE FROM domande WHERE argomento = 'L''Australopiteco'"
: >"$work/err"
in_xvfb broken
[ "$(sql 'PRAGMA integrity_check')" = ok ] || fail "database damaged"
[ "$(sql "SELECT count(*) FROM rielabora WHERE length(velandoria1) > 120")" = 1 ] || fail "the composition was not stored"
# The broken slide file is told once, by file and line; nothing else is printed.
# Qt's sound layer says once that there is no sound server; that is the fault being tried.
messages=$(grep -v -e '^QStandardPaths' -e '^PulseAudioService' "$work/err" || true)
[ "$(grep -c . <<<"$messages")" -eq 1 ] && grep -q 'era1.txt, riga [0-9]' <<<"$messages" ||
    fail "expected one message about era1.txt with its line, got: $messages"
passed=$((passed + 1))

if mkdir -p "$work/disk" && mount -t tmpfs -o size=384k velandoria-faults "$work/disk" 2>/dev/null; then
    disk=$work/disk
    trap 'umount -l "$disk"; rm -rf "$work"' EXIT
    in_xvfb full
    [ "$(sqlite3 "$disk/velandoria.db" 'PRAGMA integrity_check')" = ok ] || fail "database damaged by the full disk"
    [ "$(sqlite3 "$disk/velandoria.db" "SELECT count(*) FROM questionari WHERE australopiteco IS NOT NULL")" = 1 ] ||
        fail "the score stored before the disk filled up was lost"
    [ "$(sqlite3 "$disk/velandoria.db" "SELECT count(*) FROM rielabora WHERE velandoria1 LIKE 'Ora il disco%'")" = 1 ] ||
        fail "the composition was not stored once the disk had room"
    passed=$((passed + 1))
else
    echo "note: no small filesystem could be mounted here; the full disk was not tried"
fi
echo "$passed passed, 0 failed"
