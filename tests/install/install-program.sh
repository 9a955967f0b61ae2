#!/usr/bin/env bash
# Installs the build into a temporary prefix as a package would and starts the installed program the way
# the desktop's menu does: by the Exec line of its desktop entry, from the user's home folder, far from
# the build. It must find its installed data, create the user's results file once, and keep it. Each start
# is on a private desktop of its own, driven by the controls' accessible names (installed_program.py).
# usage: install-program.sh <build folder> <artefact folder>
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

build=$(realpath "$1")
artefacts=$(realpath -m "$2")
mkdir -p "$artefacts"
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
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"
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
start_installed() {
    /usr/bin/python3 "$(dirname "$(realpath "$0")")/installed_program.py" "$(command -v "$exec_line")" "" \
        "$artefacts" "$1" "$wm_class" "$(realpath "$prefix/$modules")"
}

start_installed first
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
start_installed second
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
echo "1 passed, 0 failed"
