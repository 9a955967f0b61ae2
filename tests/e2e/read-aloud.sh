#!/usr/bin/env bash
# The real program reads a slide of the time line aloud through a private sound server with a null sink:
# the press on "Leggi ad alta voce" beside the text gives speech at the sink (recorded into a WAV file) and
# marks one word after the other in the text (screenshots while it reads); a second press stops it.
# usage: read-aloud.sh <program> <data folder> <artefact folder>
# Exit status 77: no private sound server can run here; the test skips.
set -euo pipefail
export width=1024 height=768
here=$(dirname "$(realpath "$0")")
# shellcheck source=drive.sh
source "$here/drive.sh"
pulse="$here/../speech/pulse-null.sh"

# The bounding box of the marked word's yellow inside the slide's text box of a screenshot, or nothing.
marked_box() {
    convert "$1" -crop 674x300+330+400 +repage -fill black +opaque '#FFFF00' -fill white -opaque '#FFFF00' \
        -trim -format '%wx%h%O' info: 2>/dev/null | grep -v '^1x1' || true
}

inside() {
    cd "$work"
    "$program" >>"$work/out" 2>>"$work/err" &
    local pid=$!
    wait_for_window
    sleep 1.5
    click_canvas 252 338 1 # "La Velandoria"
    click_canvas 240 470 1 # "Avanti veloce nel tempo": the first chapter opens on its first slide
    shot read-aloud-slide
    [ -z "$(marked_box "$artefacts/read-aloud-slide.png")" ] || fail "a word is marked before the press"
    sh "$pulse" record "$work/pulse" "$artefacts/read-aloud-slide.wav"
    click_canvas 982 376 0.1 # "Leggi ad alta voce"
    local i boxes=()
    for i in $(seq 12); do
        shot "read-aloud-$i"
        boxes+=("$(marked_box "$artefacts/read-aloud-$i.png")")
        sleep 0.25
    done
    click_canvas 982 376 1 # a second press stops it
    sh "$pulse" end-record "$work/pulse"
    shot read-aloud-stopped
    [ -z "$(marked_box "$artefacts/read-aloud-stopped.png")" ] || fail "a word is still marked after the second press"

    # Words marked one after the other: several different places in the text, in reading order.
    local distinct
    distinct=$(printf '%s\n' "${boxes[@]}" | grep . | uniq | wc -l)
    [ "$distinct" -ge 4 ] || fail "only $distinct marked places while reading: ${boxes[*]}"
    kill -TERM "$pid"
    wait_for_exit "$pid"
    [ "$status" -eq 0 ] || fail "exit status $status"
}

if [ "${1:-}" = --inside ]; then
    inside
    exit 0
fi

prepare_run "$1" "$2" "$3"
mkdir -p "$work/pulse"
status=0
sh "$pulse" start "$work/pulse" || status=$?
[ "$status" -eq 0 ] || exit "$status"
trap 'sh "$pulse" stop "$work/pulse"; rm -rf "$work"' EXIT
export PULSE_SERVER="unix:$work/pulse/native"
xvfb-run -a -s "-screen 0 ${width}x${height}x24" "$0" --inside

# The speech reached the sink: a second or more of the recording is louder than a whisper.
loud=$(od -An -t d2 -v -j 44 "$artefacts/read-aloud-slide.wav" | tr -s ' ' '\n' |
    awk '$1 > 1000 || $1 < -1000 { n++ } END { print n + 0 }')
[ "$loud" -ge 22050 ] || fail "the recording holds only $loud loud samples"
echo "1 passed, 0 failed"
