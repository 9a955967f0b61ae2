#!/usr/bin/env bash
# Fetches two real Jet files from Debian's packages into the given folder: Monitor.mdb (Jet 4) from
# mrtg-contrib's examples, testodbc.mdb (Jet 3) from fp-units-db's. Without a package source it skips
# (and so do the reader tests); packages that no longer hold the files are a failure.
# usage: fetch-jet-files.sh <folder>
set -uo pipefail
dest=$1
[ -s "$dest/Monitor.mdb" ] && [ -s "$dest/testodbc.mdb" ] && exit 0
mkdir -p "$dest"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
if ! timeout 120 apt-get download -q mrtg-contrib fp-units-db-3.2.2 >download.log 2>&1; then
    cat download.log
    echo "SKIP: the Jet files could not be fetched from Debian's packages"
    exit 77
fi
for deb in *.deb; do dpkg-deb -x "$deb" tree; done
monitor=$(find tree -name Monitor.mdb | head -n 1)
testodbc=$(find tree -name testodbc.mdb.gz | head -n 1)
if [ -z "$monitor" ] || [ -z "$testodbc" ]; then
    echo "FAIL: the packages no longer hold the Jet files"
    exit 1
fi
{ cp "$monitor" "$dest/Monitor.mdb.part" && mv "$dest/Monitor.mdb.part" "$dest/Monitor.mdb"; } || exit 1
{ gunzip -c "$testodbc" >"$dest/testodbc.mdb.part" && mv "$dest/testodbc.mdb.part" "$dest/testodbc.mdb"; } || exit 1
echo "Jet files in $dest"
