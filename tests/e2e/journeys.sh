#!/usr/bin/env bash
# The pupil's journeys through the real program, driven from outside with the pointer and the keyboard under
# a fresh X server; each reads the results file with sqlite3 afterwards and leaves its screenshots:
# - the typical request: menu, "Questionari", identification, ten answers, check, the archive with the score;
# - the time-line road: a jump to the first chapter, paging to its end, identification, the questionnaire
#   and its save, back to the time line and out by "Esci";
# - every exercise done once and left by its exit label, its results (pending ones too) stored.
# usage: journeys.sh <program> <data folder> <artefact folder> <width> <height>
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/drive.sh"

student="ROSSI ANNA"
identify() {
    sleep 0.5
    type_text "anna"
    key Tab
    type_text "rossi"
    key Return
    sleep 1
}
row() { sql "SELECT $2 FROM $1 WHERE nome = '$student'"; }

# The check of the questionnaire in front: V (or F) on every row, then the check button.
answer_questionnaire() {
    local column=$1 i
    for i in $(seq 0 9); do click_canvas "$column" $((97 + 50 * i)) 0.1; done
    click_canvas 909 538 1
}

typical() {
    shot "typical-menu-$tag"
    click_canvas 252 446 # "Questionari": nobody is identified yet
    shot "typical-identification-$tag"
    identify
    [ "$(row questionari 'count(*)')" -eq 1 ] || fail "identification made no row in questionari"
    answer_questionnaire 710
    shot "typical-checked-$tag"
    local score
    score=$(row questionari australopiteco)
    [ -n "$score" ] || fail "the check stored no score"
    [ -n "$(row questionari data1)" ] || fail "the check stored no date"
    if command -v tesseract >/dev/null; then
        [ "$(read_canvas 706 590 784 618 | tr -dc 0-9)" = "$score" ] || fail "the score box does not show the stored $score"
    fi
    click_canvas 909 167 1.5 # "Archivio dei risultati"
    shot "typical-archive-$tag"
    [ "$(windows)" -eq 1 ] || fail "the archive did not open in the program's window"
    if command -v tesseract >/dev/null; then
        local first
        first=$(read_canvas 8 96 372 130)
        [[ "$first" == *"$score"* ]] || fail "the archive's first questionnaire row does not show $score: $first"
        [[ "$(read_canvas 0 0 1024 26)" == *"ROSSI"* ]] || fail "the archive does not name the pupil"
    fi
    click_canvas 886 640 # "Esco" on the archive
}

road() {
    click_canvas 252 338 1 # "La Velandoria": no identification
    shot "road-timeline-$tag"
    click_canvas 240 470 1 # "Avanti veloce nel tempo": the Australopithecus opens
    shot "road-chapter-$tag"
    local slides i
    slides=$(grep -c '^\[diapositiva' "$work/PerVeland/testi/era1.txt")
    for i in $(seq "$slides"); do click_canvas 772 377 0.4; done # "AVANTI >>" to the end of the chapter
    shot "road-identification-$tag"
    identify
    shot "road-questionnaire-$tag"
    if command -v tesseract >/dev/null; then
        [[ "$(read_canvas 16 10 1008 52)" == *AUSTRALOPITEC* ]] || fail "the chapter's end did not open its questionnaire"
    fi
    answer_questionnaire 770
    [ -n "$(row questionari australopiteco)" ] || fail "the questionnaire reached from the time line stored nothing"
    click_canvas 909 105 1 # back to the time line
    shot "road-back-$tag"
    click_canvas 928 732 # "Esci"
}

