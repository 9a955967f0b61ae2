#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 La Velandoria developers
"""The real program with its surroundings broken, on a private desktop, driven by accessible names:
- broken: no pictures at all, every MIDI file corrupt or missing, no sound device, no printer, a slide file
  a teacher broke and a results file whose question bank lost a topic: the program starts, the pupil goes
  through the time line, a questionnaire and a printout (kept as a PDF), and it ends cleanly with the
  results stored;
- full-disk: the results file on a small disk that fills up: the save gives one message, the program goes
  on and the results stored before are intact.
usage: faults.py <program> <data folder> <artefact folder> broken|full-disk
"""

import glob
import os
import random
import sqlite3
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "e2e"))
from atspi import Failure, run, skip  # noqa: E402
from journeys import STUDENT, answer_questionnaire, identify  # noqa: E402

COMPOSITION = ("Gli australopitechi camminavano su due piedi nelle savane africane; poi vennero gli uomini abili che "
               "fecero i primi strumenti di pietra.")
NO_PRINTER = {"CUPS_SERVER": "/nonexistent/cups"}


def break_data_folder(folder):
    """The data folder as a careless copy could leave it."""
    for picture in glob.glob(os.path.join(folder, "**", "*.jpg"), recursive=True):
        os.remove(picture)
    noise = random.Random(1221)
    for midi in glob.glob(os.path.join(folder, "*.mid")):
        with open(midi, "wb") as f:
            f.write(bytes(noise.randrange(256) for _ in range(100)))
    os.remove(os.path.join(folder, "canyon.mid"))
    slides = os.path.join(folder, "testi", "era1.txt")
    with open(slides, encoding="utf-8") as f:
        lines = f.read().split("\n")
    lines.remove("[diapositiva 1]")
    with open(slides, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def write_composition(s, text):
    box = s.click("Componimento 1", role="text")
    s.wait_for_focus("Componimento 1")
    s.type_text(text)
    s.wait_for(lambda: box.text == text, "the composition typed in full")
    return box


def exit_cleanly(s, label="Esco"):
    s.press(label)
    status = s.wait_for_exit()
    if status != 0:
        raise Failure(f"exit status {status} after {label}")


def broken_run(s):
    s.launch()
    s.shot("broken-menu")
    s.press("La Velandoria", role="push button")  # the time line, with no pictures and a broken slide file
    s.press("Avanti veloce nel tempo")
    for _ in range(3):
        s.press("AVANTI >>")
    s.shot("broken-timeline")
    s.press("Menù")
    s.press("Questionari")  # on the second run: the topic the bank had lost is back
    identify(s)
    answer_questionnaire(s, "Vero")
    s.shot("broken-questionnaire")
    if len(s.windows()) != 1:
        raise Failure("a message came up with no printer, sound or pictures")
    s.press("Menù")
    s.press("Rielabora")
    box = write_composition(s, COMPOSITION)
    s.press("Salva il componimento 1")
    s.wait_for(lambda: box.text == "", "the composition stored")
    # Printing with no printer: the page is kept as a PDF, and one message says where.
    s.click("Stampa i 3 testi scritti e l'autocorrezione")
    s.wait_for_windows(2)
    s.shot("broken-print")
    s.key("Return")
    s.wait_for_windows(1)
    if not glob.glob(os.path.join(s.home, "Documents", "*.pdf")):
        raise Failure("with no printer the page was not kept")
    exit_cleanly(s)


def broken(s):
    break_data_folder(os.path.join(s.work, "PerVeland"))
    broken_run(s)
    if s.sql("SELECT count(*) FROM questionari WHERE australopiteco IS NOT NULL") != [(1,)]:
        raise Failure("no score stored")
    # The results file's question bank loses a topic.
    with sqlite3.connect(s.database) as connection:
        connection.execute("DELETE FROM domande WHERE argomento = ?", ("L'Australopiteco",))
    connection.close()
    open(os.path.join(s.work, "err"), "w").close()
    broken_run(s)
    if s.sql("PRAGMA integrity_check") != [("ok",)]:
        raise Failure("the results file is damaged")
    if s.sql("SELECT count(*) FROM rielabora WHERE length(velandoria1) > 120") != [(1,)]:
        raise Failure("the composition was not stored")
    # The broken slide file is told once, by file and line; Qt's sound layer says once that there is no sound
    # server, which is the fault being tried; nothing else is printed.
    messages = [line for line in s.stderr().splitlines()
                if line.strip() and not line.startswith(("QStandardPaths", "PulseAudioService"))]
    if len(messages) != 1 or "era1.txt, riga " not in messages[0]:
        raise Failure(f"expected one message about era1.txt with its line, got: {messages}")


def full_disk(s):
    disk = os.path.join(s.work, "disk")
    os.mkdir(disk)
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=384k", "velandoria-faults", disk],
                             capture_output=True, text=True)
    if mounted.returncode != 0:
        skip(f"no small filesystem can be mounted here for the full disk: {mounted.stderr.strip()}")
    try:
        s.database = os.path.join(disk, "velandoria.db")
        s.launch("--database", s.database)
        s.press("Questionari")
        identify(s)
        answer_questionnaire(s, "Vero")  # the first check fits on the disk
        s.wait_for_row("SELECT count(*) FROM questionari WHERE nome = ? AND australopiteco IS NOT NULL",
                       (STUDENT,), equals=1)
        if len(s.windows()) != 1:
            raise Failure("the first check did not fit on the disk")
        s.press("Menù")
        s.press("Rielabora")  # whose row is made as it opens
        s.find("Componimento 1", role="text")
        fill(disk)
        text = ("Ora il disco è pieno e questo testo non ci sta più: il programma lo dice una volta sola e poi va "
                "avanti. ") * 2
        box = write_composition(s, text.strip())
        s.press("Salva il componimento 1")
        s.wait_for_windows(2)
        s.shot("full-message")
        s.key("Return")
        s.wait_for_windows(1)
        if box.text != text.strip():
            raise Failure("the composition that could not be stored left its box")
        # Room again: the same composition is stored at the next try, with no message.
        for filler in glob.glob(os.path.join(disk, "filler*")):
            os.remove(filler)
        s.press("Salva il componimento 1")
        s.wait_for(lambda: box.text == "", "the composition stored once the disk had room")
        if len(s.windows()) != 1:
            raise Failure("the save after the disk had room again gave a message")
        s.shot("full-after")
        exit_cleanly(s)
        if s.sql("PRAGMA integrity_check") != [("ok",)]:
            raise Failure("the results file is damaged by the full disk")
        if s.sql("SELECT count(*) FROM questionari WHERE australopiteco IS NOT NULL") != [(1,)]:
            raise Failure("the score stored before the disk filled up was lost")
        if s.sql("SELECT count(*) FROM rielabora WHERE velandoria1 LIKE 'Ora il disco%'") != [(1,)]:
            raise Failure("the composition was not stored once the disk had room")
    finally:
        if s.running():
            s.process.kill()
            s.process.wait()
        subprocess.run(["umount", "-l", disk], capture_output=True)


def fill(disk):
    """Every free byte of the disk taken: big blocks first, then single bytes into the last block."""
    for name, block in (("filler", 4096), ("filler2", 1)):
        with open(os.path.join(disk, name), "wb", buffering=0) as f:
            try:
                while True:
                    f.write(b"\0" * block)
            except OSError:
                pass


if __name__ == "__main__":
    run({
        "broken": (broken, {"env": NO_PRINTER}),
        "full-disk": (full_disk, {"env": NO_PRINTER}),
    })
