#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 La Velandoria developers
"""Every screen of the real program walked with Tab alone, as a keyboard and screen-reader user meets it. On
each screen it fails on: a control Tab cannot reach; a focused control without a name or with a role no
control has; two controls of one line reached right to left; a focus ring that does not show or stands under
3:1 against the control or what lies around it; a passage or a counter whose text or value the bus does not
carry.
usage: accessibility_walk.py <program> <data folder> <artefact folder> [WIDTHxHEIGHT]
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from atspi import Failure, run  # noqa: E402

CONTROL_ROLES = {"push button", "radio button", "check box", "text", "combo box", "list", "list item", "table",
                 "table cell", "label", "image"}
RING_OUTER, RING_INNER = (0xFF, 0xFF, 0x00), (0x00, 0x00, 0x00)


def luminance(rgb):
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


class Picture:
    """The whole screen as the X server shows it."""

    def __init__(self, s):
        path = s.shot(f"{s.name}-now")  # one name per run: the two sizes run at once
        ppm = subprocess.run(["convert", path, "ppm:-"], check=True, capture_output=True).stdout
        fields = ppm.split(maxsplit=4)
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = fields[4]

    def at(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])


def ring_problems(s, node, band, tries=10):
    """The two bands of the ring beside each side of the control: found on one side at least, and on each
    side found one of them at 3:1 against the control and against what lies beyond. The ring is painted a
    moment after the bus reports the focus: a picture without it is taken again."""
    for _ in range(tries):
        problems = ring_seen(s, node, band)
        if problems is not None:
            return problems
        time.sleep(0.1)
    return [f"{node!r}: no side of a focus ring shows around it"]


def ring_seen(s, node, band):
    """The ring's problems on one picture of the screen; None when no side of it shows."""
    picture = Picture(s)
    x, y, w, h = node.extents
    cx, cy, right, bottom = x + w // 2, y + h // 2, x + w - 1, y + h - 1
    sides = [((x - 2 * band + band // 2, cy), (x - band + band // 2, cy), (x - 2 * band - 2, cy), (x + 1, cy)),
             ((cx, y - 2 * band + band // 2), (cx, y - band + band // 2), (cx, y - 2 * band - 2), (cx, y + 1)),
             ((right + 2 * band - band // 2, cy), (right + band - band // 2, cy), (right + 2 * band + 2, cy),
              (right - 1, cy)),
             ((cx, bottom + 2 * band - band // 2), (cx, bottom + band - band // 2), (cx, bottom + 2 * band + 2),
              (cx, bottom - 1))]
    problems, found = [], False
    for outer, inner, beyond, inside in sides:
        colours = [picture.at(*p) for p in (outer, inner, beyond, inside)]
        if None in colours or colours[0] != RING_OUTER or colours[1] != RING_INNER:
            continue
        found = True
        for neighbour in colours[2:]:
            if max(contrast(RING_OUTER, neighbour), contrast(RING_INNER, neighbour)) < 3:
                problems.append(f"{node!r}: the focus ring stands under 3:1 against #{bytes(neighbour).hex()}")
    return problems if found else None


def same_line(a, b):
    """Two controls of one line: each one's middle within the other's height, of heights alike."""
    (_, ay, _, ah), (_, by, _, bh) = a, b
    return ay <= by + bh // 2 <= ay + ah and by <= ay + ah // 2 <= by + bh and max(ah, bh) < 2 * min(ah, bh)


def focused_control(s):
    """The control that holds the focus. An item view's current cell stays "focused" on the bus after the
    view has lost the focus, so the view that holds it counts, not its cells."""
    focused = [n for n in s.walk() if "focused" in n.states]
    controls = [n for n in focused if n.role not in ("table cell", "list item")]
    return controls[0] if controls else None


def tab_walk(s, screen, band, within=None):
    """Tab from the screen's start once round; returns the problems found."""
    problems, walk = [], []
    previous = None
    for _ in range(150):
        s.key("Tab")
        node = s.wait_for(lambda: (lambda n: n if n is not None and n != previous else None)(focused_control(s)),
                          f"the focus to move on from {previous!r} on {screen}")
        if node in walk:
            break
        walk.append(node)
        previous = node
        if not node.name.strip():
            problems.append(f"a focused {node.role} has no name")
        if node.role not in CONTROL_ROLES:
            problems.append(f"{node!r} has a role no control of the program has")
        if len(walk) > 1:
            before, now = walk[-2].extents, node.extents
            if same_line(before, now) and now[0] <= before[0]:
                problems.append(f"{node!r} comes after {walk[-2]!r} on the same line, right to left")
        problems += ring_problems(s, node, band)
    # Every control the pupil can see and use is on the way; a panel keeps Tab to itself.
    for node in s.walk(within):
        try:
            states = node.states
        except Exception:
            continue
        if {"focusable", "showing", "enabled", "sensitive"} <= states and node.role in CONTROL_ROLES - {
                "list item", "table cell"} and node not in walk:
            problems.append(f"{node!r} cannot be reached by Tab")
    return [f"{screen}: {p}" for p in problems]


def readable(s):
    """Texts and numbers the screen reader must get from the bus, not only their names."""
    problems = []
    for name, role, kind in (("Testo da leggere", "label", "text"),
                             ("Caratteri del componimento 1", "label", "value"),
                             ("Idee centrali da trovare", "label", "value")):
        for node in s.find_all(name, role=role):
            got = node.text if kind == "text" else node.value
            if not got and got != 0:
                problems.append(f"{node!r} carries no {kind}")
    return problems


def help_and_back(s):
    """F1 opens the help in a message box; once Enter has closed it the keyboard is where it was, with no
    window manager to give it back."""
    opener = s.find("Esercizio successivo", role="push button").focus()
    s.wait_for_focus("Esercizio successivo")
    s.key("F1")
    s.find("OK", role="push button")
    s.key("Return")
    s.absent("OK", role="push button")
    try:
        s.wait_for_focus(opener.name, timeout=5)
    except Failure as failure:
        return [f"concepts: after the help {failure}"]
    return []


def walk(s):
    width, height = s.width, s.height
    band = max(2, round(2 * min(width / 1024, height / 768)))
    s.launch()
    problems = []

    def screen(name, arrive=None, leave="Menù", panel_of=None):
        if arrive:
            arrive()
        s.settle()
        within = s.find(panel_of, role="push button").parent if panel_of else None
        problems.extend(tab_walk(s, name, band, within))
        problems.extend(readable(s))
        s.shot(f"{s.name}-{name}")
        if leave:
            s.press(leave, role="push button")
            s.settle()

    screen("menu", leave=None)
    screen("timeline", lambda: s.press("La Velandoria", role="push button"))

    def identification():
        s.press("Questionari", role="push button")
        s.wait_for_focus("Nome", role="text")
    screen("identification", identification, leave=None)
    s.find("Nome", role="text").focus()
    s.wait_for_focus("Nome", role="text")
    s.type_text("anna")
    s.key("Tab")
    s.wait_for_focus("Cognome", role="text")
    s.type_text("rossi")
    s.key("Return")
    s.absent("Hai fatto? Clicca qui")
    screen("questionnaire")
    for caption, name in (("Tabelle", "tables"), ("Schemi", "schemes"), ("Osserva", "observation"),
                          ("Esercizi con i CONCETTI", "concepts"), ("Rielabora", "rewrite")):
        screen(name, lambda caption=caption: s.press(caption, role="push button"), leave=None)
        if name == "concepts":
            problems.extend(help_and_back(s))
        s.press("Menù", role="push button")
        s.settle()
    screen("archive", lambda: s.press("Archivio dei risultati", role="push button"), leave=None)
    # The report opens for a pupil with a composition.
    s.press("TORNA", role="push button")
    s.press("Rielabora", role="push button")
    composition = s.click("Componimento 1", role="text")
    text = ("Gli ominidi cominciarono a camminare su due piedi; il cervello crebbe, le mani divennero abili e "
            "la faccia si fece piatta.")
    s.type_text(text)
    s.wait_for(lambda: composition.text == text, "the composition typed in full")
    s.press("Salva il componimento 1", role="push button")
    s.wait_for(lambda: composition.text == "", "the saved composition taken out of its box")
    s.press("Menù", role="push button")
    s.press("Archivio dei risultati", role="push button")

    def report():
        s.click(re.compile("^Mostra i risultati della RIELABORAZIONE"), role="push button")
        # No concepts yet: a message says so, and Enter closes it.
        s.find("OK", role="push button")
        s.key("Return")
        s.absent("OK", role="push button")
        s.find("Stampa questi risultati", role="push button")
    screen("report", report, leave="TORNA", panel_of="Stampa questi risultati")
    if problems:
        raise Failure("\n".join(problems))
    s.close_program()


if __name__ == "__main__":
    run(walk)
