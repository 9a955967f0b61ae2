#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 La Velandoria developers
"""One start of the installed program on a private desktop, from the home folder in HOME, as the desktop's
menu starts it: its window belongs to the menu entry (its class) and has an icon, fills the screen with the
menu drawn from the installed data, ends cleanly at SIGTERM and prints nothing on standard error. With a sound server in PULSE_SERVER the
time line opens, and with it the installed speech module.
usage: installed_program.py <program> "" <artefact folder> first|second <class> <module folder>
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "e2e"))
from atspi import Failure, run  # noqa: E402

WM_CLASS, MODULES = sys.argv[5:7]
MENU_BACKGROUND = "srgb(0,0,64)"  # at (520, 470), which a missing data folder would not show


def x_property(s, window, name):
    return subprocess.run(["xprop", "-id", window, "-len", "64", name], env=s.env, capture_output=True,
                          text=True).stdout


def window_geometry(s, window):
    said = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=s.env, capture_output=True,
                          text=True).stdout
    fields = dict(line.split("=", 1) for line in said.split())
    return fields.get("WIDTH"), fields.get("HEIGHT")


def start(s):
    s.require("xprop", "convert")
    s.launch()
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^La Velandoria$"], env=s.env,
                            capture_output=True, text=True).stdout.split()
    if not window:
        raise Failure("the program's window is on the accessibility bus but not on the X server")
    window = window[0]
    # The dock groups the window under the menu entry by its class, and shows the window's own icon.
    classes = x_property(s, window, "WM_CLASS").split("=", 1)[-1].strip().split(", ")
    if classes[-1].strip('"') != WM_CLASS:
        raise Failure(f"the window's class is {classes[-1]}, the desktop entry says \"{WM_CLASS}\"")
    if not x_property(s, window, "_NET_WM_ICON").startswith("_NET_WM_ICON(CARDINAL) = "):
        raise Failure("the window has no icon")
    s.find("Questionari", role="push button")
    s.wait_for(lambda: window_geometry(s, window) == ("1024", "768"), "the window to fill the screen as the menu")
    s.settle()
    shot = s.shot(f"installed-menu-{s.name}")
    pixel = subprocess.run(["convert", shot, "-format", "%[pixel:p{520,470}]", "info:"], capture_output=True,
                           text=True).stdout
    if pixel != MENU_BACKGROUND:
        raise Failure(f"the installed program does not show its menu: {pixel} at (520, 470)")
    if "PULSE_SERVER" in s.extra_env:
        # The time line has read-aloud controls: with a sound server, making it opens the installed speech module.
        s.click("La Velandoria", role="push button")
        s.find("La linea del tempo", role="label")
        module = os.path.join(MODULES, "velandoria-speech.so")
        s.wait_for(lambda: any(line.rstrip().endswith(" " + module) for line in open(f"/proc/{s.process.pid}/maps")),
                   "the installed program to open its installed speech module")
    s.close_program()
    noise = [line for line in s.stderr().splitlines() if line.strip() and not line.startswith("QStandardPaths")]
    if noise:
        raise Failure("the program printed on standard error:\n" + "\n".join(noise))


if __name__ == "__main__":
    options = {"home": os.environ["HOME"]}
    if os.environ.get("PULSE_SERVER"):
        options["env"] = {"PULSE_SERVER": os.environ["PULSE_SERVER"]}
    sys.argv[5:] = []
    run({"first": (start, options), "second": (start, options)})
