#!/usr/bin/env bash
# The Debian package on a fresh Debian 12 made with debootstrap: apt installs it with its dependencies,
# the program starts from its menu entry for an ordinary user and makes that user's results file, and
# purging the package leaves the file as it was. Needs root and Debian's package sources and takes a
# minute or two, so it is registered only when asked: cmake -DVELANDORIA_CLEAN_ROOT_TEST=ON
# usage: clean-root.sh <build folder>
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root for debootstrap and chroot"; exit 77; }
command -v debootstrap >/dev/null || { echo "SKIP: debootstrap is not installed"; exit 77; }

build=$(realpath "$1")
work=$(mktemp -d)
root=$work/root
cleanup() {
    if mountpoint -q "$root/proc" 2>/dev/null; then
        umount "$root/proc" || umount -l "$root/proc"
    fi
    # Never remove a tree that still has the host's /proc in it.
    mountpoint -q "$root/proc" 2>/dev/null || rm -rf "$work"
}
trap cleanup EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/deb/velandoria_*.deb)
mirror=$(sed -n 's|^URIs: *\(.*/debian\)$|\1|p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
debootstrap --variant=minbase bookworm "$root" "${mirror:-http://deb.debian.org/debian}" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; echo "SKIP: debootstrap could not make a Debian root here"; exit 77; }
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
mount -t proc proc "$root/proc"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive bash -c "$1"; }

in_root "apt-get update -qq && apt-get install -y -qq --no-install-recommends /tmp/$(basename "$deb") xvfb xauth xdotool" \
    >"$work/apt.log" 2>&1 || { tail -30 "$work/apt.log"; fail "apt could not install the package"; }
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/it.velandoria.Velandoria.desktop")
[ -n "$exec_line" ] || fail "no menu entry"

in_root "useradd -m alunno"
cat >"$root/tmp/start.sh" <<INSIDE
cd ~
$exec_line >/tmp/out 2>/tmp/err &
pid=\$!
for _ in \$(seq 150); do
    xdotool search --onlyvisible --name '^La Velandoria\$' >/dev/null 2>&1 && break
    sleep 0.1
done
xdotool search --onlyvisible --name '^La Velandoria\$' >/dev/null || { echo "no window"; exit 1; }
sleep 1
kill -TERM \$pid
wait \$pid
INSIDE
in_root "su alunno -c 'xvfb-run -a -s \"-screen 0 1024x768x24\" bash /tmp/start.sh'" || { cat "$root/tmp/err"; fail "the program did not start"; }
results=$root/home/alunno/.local/share/velandoria/velandoria.db
[ -s "$results" ] || fail "no results file for the user"
before=$(sha256sum <"$results")

in_root "apt-get purge -y -qq velandoria" >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "apt could not remove the package"; }
[ ! -e "$root/usr/bin/velandoria" ] && [ ! -e "$root/usr/share/velandoria" ] || fail "the package left its files"
[ "$(sha256sum <"$results")" = "$before" ] || fail "removing the package touched the user's results"
echo "1 passed, 0 failed"
