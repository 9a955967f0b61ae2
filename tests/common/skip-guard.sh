#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 La Velandoria developers
#
# Runs one test and keeps a skip from passing as a success. A test skips when it exits with 77 or prints a
# line that starts with SKIP (Qt Test's QSKIP, or a script's "SKIP: reason"), even when its other cases pass.
# Outside CI it exits 77, which ctest reports as skipped, and leaves its reasons in <skips folder>/<name>
# for the summary (tests/common/skipped.sh). With CI=true the set-up has installed everything the suite
# needs, so a skip means a broken set-up: it fails.
# usage: skip-guard.sh <skips folder> <name> <command> [arguments...]
set -uo pipefail

skips=$1 name=$2
shift 2
mkdir -p "$skips"
rm -f "$skips/$name"
log=$(mktemp)
trap 'rm -f "$log"' EXIT

"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}

reasons=$(grep -E '^SKIP' "$log" | sed -E 's/^SKIP[: ]*//' | sort -u)
if [ "$status" -eq 77 ] && [ -z "$reasons" ]; then
    reasons=$(grep . "$log" | tail -n 1)
    reasons=${reasons:-exit status 77 with no reason given}
fi
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    exit "$status"
fi
[ -n "$reasons" ] || exit 0

case "${CI:-}" in
1 | true | TRUE | yes)
    echo "FAIL: $name skipped in CI, where the set-up installs everything it needs:" >&2
    printf '  %s\n' "$reasons" >&2
    exit 1
    ;;
esac
printf '%s\n' "$reasons" >"$skips/$name"
exit 77