exercise() {
    local name=$1
    case "$name" in
    tables)
        click_canvas 659 554
        identify
        click_canvas 229 50 0.3 # a cell, then a line of the list
        click_canvas 600 318 0.3
        click_canvas 118 402 1 # check
        shot "exercise-tables-$tag"
        click_canvas 395 613 # "Esco"
        ;;
    observation)
        click_canvas 885 554
        identify
        click_canvas 200 18 0.3
        click_canvas 200 40 0.3
        click_canvas 626 426 1
        shot "exercise-observation-$tag"
        click_canvas 930 733
        ;;
    schemes)
        click_canvas 659 606
        identify
        drag_canvas 959 119 110 150 # the down arrow onto the first slot: kept until the screen is left
        drag_canvas 868 189 110 340 # the up arrow onto the second: a wrong choice
        shot "exercise-schemes-$tag"
        [ -z "$(row schemi '"datavelandoria1"')" ] || fail "the scheme saved before it was left"
        click_canvas 914 672
        ;;
    rewrite)
        click_canvas 885 617
        identify
        click_canvas 338 90 0.3
        xdotool type --delay 5 "Gli australopitechi camminavano su due piedi nelle savane africane; poi vennero gli uomini abili che fecero i primi strumenti di pietra."
        sleep 0.3
        click_canvas 708 73 1
        shot "exercise-rewrite-$tag"
        click_canvas 888 721
        ;;
    concepts)
        click_canvas 252 506
        identify
        local p
        # One option of each question, then every overconcept: at least one is right, so the totals count.
        for p in "35 225" "195 225" "355 225" "565 225" "105 366" "283 366" "461 366" "639 366" "105 406" \
            "283 406" "461 406"; do
            click_canvas $p 0.3
        done
        shot "exercise-concepts-$tag"
        [ -z "$(row concetti data)" ] || fail "the concepts saved before they were left"
        click_canvas 944 693
        ;;
    questionnaire)
        click_canvas 252 446
        identify
        answer_questionnaire 770
        shot "exercise-questionnaire-$tag"
        click_canvas 909 255
        ;;
    esac
}

stored() {
    case "$1" in
    tables) row tabelle '"datavelandoria1" IS NOT NULL AND "tabvelandoria1err" + "tabvelandoria1pun" > 0' ;;
    observation) row osserva 'datalabvelandoria IS NOT NULL AND velandoriasu > 0' ;;
    schemes) row schemi '"datavelandoria1" IS NOT NULL AND "giusti velandoria1" = 1 AND "errori velandoria1" = 1' ;;
    rewrite) row rielabora '"data velandoria" IS NOT NULL AND length(velandoria1) > 120' ;;
    concepts) row concetti 'data IS NOT NULL AND sovragiusti >= 1' ;;
    questionnaire) row questionari 'data1 IS NOT NULL AND australopiteco IS NOT NULL' ;;
    esac
}

inside() {
    tag="$1-${width}x${height}"
    cd "$work"
    "$program" >>"$work/out" 2>>"$work/err" &
    local pid=$!
    wait_for_window
    sleep 1.5
    case "$1" in
    typical) typical ;;
    road) road ;;
    *) exercise "$1" ;;
    esac
    wait_for_exit $pid
    [ "$status" -eq 0 ] || fail "exit status $status at the end of $1"
}

if [ "${1:-}" = --inside ]; then
    inside "$2"
    exit 0
fi

width=$4 height=$5
prepare_run "$1" "$2" "$3"
in_xvfb() { xvfb-run -a -s "-screen 0 ${width}x${height}x24" "$0" --inside "$1"; }

passed=0
for journey in typical road; do
    rm -f "$database"
    in_xvfb "$journey"
    [ "$(sql 'PRAGMA integrity_check')" = ok ] || fail "database damaged after $journey"
    passed=$((passed + 1))
done
# One results file for all the exercises: each one's results must still be there after the others.
rm -f "$database"
done_exercises=()
for name in questionnaire tables observation schemes rewrite concepts; do
    in_xvfb "$name"
    done_exercises+=("$name")
    for earlier in "${done_exercises[@]}"; do
        [ "$(stored "$earlier")" = 1 ] || fail "the results of $earlier are not stored (after $name)"
    done
    passed=$((passed + 1))
done
[ "$(sql 'PRAGMA integrity_check')" = ok ] || fail "database damaged"
# There is no sound server here; Qt's sound layer says so once.
if grep -v -e '^QStandardPaths' -e '^PulseAudioService' "$work/err" | grep -q .; then
    cat "$work/err" >&2
    fail "the program printed on standard error"
fi
echo "$passed passed, 0 failed"
