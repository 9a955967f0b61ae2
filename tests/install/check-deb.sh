#!/usr/bin/env bash
# Builds the Debian package from the build folder into a temporary folder and checks it with dpkg-deb:
# the programs, the data folder, the menu files, the icons, the manual pages and the licence are in it and
# nothing else outside /usr; it depends on what the program loads at run time; it has no maintainer
# script, so removing it can never reach the results in the users' home folders; its programs are built
# with Debian's hardening flags; apt finds every dependency; and lintian finds no error and no warning.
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
              fonts-dejavu-core fonts-comic-neue fonts-noto-color-emoji libmdb3 \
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
            /usr/share/icons/hicolor/scalable/apps/velandoria.svg \
            /usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/velandoria.png \
            /usr/share/man/man1/{velandoria,velandoria-esporta,velandoria-importa}.1.gz \
            /usr/share/doc/velandoria/copyright /usr/share/doc/velandoria/changelog.Debian.gz; do
    grep -qx "$path" "$work/contents" || fail "$path is not in the package"
done
[ "$(find "$build/PerVeland" -type f | wc -l)" -eq "$(grep -c '^/usr/share/velandoria/PerVeland/.*[^/]$' "$work/contents")" ] ||
    fail "the package does not hold the whole data folder"
! grep -v -e '^/$' -e '^/usr/' "$work/contents" || fail "the package puts files outside /usr"
! grep -q 'velandoria\.db' "$work/contents" || fail "the package carries a results database"

dpkg-deb -e "$deb" "$work/control"
! awk '/^Description:/ { d = 1 } /^[^ ]/ && !/^Description:/ { d = 0 } d && length > 79' "$work/control/control" | grep . ||
    fail "a line of the package's description is wider than 79 columns"

scripts=$(ls "$work/control" | grep -v -x -e control -e md5sums || true)
[ -z "$scripts" ] || fail "the package has maintainer scripts: $scripts"

# Every dependency can be had from the package sources (or is installed): apt plans the install.
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt cannot install the package"; }
grep -q '^Inst velandoria ' "$work/apt.log" || { cat "$work/apt.log"; fail "apt does not plan to install velandoria"; }
# The flags Debian builds with: a position-independent executable, a read-only relocation table resolved at
# start and the stack guard; lintian below looks for string functions called unchecked.
dpkg-deb -x "$deb" "$work/tree"
for program in "$work"/tree/usr/bin/*; do
    name=${program##*/}
    grep -q 'Type:.*DYN' <<<"$(readelf -h "$program")" || fail "$name is not a position-independent executable"
    grep -q GNU_RELRO <<<"$(readelf -lW "$program")" || fail "$name has no read-only relocations"
    grep -q 'FLAGS.*BIND_NOW' <<<"$(readelf -dW "$program")" || fail "$name does not resolve its symbols at start"
    grep -q __stack_chk_fail <<<"$(readelf --dyn-syms -W "$program")" || fail "$name has no stack guard"
done

command -v lintian >/dev/null || fail "lintian is not installed (scripts/setup test installs it)"
lintian --info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian finds errors or warnings"; }
# Lintian only informs about a program that calls a string function unchecked.
! grep 'hardening-' "$work/lintian.log" || fail "lintian finds programs built without Debian's hardening flags"
echo "1 passed, 0 failed"
