#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 La Velandoria developers
#
# After a run of the suite: every test that skipped, with its reasons, as skip-guard.sh left them.
# usage: skipped.sh <build folder>
set -euo pipefail
skips=$1/test-skips
shopt -s nullglob
files=("$skips"/*)
[ ${#files[@]} -gt 0 ] || exit 0
echo "Skipped, so not checked on this machine:"
for file in "${files[@]}"; do
    sed "s|^|  $(basename "$file"): |" "$file"
done
