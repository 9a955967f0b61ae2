#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 La Velandoria developers
#
# A private CUPS server for the print tests, in a folder of its own, with cups-pdf as its default queue.
#   cups-queue.sh start DIR     start it (socket DIR/cups.sock); prints "output=<folder of the PDF jobs>"
#   cups-queue.sh disable DIR   stop the queue, as a printer out of paper is
#   cups-queue.sh stop DIR      end the server
# Exit status 77: this machine cannot run it (no cupsd, no cups-pdf, not root); the test skips.
set -eu

command=$1
dir=$2
queue=velandoria-pdf
PATH=$PATH:/usr/sbin:/sbin
export CUPS_SERVER="$dir/cups.sock"

skip() {
    echo "$1" >&2
    exit 77
}

case $command in
start)
    command -v cupsd >/dev/null || skip "cupsd is not installed (package cups)"
    command -v lpadmin >/dev/null || skip "lpadmin is not installed (package cups-client)"
    [ -e /usr/lib/cups/backend/cups-pdf ] || skip "the cups-pdf backend is not installed (package printer-driver-cups-pdf)"
    ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
    [ -r $ppd ] || skip "no cups-pdf driver description at $ppd"
    # cupsd runs the cups-pdf backend only as root.
    [ "$(id -u)" -eq 0 ] || skip "cupsd with the cups-pdf backend needs root"

    mkdir -p "$dir/etc" "$dir/spool" "$dir/tmp" "$dir/cache" "$dir/state" "$dir/log"
    # Whatever step fails, the test shows why.
    trap 'status=$?; [ $status -eq 0 ] || [ $status -eq 77 ] || cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null; exit $status' EXIT
    chmod 1777 "$dir/tmp"
    chmod 755 "$dir"
    cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup root
CONF
    cupsd -t -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >/dev/null 2>&1 || skip "cupsd refuses its configuration"
    cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 </dev/null &
    echo $! >"$dir/cupsd.pid"
    tries=0
    until lpstat -r >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -lt 100 ] || skip "cupsd did not start: $(cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null)"
        sleep 0.1
    done
    # The server answers lpstat a moment before it takes a new queue, so lpadmin may need a retry. Its
    # warning that printer drivers are deprecated stays out of the output the test reads.
    tries=0
    until lpadmin -p $queue -v cups-pdf:/ -P $ppd -E 2>"$dir/log/lpadmin.err" && lpadmin -d $queue 2>>"$dir/log/lpadmin.err"; do
        tries=$((tries + 1))
        if [ $tries -ge 50 ]; then
            cat "$dir/log/lpadmin.err" >&2
            exit 1
        fi
        sleep 0.1
    done

    # cups-pdf writes into the folder its own configuration names, for the user who printed.
    home=$(getent passwd "$(id -un)" | cut -d: -f6)
    out=$(sed -n 's/^Out[[:space:]]\{1,\}//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)
    [ -n "$out" ] || out='${HOME}/PDF'
    echo "output=$(printf '%s' "$out" | sed "s|\${HOME}|$home|; s|\${USER}|$(id -un)|")"
    ;;
disable)
    cupsdisable $queue
    ;;
stop)
    if [ -r "$dir/cupsd.pid" ]; then
        kill "$(cat "$dir/cupsd.pid")" 2>/dev/null || true
        rm -f "$dir/cupsd.pid"
    fi
    ;;
*)
    echo "usage: $0 start|disable|stop DIR" >&2
    exit 2
    ;;
esac
