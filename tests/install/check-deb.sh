#!/usr/bin/env bash
# Builds the Debian package from the build folder into a temporary folder and checks it with dpkg-deb:
# the programs, the data folder and the menu files are in it and nothing else outside /usr; it depends
# on what the program loads at run time; it has no maintainer script, so removing it can never reach the
# results in the users' home folders; and apt finds every dependency.
# usage: check-deb.sh <build folder>
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/velandoria_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -s "${debs[0]}" ] || fail "cpack made no velandoria_*.deb"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = velandoria ] || fail "the package is not called velandoria"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "wrong architecture"
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for needed in libqt6sql6-sqlite qt6-qpa-plugins libqt6widgets6 libqt6svg6 libfluidsynth3 timgm6mb-soundfont \
              fonts-dejavu-core fonts-comic-neue libmdb3 \
              libqt6printsupport6 libqt6multimedia6 libespeak-ng1; do
    grep -qx "$needed" <<<"$depends" || fail "the package does not depend on $needed"
done

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
modules=$(sed -n 's/^VELANDORIA_MODULE_DIR:INTERNAL=//p' "$build/CMakeCache.txt")
for path in /usr/bin/velandoria /usr/bin/velandoria-esporta /usr/bin/velandoria-importa \
            /usr/$modules/velandoria-print.so /usr/$modules/velandoria-speech.so \
            /usr/share/velandoria/PerVeland/canyon.mid /usr/share/velandoria/PerVeland/testi/era1.txt \
            /usr/share/applications/it.velandoria.Velandoria.desktop \
            /usr/share/metainfo/it.velandoria.Velandoria.metainfo.xml \
            /usr/share/icons/hicolor/scalable/apps/velandoria.svg; do
    grep -qx "$path" "$work/contents" || fail "$path is not in the package"
done
[ "$(find "$build/PerVeland" -type f | wc -l)" -eq "$(grep -c '^/usr/share/velandoria/PerVeland/.*[^/]$' "$work/contents")" ] ||
    fail "the package does not hold the whole data folder"
! grep -v -e '^/$' -e '^/usr/' "$work/contents" || fail "the package puts files outside /usr"
! grep -q 'velandoria\.db' "$work/contents" || fail "the package carries a results database"

dpkg-deb -e "$deb" "$work/control"
scripts=$(ls "$work/control" | grep -v -x -e control -e md5sums || true)
[ -z "$scripts" ] || fail "the package has maintainer scripts: $scripts"

# Every dependency can be had from the package sources (or is installed): apt plans the install.
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt cannot install the package"; }
grep -q '^Inst velandoria ' "$work/apt.log" || { cat "$work/apt.log"; fail "apt does not plan to install velandoria"; }
echo "1 passed, 0 failed"
