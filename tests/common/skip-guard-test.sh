#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 La Velandoria developers
#
# The skip guard on a table of stand-in tests: what each one prints and its exit status, with and without
# CI, against the status the guard must give and the reason it must leave for the summary.
set -uo pipefail
guard="$(dirname "$(realpath "$0")")/skip-guard.sh"
skips=$(mktemp -d)
trap 'rm -rf "$skips"' EXIT
failures=0

# ci | the stand-in test | guard's status | reason left
cases=(
    "false|echo 'PASS   : T::a()'; exit 0|0|"
    "true|echo 'PASS   : T::a()'; exit 0|0|"
    "false|echo 'FAIL!  : T::a()'; exit 1|1|"
    "true|exit 3|3|"
    "false|echo 'PASS   : T::a()'; echo 'SKIP   : T::b() no PostgreSQL server: initdb missing'; exit 0|77|T::b() no PostgreSQL server: initdb missing"
    "true|echo 'PASS   : T::a()'; echo 'SKIP   : T::b() no PostgreSQL server: initdb missing'; exit 0|1|"
    "false|echo 'SKIP: tesseract is not installed'; exit 77|77|tesseract is not installed"
    "true|echo 'SKIP: tesseract is not installed'; exit 77|1|"
    "false|echo 'pulseaudio is not installed (package pulseaudio)' >&2; exit 77|77|pulseaudio is not installed (package pulseaudio)"
    "true|exit 77|1|"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r ci script expected reason <<<"$entry"
    status=0
    CI=$ci "$guard" "$skips" stand-in sh -c "$script" >/dev/null 2>&1 || status=$?
    left=$(cat "$skips/stand-in" 2>/dev/null || true)
    if [ "$status" != "$expected" ] || [ "$left" != "$reason" ]; then
        echo "FAIL: CI=$ci, $script: status $status (wanted $expected), reason '$left' (wanted '$reason')"
        failures=$((failures + 1))
    fi
done
echo "${#cases[@]} cases, $failures failed"
[ "$failures" -eq 0 ]
