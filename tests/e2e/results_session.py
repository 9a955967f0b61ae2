#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 La Velandoria developers
"""Results go to the pupil who earned them, whatever way the program is left, and a hurried hand cannot do
what it did not mean to: the real program on a private desktop, driven by its controls' accessible names with
the pointer and the keys, its results file read after each run.
- a pupil finds concepts and the teacher looks another pupil up in the archive before the program ends, by
  every way out: the concepts stay the first pupil's, and the other pupil gets no row;
- Escape closes the name panel: the keys typed after it make no pupil (the first run of every way out);
- a double click on "Archivio dei risultati" opens the archive and does not go on to its "Esco", which lies
  under the same spot.
usage: results_session.py <program> <data folder> <artefact folder>
           menu-exit|search-exit|search-torna-menu-exit|search-sigterm|search-window-close|double-click
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from atspi import Failure, run  # noqa: E402
from journeys import identify  # noqa: E402

XENO, YARA = "ZETA XENO", "YPSILON YARA"


def count(s, table, pupil):
    return s.sql(f"SELECT count(*) FROM {table} WHERE nome = ?", (pupil,))[0][0]


def pupils(s):
    """How many pupils the questionnaires know: identifying a pupil gives them a row there."""
    rows = s.sql("SELECT count(*) FROM questionari")
    return rows[0][0] if rows else 0


def ended_cleanly(s, way):
    status = s.wait_for_exit()
    if status != 0:
        raise Failure(f"exit status {status} in {way}")


def escape_panel(s):
    """Escape on the name panel, then a name typed as if it were still there; the run ends by SIGTERM."""
    s.launch()
    s.click("Questionari", role="push button")  # nobody is identified yet
    s.wait_for_focus("Nome", role="text")
    s.key("Escape")
    s.absent("Hai fatto? Clicca qui")
    s.shot("escape-panel")
    s.type_text("anna")
    s.key("Tab")
    s.type_text("rossi")
    s.key("Return")
    # The keys reach the menu: Tab brings the focus to its first label, which Return opens. Had the panel
    # stayed, Return would have made the pupil instead.
    s.wait_for(lambda: pupils(s) or s.find_all("La linea del tempo", role="label"), "the keys after Escape to act")
    s.terminate()
    ended_cleanly(s, "escape-panel")


def find_concepts(s):
    """Xeno opens the concepts and clicks the seven overconcepts: some right, some wrong, all counted."""
    s.click("Esercizi con i CONCETTI", role="push button")
    identify(s, "xeno", "zeta")
    overconcepts = s.find_all(re.compile("^Sovraconcetto "), role="push button")
    if len(overconcepts) != 7:
        raise Failure(f"{len(overconcepts)} overconcepts instead of 7")
    for overconcept in overconcepts:
        overconcept.click()

    def counted():
        found = [s.find_all(re.compile(f"^Sovraconcetti {kind} in questo esercizio: "), role="label")
                 for kind in ("giusti", "sbagliati")]
        return all(found) and sum(label[0].value for label in found) == 7
    s.wait_for(counted, "seven overconcepts counted")


def open_archive(s):
    """The archive link of the screen shown; the archive says which tables hold nothing, one message each."""
    s.click("Archivio dei risultati", role="push button")
    s.close_messages(lambda: s.find_all("Esco", role="push button"), "the archive")


def search_yara(s):
    """In the archive, the teacher looks Yara up."""
    open_archive(s)
    s.click("Nome da cercare", role="text")
    s.wait_for_focus("Nome da cercare")
    s.type_text("yara")
    s.click("Cognome da cercare", role="text")
    s.wait_for_focus("Cognome da cercare")
    s.type_text("ypsilon")
    s.click(re.compile(r"^OK,\s+ho fatto\.$"), role="push button")  # the archive's search
    s.close_messages(lambda: s.find_all(f"Risultati di {YARA}", role="label"), f"the archive of {YARA}")
    s.shot("archive-yara")


def out_by_menu(s):
    s.click("Menù", role="push button")
    s.click("esci", role="push button")


def leave(s, way):
    """Xeno's concepts, maybe the archive of Yara, then out by the way named."""
    s.launch()
    find_concepts(s)
    if way == "menu-exit":
        out_by_menu(s)
    else:
        search_yara(s)
        if way == "search-exit":
            s.click("Esco", role="push button")
        elif way == "search-torna-menu-exit":
            s.click("TORNA", role="push button")  # back to the concepts
            out_by_menu(s)
        elif way == "search-sigterm":
            s.terminate()
        elif way == "search-window-close":
            s.key("alt+F4")  # the window manager closes the window: the program's exit
    ended_cleanly(s, way)


def results_kept(way):
    def journey(s):
        escape_panel(s)
        # Yara did a table in an earlier run.
        s.write_sql("INSERT INTO tabelle (nome, tabvelandoria1pun) VALUES (?, 4)", [(YARA,)])
        leave(s, way)
        if count(s, "concetti", YARA) != 0:
            raise Failure(f"{way}: Xeno's concepts went to Yara")
        if count(s, "concetti", XENO) != 1:
            raise Failure(f"{way}: Xeno has no concepts row")
        found = s.sql("SELECT CAST(sovragiusti + sovrasbagliati AS INTEGER) FROM concetti WHERE nome = ?", (XENO,))
        if found != [(7,)]:
            raise Failure(f"{way}: Xeno's seven overconcepts are not stored ({found})")
        table = s.sql("SELECT tabvelandoria1pun FROM tabelle WHERE nome = ?", (YARA,))
        if table != [(4,)]:
            raise Failure(f"{way}: Yara's table changed ({table})")
        if pupils(s):
            raise Failure(f"{way}: the keys after Escape made a pupil")
        intact(s, way)
    return journey


def intact(s, way):
    if s.sql("PRAGMA integrity_check") != [("ok",)]:
        raise Failure(f"{way}: database damaged")


def double_click(s):
    """Two quick clicks on the schemes' archive link: the first opens the archive, the second falls within
    the double-click interval on the archive's "Esco" beneath and must do nothing."""
    s.launch()
    # Named at the questionnaire, which gives the pupil a row there: the archive then opens with no message
    # in front, which would take the second click.
    s.click("Questionari", role="push button")
    identify(s, "xeno", "zeta")
    s.wait_for_row("SELECT count(*) FROM questionari WHERE nome = ?", (XENO,), equals=1)
    s.click("Menù", role="push button")
    s.click("Schemi", role="push button")
    link = s.find("Archivio dei risultati", role="push button")
    s.settle()
    x, y = link.centre()
    s.xdotool("mousemove", str(x), str(y), "sleep", "0.3", "click", "--repeat", "2", "--delay", "90", "1")
    s.shot("double-click-double-click")
    try:
        s.close_messages(lambda: s.find_all("Esco", role="push button"), "the archive")
        # A real click after the two: once it has acted, the program has handled the second click too.
        s.click("Nome da cercare", role="text")
        s.wait_for_focus("Nome da cercare")
    except Failure:
        if not s.running():
            raise Failure("a double click on the archive link went on to the archive's Esco and ended the program")
        raise
    s.shot("double-click-archive")
    s.click("Esco", role="push button")  # now meant
    ended_cleanly(s, "double-click")
    intact(s, "double-click")


if __name__ == "__main__":
    ways = {way: results_kept(way) for way in ("menu-exit", "search-exit", "search-torna-menu-exit",
                                                "search-sigterm")}
    ways["search-window-close"] = (results_kept("search-window-close"), {"window_manager": "openbox"})
    ways["double-click"] = double_click
    run(ways)
