#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 La Velandoria developers
"""The pupil's journeys through the real program, one per run, driven by the controls' accessible names on a
private desktop of their own; each checks the results file afterwards and leaves its screenshots:
- typical: menu, "Questionari", identification, ten answers, check, the archive with the score;
- road: the time line, a jump to the first chapter, paging to its end, identification, the questionnaire and
  its save, back to the time line and out by "Esci";
- one per exercise, done once and left by its exit label, its results (pending ones too) stored.
usage: journeys.py <program> <data folder> <artefact folder> <journey>
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from atspi import Failure, run  # noqa: E402

STUDENT = "ROSSI ANNA"
WIDTH, HEIGHT = 1366, 768  # a wide display, whose margins move every canvas point


def identify(s, name="anna", surname="rossi"):
    s.wait_for_focus("Nome", role="text")
    s.type_text(name)
    s.key("Tab")
    s.wait_for_focus("Cognome", role="text")
    s.type_text(surname)
    s.key("Return")
    s.absent("Hai fatto? Clicca qui")


def row(s, table, columns):
    rows = s.sql(f"SELECT {columns} FROM {table} WHERE nome = ?", (STUDENT,))
    return rows[0] if rows else None


def answer_questionnaire(s, answer):
    """Every statement answered with answer ("Vero" or "Falso"), then the check; returns the score shown."""
    boxes = s.find_all(re.compile(f"^{answer}: "), role="radio button")
    if len(boxes) != 10:
        raise Failure(f"{len(boxes)} {answer} boxes instead of 10")
    for box in boxes:
        box.click()
    s.wait_for(lambda: all("checked" in b.states for b in s.find_all(re.compile(f"^{answer}: "), role="radio button")),
               f"every {answer} box ticked")
    s.press("Controlla le risposte")
    shown = s.find(re.compile(r"^Risposte giuste: \d+ su 10$"), role="label")
    return int(re.search(r"\d+", shown.name).group()), shown


def leave(s, label):
    """Out of the program by one of its exit labels, which ends it as cleanly as SIGTERM."""
    s.press(label)
    status = s.wait_for_exit()
    if status != 0:
        raise Failure(f"exit status {status} after {label}")


def typical(s):
    s.launch()
    s.shot("typical-menu")
    s.press("Questionari")  # nobody is identified yet
    s.shot("typical-identification")
    identify(s)
    s.wait_for_row("SELECT count(*) FROM questionari WHERE nome = ?", (STUDENT,), equals=1)
    score, shown = answer_questionnaire(s, "Vero")
    s.shot("typical-checked")
    s.wait_for_row("SELECT australopiteco FROM questionari WHERE nome = ? AND data1 IS NOT NULL", (STUDENT,),
                   equals=score)
    # What is painted in the score box, not only its name on the bus.
    painted = re.sub(r"\D", "", s.read_screen(shown))
    if painted != str(score):
        raise Failure(f"the score box shows {painted!r}, the database holds {score}")
    s.press("Archivio dei risultati")
    s.find(f"Risultati di {STUDENT}", role="label")
    s.shot("typical-archive")
    s.wait_for_windows(1)  # in the program's one window
    cells = [c.name for c in s.find("Questionari", role="table").children]
    shown = cells[cells.index("Australopiteco") + 1]
    if shown != str(score):
        raise Failure(f"the archive shows {shown!r} for the Australopithecus, the database holds {score}")
    leave(s, "Esco")


def road(s):
    s.launch()
    s.press("La Velandoria", role="push button")  # the time line needs no identification
    s.find("La linea del tempo", role="label")
    s.shot("road-timeline")
    s.press("Avanti veloce nel tempo")  # the Australopithecus opens
    s.find("AVANTI >>")
    s.shot("road-chapter")
    with open(os.path.join(s.work, "PerVeland", "testi", "era1.txt"), encoding="utf-8") as slides_file:
        slides = sum(line.startswith("[diapositiva") for line in slides_file)
    for _ in range(slides):
        before = slide_text(s)
        s.press("AVANTI >>")
        s.wait_for(lambda: s.find_all("Nome", role="text") or slide_text(s) != before, "the next slide")
    s.shot("road-identification")
    identify(s)
    s.find("L'Australopiteco", role="label")  # the chapter's end opened its questionnaire
    s.shot("road-questionnaire")
    score, _ = answer_questionnaire(s, "Falso")
    s.wait_for_row("SELECT australopiteco FROM questionari WHERE nome = ?", (STUDENT,), equals=score)
    s.press("Torno alla presentazione degli argomenti")
    s.find("La linea del tempo", role="label")
    s.shot("road-back")
    leave(s, "Esci")


def label_after(s, caption):
    """The name of the label that follows the one named caption: the figure beside its caption."""
    names = [label.name for label in s.find_all(role="label")]
    return names[names.index(caption) + 1] if caption in names[:-1] else None


def slide_text(s):
    texts = s.find_all(role="text")
    return texts[0].text if texts else None


def exercise(menu_label, work, table, check, exit_label="Esco"):
    """A journey through one exercise: opened from the menu, done by work, left by its exit label; then the
    results file must hold its row with check true."""
    def journey(s):
        s.launch()
        s.press(menu_label)
        identify(s)
        work(s)
        s.shot(f"exercise-{table}")
        leave(s, exit_label)
        s.wait_for_row(f"SELECT {check} FROM {table} WHERE nome = ?", (STUDENT,), equals=1, timeout=1)
    return journey


def tables(s):
    s.click("Australopiteco, Aspetto fisico: vuota", role="table cell")
    s.click("Capacità cranica di 400-600 cm3. 120-130 cm di altezza.", role="list item")
    s.find(re.compile("^Australopiteco, Aspetto fisico: (?!vuota)"), role="table cell")
    s.press("Controlla le risposte")
    s.wait_for(lambda: label_after(s, "Giusti") != "0" or label_after(s, "Sbagliati") != "0", "the check counted")


def observation(s):
    statements = s.find(role="list", name=re.compile("^Informazioni sull'immagine"))
    items = s.wait_for(lambda: s.find_all(role="list item", within=statements), "the statements")
    items[0].click()
    items[1].click()
    s.press("Controlla le risposte")
    s.wait_for(lambda: label_after(s, "su :") not in ("0", None), "the check's score")


def schemes(s):
    slots = s.find_all(re.compile("^Casella della freccia"), role="filler")
    s.find("Freccia verso il basso", role="push button").drag_to(slots[0])  # right: kept until the screen is left
    s.find("Freccia verso l'alto", role="push button").drag_to(slots[1])  # wrong
    s.wait_for(lambda: [n.name for n in s.find_all(role="label") if n.name == "1"] == ["1", "1"],
               "one right and one wrong choice counted")
    if row(s, "schemi", '"datavelandoria1"') not in (None, (None,)):
        raise Failure("the scheme saved before it was left")


def rewrite(s):
    composition = s.click("Componimento 1", role="text")
    s.wait_for_focus("Componimento 1")
    text = ("Gli australopitechi camminavano su due piedi nelle savane africane; poi vennero gli uomini abili che "
            "fecero i primi strumenti di pietra.")
    s.type_text(text)
    # The keys come by the X server, the press by the accessibility bus, which could overtake them.
    s.wait_for(lambda: composition.text == text, "the composition typed in full")
    s.press("Salva il componimento 1")
    s.wait_for(lambda: composition.text == "", "the saved composition taken out of its box")


def concepts(s):
    for option in ("Periodo: Esplicito", "Durata: Breve", "Tempo: Contemporaneità", "Luogo: Esplicito"):
        s.click(option, role="check box")
    # Every overconcept: at least one is right, so the totals count.
    for overconcept in s.find_all(re.compile("^Sovraconcetto "), role="push button"):
        overconcept.click()
    s.find(re.compile(r"^Totale dei sovraconcetti giusti: [1-9]"), role="label")
    if row(s, "concetti", "data") not in (None, (None,)):
        raise Failure("the concepts saved before they were left")


def questionnaire(s):
    answer_questionnaire(s, "Falso")


JOURNEYS = {
    "typical": typical,
    "road": road,
    "tables": exercise("Tabelle", tables, "tabelle",
                       '"datavelandoria1" IS NOT NULL AND "tabvelandoria1err" + "tabvelandoria1pun" > 0'),
    "observation": exercise("Osserva", observation, "osserva", "datalabvelandoria IS NOT NULL AND velandoriasu > 0"),
    "schemes": exercise("Schemi", schemes, "schemi",
                        '"datavelandoria1" IS NOT NULL AND "giusti velandoria1" = 1 AND "errori velandoria1" = 1'),
    "rewrite": exercise("Rielabora", rewrite, "rielabora", '"data velandoria" IS NOT NULL AND length(velandoria1) > 120'),
    "concepts": exercise("Esercizi con i CONCETTI", concepts, "concetti", "data IS NOT NULL AND sovragiusti >= 1",
                         "Esci"),
    "questionnaire": exercise("Questionari", questionnaire, "questionari",
                              "data1 IS NOT NULL AND australopiteco IS NOT NULL"),
}


def printing_nothing(journey):
    """The journey, then nothing on standard error but Qt's notes on the runtime folder and the missing sound
    server."""
    def checked(s):
        journey(s)
        noise = [line for line in s.stderr().splitlines()
                 if line.strip() and not line.startswith(("QStandardPaths", "PulseAudioService"))]
        if noise:
            raise Failure("the program printed on standard error:\n" + "\n".join(noise))
    return checked


if __name__ == "__main__":
    run({name: printing_nothing(journey) for name, journey in JOURNEYS.items()}, WIDTH, HEIGHT)
