#!/usr/bin/env bash
# Screenshots of every screen of the real program at every display size it must serve, driven from outside
# with the pointer and the keyboard under a fresh X server with no window manager: the menu, the
# identification panel, the time line at an opening and at a slide, the tables, the schemes, the
# observation, the rielaboration, the concepts with their help, the questionnaire before and after its check
# with a "Rivedi" slide open, and last the archive, the class register and the report, with the results of
# the others in them.
# usage: screenshots.sh <program> <data folder> <output folder> [WIDTHxHEIGHT ...]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/drive.sh"

identify() {
    sleep 0.5
    type_text "anna"
    key Tab
    type_text "rossi"
    key Return
    sleep 1
}

# Number of colours in a canvas rectangle of the display: one where nothing is drawn on the background.
colours_in() {
    local x0 y0 x1 y1
    read -r x0 y0 < <(at_canvas "$1" "$2")
    read -r x1 y1 < <(at_canvas "$3" "$4")
    import -window root -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage -format '%k' info:
}

questionnaire() {
    shot "menu-$tag"
    click_canvas 252 446 1 # "Questionari", nobody identified yet
    shot "identification-$tag"
    identify
    shot "questionnaire-$tag"
    local i
    for i in $(seq 0 9); do click_canvas 710 $((97 + 50 * i)) 0.1; done # V on every row
    click_canvas 909 538 1.5
    shot "questionnaire-checked-$tag"
    # A wrong answer offers its slide again; open the first one offered.
    for i in $(seq 0 9); do
        local top=$((74 + 50 * i))
        if [ "$(colours_in 626 $((top + 12)) 690 $((top + 34)))" -gt 1 ]; then
            click_canvas 658 $((top + 23)) 1.5
            shot "questionnaire-review-$tag"
            click_canvas 220 698 1 # "Torna al questionario"
            break
        fi
    done
    [ -e "$artefacts/questionnaire-review-$tag.png" ] || fail "no \"Rivedi\" after ten V answers at $tag"
    click_canvas 909 167 1.5 # "Archivio dei risultati"
    shot "archive-$tag"
    register
    click_canvas 886 398 1.5 # the link to the report
    shot "report-$tag"
}

# A class of classmates beside the pupil who did everything, so that the register has rows to show.
classmates() {
    local names=(BIANCHI COLOMBO ESPOSITO FERRARI GALLO GRECO LOMBARDI MANCINI MARINO MORETTI RICCI ROMANO RUSSO
        SANTORO VERDI CONTI "DE LUCA" FONTANA BARBIERI) i=0 n
    for n in "${names[@]}"; do
        i=$((i + 1))
        sql "INSERT INTO questionari (nome, australopiteco, data1, neolitico, data8) VALUES
             ('$n GIULIA', $((i % 11)), '2026-12-$((10 + i % 18)) 09:00:00', $(((i * 7) % 11)),
              '2026-12-20 10:00:00') ON CONFLICT DO NOTHING;
             INSERT INTO tabelle (nome, tabvelandoria1pun, tabvelandoria1err) VALUES ('$n GIULIA', $((i % 9)), $((8 - i % 9)))
             ON CONFLICT DO NOTHING;
             INSERT INTO classi (nome, classe) VALUES ('$n GIULIA', '$((1 + i % 3))B') ON CONFLICT DO NOTHING;"
    done
}

# The class register from the archive: the PIN chosen the first time, then every pupil.
register() {
    classmates
    click_canvas 886 471 1.5 # "Registro della classe"
    shot "register-pin-$tag"
    type_text 2468
    key Return
    type_text 2468
    key Return
    sleep 1
    shot "register-$tag"
    click_canvas 830 725 1.5 # "TORNA" to the archive
}

timeline() {
    click_canvas 252 338 1.5 # "La Velandoria"
    shot "timeline-$tag"
    click_canvas 240 470 1.5 # "Avanti veloce nel tempo": the first era's opening
    shot "timeline-opening-$tag"
    click_canvas 772 377 1.5 # "AVANTI >>"
    shot "timeline-slide-$tag"
}

activity() {
    click_canvas "$2" "$3" 1
    identify
    sleep 0.5
    shot "$1-$tag"
}

inside() {
    tag="${width}x${height}"
    cd "$work"
    "$program" >>"$work/out" 2>>"$work/err" &
    local pid=$!
    wait_for_window
    sleep 1.5
    case "$1" in
    questionnaire) questionnaire ;;
    timeline) timeline ;;
    tables) activity tables 659 554 ;;
    schemes) activity schemes 659 606 ;;
    observation) activity observation 885 554 ;;
    rewrite)
        activity rewrite 885 617
        # A composition checked, so that the report has something to show.
        click_canvas 338 90 0.3
        xdotool type --delay 5 "Gli australopitechi camminavano su due piedi nelle savane africane; poi vennero gli uomini abili che fecero i primi strumenti di pietra."
        click_canvas 708 73 1
        shot "rewrite-checked-$tag"
        ;;
    concepts)
        activity concepts 252 506
        click_canvas 165 692 1.5 # "? Aiuto ?"
        shot "concepts-help-$tag"
        key Return
        # One option of each question and every overconcept: the results are stored at the end of the run.
        local p
        for p in "35 225" "195 225" "355 225" "565 225" "105 366" "283 366" "461 366" "639 366" "105 406" \
            "283 406" "461 406"; do
            click_canvas $p 0.3
        done
        shot "concepts-answered-$tag"
        ;;
    esac
    kill -TERM "$pid"
    wait_for_exit "$pid"
    [ "$status" -eq 0 ] || fail "exit status $status after the $1 screenshots at $tag"
}

if [ "${1:-}" = --inside ]; then
    inside "$2"
    exit 0
fi

[ $# -ge 3 ] || { echo "usage: $0 <program> <data folder> <output folder> [WIDTHxHEIGHT ...]" >&2; exit 2; }
sizes=("${@:4}")
[ ${#sizes[@]} -gt 0 ] || sizes=(1024x768 1366x768 1920x1080 3840x2160)
width=0 height=0
prepare_run "$1" "$2" "$3"
for size in "${sizes[@]}"; do
    width=${size%x*} height=${size#*x}
    export width height
    rm -f "$database"
    # The questionnaire comes last: its archive and report then show every exercise's results.
    for part in timeline tables schemes observation rewrite concepts questionnaire; do
        in_private_x "${width}x${height}" "$0" --inside "$part"
    done
    [ "$(sql 'PRAGMA integrity_check')" = ok ] || fail "database damaged at $size"
    echo "$size: $(ls "$artefacts" | grep -c -- "-$size.png") screenshots"
done
echo "screenshots in $artefacts"
