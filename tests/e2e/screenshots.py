#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 La Velandoria developers
"""Screenshots of every screen of the real program at one display size, driven by the controls' accessible
names on a private desktop with no window manager: the menu, the identification panel, the time line at an
opening and at a slide, the tables, the schemes, the observation, the rielaboration, the concepts with their
help, the questionnaire before and after its check with a "Rivedi" slide open, and last the archive, the class
register and the report, with the results of the others in them. One run of the program per part, all on one
results file; each picture is taken once its screen has settled. screenshots.sh runs one size per process.
usage: screenshots.py <program> <data folder> <output folder> WIDTHxHEIGHT
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from atspi import Failure, run  # noqa: E402
from journeys import answer_questionnaire, identify  # noqa: E402

CLASSMATES = ("BIANCHI", "COLOMBO", "ESPOSITO", "FERRARI", "GALLO", "GRECO", "LOMBARDI", "MANCINI", "MARINO",
              "MORETTI", "RICCI", "ROMANO", "RUSSO", "SANTORO", "VERDI", "CONTI", "DE LUCA", "FONTANA", "BARBIERI")


def picture(s, screen):
    s.settle()
    s.shot(f"{screen}-{s.width}x{s.height}")


def timeline(s):
    s.click("La Velandoria", role="push button")
    s.find("La linea del tempo", role="label")
    picture(s, "timeline")
    s.click("Avanti veloce nel tempo", role="push button")  # the first era's opening
    opening = s.find("AVANTI >>", role="push button")
    picture(s, "timeline-opening")
    text = slide_text(s)
    opening.click()
    s.wait_for(lambda: slide_text(s) != text, "the first slide")
    picture(s, "timeline-slide")


def slide_text(s):
    texts = s.find_all(role="text")
    return texts[0].text if texts else None


def activity(screen, menu_label):
    def part(s):
        s.click(menu_label, role="push button")
        identify(s)
        s.find("Menù", role="push button")
        picture(s, screen)
    return part


def rewrite(s):
    activity("rewrite", "Rielabora")(s)
    # A composition saved, so that the report has something to show.
    composition = s.click("Componimento 1", role="text")
    s.wait_for_focus("Componimento 1")
    text = ("Gli australopitechi camminavano su due piedi nelle savane africane; poi vennero gli uomini abili che "
            "fecero i primi strumenti di pietra.")
    s.xdotool("type", "--delay", "5", text)
    s.wait_for(lambda: composition.text == text, "the composition typed in full")
    s.click("Salva il componimento 1", role="push button")
    s.wait_for(lambda: composition.text == "", "the saved composition taken out of its box")
    picture(s, "rewrite-checked")


def concepts(s):
    activity("concepts", "Esercizi con i CONCETTI")(s)
    s.click("Aiuto: come si svolge l'esercizio", role="push button")
    s.find("OK", role="push button")
    picture(s, "concepts-help")
    s.key("Return")
    s.absent("OK", role="push button")
    # One option of each question and every overconcept: the results are stored at the end of the run.
    options = ("Periodo: Esplicito", "Durata: Breve", "Tempo: Contemporaneità", "Luogo: Esplicito")
    for option in options:
        s.click(option, role="check box")
    for overconcept in s.find_all(re.compile("^Sovraconcetto "), role="push button"):
        overconcept.click()
    s.wait_for(lambda: all("checked" in s.find(o, role="check box").states for o in options), "the options ticked")
    s.wait_for(lambda: sum(s.find(re.compile(f"^Totale dei sovraconcetti {kind}: "), role="label").value
                           for kind in ("giusti", "sbagliati")) == 7, "the seven overconcepts counted")
    picture(s, "concepts-answered")


def questionnaire(s):
    picture(s, "menu")
    s.click("Questionari", role="push button")  # nobody identified yet
    s.wait_for_focus("Nome", role="text")
    picture(s, "identification")
    identify(s)
    picture(s, "questionnaire")
    answer_questionnaire(s, "Vero")
    picture(s, "questionnaire-checked")
    # A wrong answer offers its slide again; open the first one offered.
    offered = s.find_all(re.compile("^Rivedi la diapositiva: "), role="push button")
    if not offered:
        raise Failure(f"no \"Rivedi\" after ten V answers at {s.width}x{s.height}")
    offered[0].click()
    s.find("Torna al questionario", role="push button")
    picture(s, "questionnaire-review")
    s.click("Torna al questionario", role="push button")
    s.click("Archivio dei risultati", role="push button")
    s.close_messages(lambda: s.find_all("Esco", role="push button"), "the archive")
    picture(s, "archive")
    register(s)
    s.click(re.compile("^Mostra i risultati della RIELABORAZIONE"), role="push button")
    s.close_messages(lambda: s.find_all("Stampa questi risultati", role="push button"), "the report")
    picture(s, "report")


def classmates(s):
    """A class of classmates beside the pupil who did everything, so that the register has rows to show."""
    rows = [(f"{name} GIULIA", i) for i, name in enumerate(CLASSMATES, 1)]
    s.write_sql("INSERT INTO questionari (nome, australopiteco, data1, neolitico, data8) VALUES "
                "(?1, ?2 % 11, printf('2026-12-%02d 09:00:00', 10 + ?2 % 18), (?2 * 7) % 11, '2026-12-20 10:00:00') "
                "ON CONFLICT DO NOTHING", rows)
    s.write_sql("INSERT INTO tabelle (nome, tabvelandoria1pun, tabvelandoria1err) VALUES (?1, ?2 % 9, 8 - ?2 % 9) "
                "ON CONFLICT DO NOTHING", rows)
    s.write_sql("INSERT INTO classi (nome, classe) VALUES (?1, printf('%dB', 1 + ?2 % 3)) ON CONFLICT DO NOTHING",
                rows)


def register(s):
    """The class register from the archive: the PIN chosen the first time, then every pupil."""
    s.click("Registro della classe", role="push button")
    s.wait_for_focus("PIN del docente")
    picture(s, "register-pin")
    s.type_text("2468")
    s.key("Return")
    s.wait_for_focus("Ripeti il PIN")
    s.type_text("2468")
    s.key("Return")
    s.find("Cerca un alunno", role="text")
    picture(s, "register")
    s.click("TORNA", role="push button")  # to the archive


# The questionnaire comes last: its archive and report then show every exercise's results.
PARTS = (("timeline", timeline), ("tables", activity("tables", "Tabelle")), ("schemes", activity("schemes", "Schemi")),
         ("observation", activity("observation", "Osserva")), ("rewrite", rewrite), ("concepts", concepts),
         ("questionnaire", questionnaire))


def every_screen(s):
    for name, part in PARTS:
        if name == "questionnaire":
            classmates(s)
        s.launch()
        part(s)
        s.terminate()
        status = s.wait_for_exit()
        if status != 0:
            raise Failure(f"exit status {status} after the {name} screenshots at {s.width}x{s.height}")
    if s.sql("PRAGMA integrity_check") != [("ok",)]:
        raise Failure(f"database damaged at {s.width}x{s.height}")


if __name__ == "__main__":
    run(every_screen)
