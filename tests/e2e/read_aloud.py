#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 La Velandoria developers
"""The real program reads a slide of the time line aloud through a private sound server with a null sink:
"Leggi ad alta voce" beside the text gives speech at the sink (recorded into a WAV file) and marks one word
after the other in the text (seen in screenshots while it reads); a second press stops it. With the sink taken
away, as when a USB speaker is pulled out, the control is disabled and says why; given back, it reads again.
The only test that plays through a sound server: the others hear the speech in memory.
usage: read_aloud.py <program> <data folder> <artefact folder>
"""

import os
import subprocess
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from atspi import PULSE, Failure, run  # noqa: E402


def marked_box(s, node, picture):
    """The bounding box of the marked word's yellow inside the object, in a screenshot, or None."""
    x, y, w, h = node.extents
    found = subprocess.run(["convert", picture, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-fill", "black", "+opaque",
                            "#FFFF00", "-fill", "white", "-opaque", "#FFFF00", "-trim", "-format", "%wx%h%O", "info:"],
                           capture_output=True, text=True).stdout.strip()
    return found if found and not found.startswith("1x1") else None


def loud_samples(recording):
    """Samples of the 16-bit mono recording louder than a whisper."""
    with wave.open(recording) as wav:
        frames = wav.readframes(wav.getnframes())
    samples = memoryview(frames).cast("h")
    return sum(1 for v in samples if abs(v) > 1000)


def read_aloud(s):
    s.launch()
    s.press("La Velandoria", role="push button")
    s.press("Avanti veloce nel tempo")  # the first chapter opens on its first slide
    text = s.find("AVANTI >>") and s.find(role="text")
    if marked_box(s, text, s.shot("read-aloud-slide")):
        raise Failure("a word is marked before the press")
    recording = os.path.join(s.artefacts, "read-aloud-slide.wav")
    subprocess.run(["sh", PULSE, "record", s.sound_folder, recording], check=True, env=s.env)
    s.press("Leggi ad alta voce")
    # Words marked one after the other: several different places in the text, over more than a second.
    places = []

    def reading_on():
        box = marked_box(s, text, s.shot("read-aloud-reading"))
        if box and (not places or places[-1] != box):
            places.append(box)
        return len(places) >= 8
    s.wait_for(reading_on, "eight different words marked in turn", timeout=30)
    s.press("Leggi ad alta voce")  # a second press stops it
    s.wait_for(lambda: not marked_box(s, text, s.shot("read-aloud-stopped")), "no word marked after the second press")
    subprocess.run(["sh", PULSE, "end-record", s.sound_folder], check=True, env=s.env)
    # The speech reached the sink: a second or more of the recording is louder than a whisper.
    loud = loud_samples(recording)
    if loud < 22050:
        raise Failure(f"the recording holds only {loud} loud samples")

    # The speaker pulled out and plugged in again, as Qt Multimedia sees it on the sound server.
    control = s.find("Leggi ad alta voce")
    subprocess.run(["sh", PULSE, "unplug", s.sound_folder], check=True, env=s.env)
    s.wait_for(lambda: "enabled" not in control.states and control.description == "Nessun dispositivo audio",
               "the control disabled, saying \"Nessun dispositivo audio\"")
    subprocess.run(["sh", PULSE, "plug", s.sound_folder], check=True, env=s.env)
    s.wait_for(lambda: "enabled" in control.states, "the control enabled again")
    s.press("Leggi ad alta voce")
    s.wait_for(lambda: marked_box(s, text, s.shot("read-aloud-plugged")), "a word marked after the speaker came back")
    s.press("Leggi ad alta voce")
    s.close_program()


if __name__ == "__main__":
    run(read_aloud, sound=True)
