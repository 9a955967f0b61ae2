#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 La Velandoria developers
"""The real program on a private desktop, with no window manager and under openbox: one window holds every
screen, the identification panel stays in front and blocks the menu behind it, Enter on a message box does
not bring it back, a pupil's row lands in the per-user results file and survives SIGTERM and a second start,
pending scheme choices are stored at SIGTERM, and the program's own exit ends it cleanly.
usage: program.py <program> <data folder> <artefact folder> start|start-openbox|pending [WIDTHxHEIGHT]
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from atspi import Failure, run  # noqa: E402
from journeys import STUDENT, identify  # noqa: E402


def pupil_rows(s):
    return s.sql("SELECT count(*) FROM questionari WHERE nome = ?", (STUDENT,))[0][0]


def check_file(s, moment):
    if os.path.exists(s.database + "-journal"):
        raise Failure(f"the results file was left open {moment} (its journal remains)")
    if os.path.exists(s.database) and s.sql("PRAGMA integrity_check") != [("ok",)]:
        raise Failure(f"the results file is damaged {moment}")
    for folder in (s.data, os.path.join(s.work, "PerVeland")):
        if os.path.exists(os.path.join(folder, "velandoria.db")):
            raise Failure(f"a results file appeared in the data folder {folder}")


def terminate(s, moment):
    s.terminate()
    status = s.wait_for_exit()
    if status != 0:
        raise Failure(f"exit status {status} after SIGTERM {moment}")


def start(s):
    check_file(s, "before the first start")
    s.launch()
    s.shot(f"{s.name}-menu")
    x, y, _, h = s.find("La Velandoria", role="push button").extents
    s.press("Questionari")  # nobody is identified yet
    s.find("Hai fatto? Clicca qui")
    s.wait_for_windows(1)  # the identification panel is inside the one window
    s.shot(f"{s.name}-identification")
    # The panel is modal: a click on the time line's label behind it, where it shows beside the panel, opens
    # nothing.
    s.click_at(x + 10, y + h // 2)
    # Tab to the confirm label with both boxes empty: Enter gives one message, Enter closes it.
    s.wait_for_focus("Nome")
    s.key("Tab", "Tab")
    s.wait_for_focus("Hai fatto? Clicca qui")
    s.key("Return")
    s.wait_for_windows(2)
    s.shot(f"{s.name}-incomplete-name")
    if s.find_all("La linea del tempo", role="label"):
        raise Failure("a click behind the identification panel opened the time line")
    s.key("Return")
    s.wait_for_windows(1)
    s.find("Nome", role="text").click()
    identify(s)
    s.wait_for_row("SELECT count(*) FROM questionari WHERE nome = ?", (STUDENT,), equals=1)
    if len(s.windows()) != 1:
        raise Failure("Enter on the message box brought it back")
    # Whatever screen now shows, SIGTERM ends the run as the program's own exit does.
    terminate(s, "after the identification")
    check_file(s, "after SIGTERM")

    s.launch()
    s.find("Questionari", role="push button")
    if pupil_rows(s) != 1:
        raise Failure(f"the second start left {pupil_rows(s)} rows for the pupil instead of 1")
    if s.window_manager:
        s.key("alt+F4")  # closing the window from the desktop is the program's exit
    else:
        s.press("esci")
    status = s.wait_for_exit()
    if status != 0:
        raise Failure(f"exit status {status} at the program's exit")
    check_file(s, "after the second run")
    if pupil_rows(s) != 1:
        raise Failure("a pupil's row was lost or doubled")


def scheme_counts(s):
    return [label.name for label in s.find_all(role="label") if re.fullmatch(r"\d+", label.name)]


def pending(s):
    """SIGTERM while the relation schemes hold a choice not yet stored: it is stored on the way out."""
    s.launch()
    s.press("Schemi")
    identify(s)
    # By keyboard: a text carried to an arrow slot is refused with a message...
    s.key("Tab")
    s.wait_for_focus(role="push button")
    s.key("Return")
    s.wait_for_focus("Primo riquadro della colonna di sinistra")
    s.key("Tab")
    s.wait_for_focus(re.compile("^Casella della freccia dal primo"))
    s.key("Return")
    s.wait_for_windows(2)
    s.key("Return")
    s.wait_for_windows(1)
    # ... then carried past the arrow slot and dropped into the next box, which counts as a choice the screen
    # keeps until it is left.
    s.key("Tab")
    s.wait_for_focus(role="push button")
    s.key("Return")
    s.wait_for_focus("Primo riquadro della colonna di sinistra")
    s.key("Tab")
    s.wait_for_focus(re.compile("^Casella della freccia dal primo"))
    s.key("Tab")
    s.wait_for_focus("Secondo riquadro della colonna di sinistra")
    s.key("Return")
    s.wait_for(lambda: scheme_counts(s) == ["1", "0"], "one choice counted")
    s.shot(f"{s.name}-scheme-pending")
    if s.sql('SELECT count(*) FROM schemi WHERE "datavelandoria1" IS NOT NULL') != [(0,)]:
        raise Failure("the scheme saved before it was left")
    terminate(s, "on the scheme")
    stored = s.sql('SELECT ifnull("giusti velandoria1", 0) + ifnull("errori velandoria1", 0) FROM schemi '
                   "WHERE nome = ?", (STUDENT,))
    if stored != [(1,)]:
        raise Failure(f"the scheme's pending choice was lost at SIGTERM: {stored}")


def quiet(journey):
    def checked(s):
        journey(s)
        noise = [line for line in s.stderr().splitlines()
                 if line.strip() and not line.startswith("QStandardPaths") and "openbox" not in line.lower()]
        if noise:
            raise Failure("the program printed on standard error:\n" + "\n".join(noise))
    return checked


if __name__ == "__main__":
    run({
        "start": quiet(start),
        "start-openbox": (quiet(start), {"window_manager": "openbox"}),
        "pending": quiet(pending),
    })
