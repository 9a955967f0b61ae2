#!/usr/bin/env bash
# Installs the build into a temporary prefix as a package would and starts the installed program the way
# the desktop's menu does: by the Exec line of its desktop entry, from the user's home folder, far from
# the build. It must find its installed data, create the user's results file once, and keep it.
# usage: install-program.sh <build folder> <artefact folder>
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "${1:-}" = --inside ]; then
    # Runs inside the X server: start, wait for the menu to fill the screen, check it, end with SIGTERM.
    cd "$HOME"
    $exec_line >"$work/out" 2>"$work/err" &
    pid=$!
    for _ in $(seq 150); do
        window=$(xdotool search --onlyvisible --name '^La Velandoria$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        kill -0 $pid 2>/dev/null || { cat "$work/err" >&2; fail "the installed program ended at once"; }
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window appeared"
    # The dock groups the window under the menu entry by its class, and shows the window's own icon.
    class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p')
    [ "$class" = "$wm_class" ] || fail "the window's class is \"$class\", the desktop entry says \"$wm_class\""
    xprop -id "$window" -len 8 _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL) = ' || fail "the window has no icon"
    sleep 2
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" -eq 1024 ] && [ "$HEIGHT" -eq 768 ] || fail "the window is ${WIDTH}x$HEIGHT, not the full-screen menu"
    import -window root "$artefacts/installed-menu-$2.png"
    # The menu's background, which a missing data folder would not show.
    [ "$(convert "$artefacts/installed-menu-$2.png" -format '%[pixel:p{520,470}]' info:)" = "srgb(0,0,64)" ] ||
        fail "the installed program does not show its menu"
    if [ -n "${PULSE_SERVER:-}" ]; then
        # The time line has read-aloud controls: with a sound server, making it opens the installed speech module.
        xdotool mousemove 252 338 click 1
        sleep 2
        grep -q " $prefix/.*/velandoria-speech\.so$" /proc/$pid/maps ||
            fail "the installed program did not open its installed speech module"
    fi
    kill -TERM $pid
    for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    status=0
    wait $pid || status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"
    exit 0
fi

build=$(realpath "$1")
export artefacts
artefacts=$(realpath -m "$2")
mkdir -p "$artefacts"
export work
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/root/usr
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

desktop=$prefix/share/applications/it.velandoria.Velandoria.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/it.velandoria.Velandoria.metainfo.xml" >"$work/appstream.log" ||
    { cat "$work/appstream.log"; fail "appstreamcli refuses the metainfo"; }
grep -qx 'Categories=.*Education;.*' "$desktop" || fail "the desktop entry is not in the Education category"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -s "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon $icon in the hicolor theme"
for size in 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png
    [ "$(identify -format '%wx%h %[channels]' "$png" 2>/dev/null)" = "${size}x$size srgba" ] ||
        fail "no transparent $size-pixel icon $png"
done
export wm_class
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"
export exec_line
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
for tool in $exec_line velandoria-esporta velandoria-importa; do
    [ -x "$prefix/bin/$tool" ] || fail "$tool is not installed in bin/"
done
[ -d "$prefix/share/velandoria/PerVeland/imveland" ] || fail "the data folder is not installed"
modules=$(sed -n 's/^VELANDORIA_MODULE_DIR:INTERNAL=//p' "$build/CMakeCache.txt")
for module in velandoria-print velandoria-speech; do
    [ -f "$prefix/$modules/$module.so" ] || fail "the module $module is not installed in $modules"
done
[ -z "$(find "$work/root" -name 'velandoria.db*')" ] || fail "a results database was installed"

export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime PATH=$prefix/bin:$PATH
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
database=$HOME/.local/share/velandoria/velandoria.db
in_xvfb() { xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$1"; }

in_xvfb first
[ -s "$database" ] || fail "the first start made no results file in the user's data folder"
created=$(stat -c %i "$database")
# A pupil's result, as a screen would have saved it.
sqlite3 "$database" "INSERT INTO questionari (nome, australopiteco, data1) VALUES ('ROSSI ANNA', 8, '2026-12-21 09:05:00')"
# The second start has a private sound server, so that the program opens a module as a pupil would.
sound=$work/sound
if sh "$(dirname "$(realpath "$0")")/../speech/pulse-null.sh" start "$sound" >"$work/sound.log" 2>&1; then
    export PULSE_SERVER=unix:$sound/native
elif [ "${CI:-}" = true ]; then
    cat "$work/sound.log"; fail "no private sound server: the installed modules cannot be checked"
else
    echo "note: no private sound server, the installed modules are not opened" >&2
fi
export prefix
in_xvfb second
[ -z "${PULSE_SERVER:-}" ] || sh "$(dirname "$(realpath "$0")")/../speech/pulse-null.sh" stop "$sound" >/dev/null 2>&1
unset PULSE_SERVER
[ "$(stat -c %i "$database")" = "$created" ] || fail "the second start made the results file anew"
[ "$(sqlite3 "$database" "SELECT australopiteco FROM questionari WHERE nome = 'ROSSI ANNA'")" = 8 ] ||
    fail "the second start lost the pupil's result"
[ "$(find "$HOME" -name 'velandoria.db*' | wc -l)" -eq 1 ] || fail "more than one results file in the home folder"
[ ! -e "$HOME/PerVeland" ] || fail "the program made a data folder in the home folder"

# The installed export finds the same file with no option.
(cd "$HOME" && velandoria-esporta) | grep -q $'^ROSSI ANNA;8;21/12/2026 09:05;' ||
    fail "the installed velandoria-esporta does not read the user's results"

if grep -v '^QStandardPaths' "$work/err" | grep -q .; then
    cat "$work/err" >&2
    fail "the program printed on standard error"
fi
echo "1 passed, 0 failed"
