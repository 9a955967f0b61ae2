#!/usr/bin/env bash
# Thousands of random clicks, drags, keys and pastes on the real program, from a fixed seed printed in the
# log so that a failure can be replayed: the program never crashes, still answers at the end, and its
# results database passes its integrity check. An exit label hit by chance ends the program cleanly; it is
# started again and the monkey goes on.
# usage: monkey.sh <program> <data folder> <artefact folder> <events> [seed]
set -euo pipefail
export width=1024 height=768
here=$(dirname "$(realpath "$0")")

inside() {
    # shellcheck source=drive.sh
    source "$here/drive.sh"
    cd "$work"
    RANDOM=$seed
    local pid starts=0 done=0
    start() {
        "$program" >>"$work/out" 2>>"$work/err" &
        pid=$!
        starts=$((starts + 1))
        wait_for_window
        sleep 1
    }
    start
    local keys=(Return Tab shift+Tab space Escape Up Down Left Right BackSpace Delete Home End Page_Up Page_Down
        a e i o u 1 5 0 F10 shift+F10 Menu)
    local texts=("Rossi" "Àèìòù" "la caccia; il fuoco" "=1+1" "$(printf 'x%.0s' $(seq 300))" "🙂 ciao" "'\"<>&")
    while [ $done -lt "$events" ]; do
        if ! kill -0 "$pid" 2>/dev/null; then
            local status=0
            wait "$pid" || status=$?
            [ "$status" -eq 0 ] || fail "the program ended with status $status after $done events (seed $seed)"
            start
        fi
        local x=$((RANDOM % width)) y=$((RANDOM % height))
        case $((RANDOM % 10)) in
        0 | 1 | 2 | 3) xdotool mousemove "$x" "$y" click 1 ;;
        4) xdotool mousemove "$x" "$y" click 3 ;;
        5) xdotool mousemove "$x" "$y" mousedown 1 mousemove $(((x + RANDOM % 300) % width)) $(((y + RANDOM % 300) % height)) mouseup 1 ;;
        6 | 7) xdotool key --clearmodifiers "${keys[$((RANDOM % ${#keys[@]}))]}" ;;
        8) xdotool type --delay 1 "${texts[$((RANDOM % ${#texts[@]}))]}" ;;
        9) xdotool mousemove "$x" "$y" click --repeat 2 1 ;;
        esac
        done=$((done + 1))
    done
    import -window root "$artefacts/monkey-end.png"
    kill -0 "$pid" 2>/dev/null || fail "the program was not running at the end (seed $seed)"
    # Still answering: a SIGTERM is handled by its event loop and ends it cleanly.
    kill -TERM "$pid"
    wait_for_exit "$pid"
    [ "$status" -eq 0 ] || fail "status $status after SIGTERM at the end (seed $seed)"
    echo "$done events, $starts starts, seed $seed"
}

if [ "${1:-}" = --inside ]; then
    seed=$2 events=$3
    inside
    exit 0
fi

# shellcheck source=drive.sh
source "$here/drive.sh"
events=$4 seed=${5:-$RANDOM}
prepare_run "$1" "$2" "$3"
unset VELANDORIA_RISULTATI
echo "monkey: $events events, seed $seed"
in_private_x "${width}x${height}" "$0" --inside "$seed" "$events"
[ "$(sqlite3 "$database" 'PRAGMA integrity_check')" = ok ] || fail "database damaged (seed $seed)"
echo "1 passed, 0 failed"
