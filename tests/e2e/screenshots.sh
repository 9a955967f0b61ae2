#!/usr/bin/env bash
# Screenshots of every screen of the real program at every display size it must serve (screenshots.py drives
# it by its controls' accessible names), all sizes at once, each on a private desktop of its own.
# usage: screenshots.sh <program> <data folder> <output folder> [WIDTHxHEIGHT ...]
set -euo pipefail
here=$(dirname "$(realpath "$0")")

[ $# -ge 3 ] || { echo "usage: $0 <program> <data folder> <output folder> [WIDTHxHEIGHT ...]" >&2; exit 2; }
program=$1 data=$2 artefacts=$(realpath -m "$3")
sizes=("${@:4}")
[ ${#sizes[@]} -gt 0 ] || sizes=(1024x768 1366x768 1920x1080 3840x2160)
mkdir -p "$artefacts"
runs=()
for size in "${sizes[@]}"; do
    /usr/bin/python3 "$here/screenshots.py" "$program" "$data" "$artefacts" "$size" >"$artefacts/$size.log" 2>&1 &
    runs+=($!)
done
failed=0
for i in "${!sizes[@]}"; do
    size=${sizes[$i]}
    if wait "${runs[$i]}"; then
        echo "$size: $(find "$artefacts" -maxdepth 1 -name "*-$size.png" | wc -l) screenshots"
        rm -f "$artefacts/$size.log"
    else
        echo "FAIL at $size:" >&2
        cat "$artefacts/$size.log" >&2
        failed=1
    fi
done
[ "$failed" = 0 ] || exit 1
echo "screenshots in $artefacts"
