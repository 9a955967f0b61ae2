# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 La Velandoria developers
"""Drives the real program from outside as a screen reader sees it, over AT-SPI.

A Session is one private desktop: its own X server (Xvfb -displayfd, so any number run at once), a private
home and runtime folder, a session D-Bus with its own accessibility bus, optionally a window manager and a
private sound server, and a copy of the data folder as the working folder. The program runs inside it as
often as a test starts it; every wait polls a state with a timeout, and every failure says what was awaited,
what the screen held instead (its accessible tree) and leaves a screenshot.

    from atspi import Session, Failure, run

    def journey(s):                          # s is the Session
        s.launch()                           # starts the program, waits for its window on the bus
        s.press("Questionari")               # the showing object of that name: its first action
        s.find("Nome", role="text").click()  # a real click at the middle of its extents (xdotool)
        s.type_text("anna"); s.key("Tab")    # real keys (xdotool) to the focused control
        s.wait_for_name(re.compile("^Risposte giuste: "), role="label")
        s.wait_for_row("SELECT count(*) FROM questionari WHERE nome = ?", ("ROSSI ANNA",), equals=1)
        s.shot("checked")                    # <artefacts>/checked.png
        s.close_program()                    # SIGTERM, then its exit status must be 0

    run(journey, width=1366, height=768)     # from argv: <program> <data folder> <artefact folder>
    run({"one": journey, "two": (other, {"window_manager": "openbox"})})
                                             # argv then adds the journey's name, and may add WIDTHxHEIGHT

Session(program, data, artefacts, width=1024, height=768, window_manager=None, sound=False, env=None,
        home=None)
    Context manager; leaving it ends everything it started. One Session per process: the accessibility
    client binds to the first session bus it sees. With data None the program runs from its home folder with
    no PerVeland beside it, as an installed program does; with home, that existing folder is its home and
    stays when the session ends.
  work, home, database, env, name   its folder (the program's working folder, with PerVeland), the private
                               home, the results file (assign another for --database), the environment the
                               program gets, the journey's name (for screenshots)
  launch(*args, wait=True)     starts the program (stdout/stderr into <work>/out, <work>/err)
  find(name=None, role=None, timeout=10, showing=True, within=None) -> Node   waits for one such object
  find_all(name=None, role=None, showing=True, within=None) -> [Node]        no waiting
  absent(name=None, role=None, timeout=10)        waits until no such object shows
  press(name, role=None) / click(name, role=None) find, then Node.press() / Node.click(); press() returns
                               once the program has acted, so a control that opens a modal message box is
                               clicked instead
  wait_for_name(name, role=None), wait_for_windows(n)   a name, or n showing top-level windows
  wait_for_focus(name=None, role=None) -> Node    waits until such an object holds the focus
  close_messages(until, what) -> [str]            OK on every message box in turn until none shows and until()
                                                   holds; the messages' texts
  wait_for(predicate, what, timeout=10)           any other state; what names it in the failure
  wait_for_row(query, params=(), equals=None, timeout=10)   a row of the results database
  sql(query, params=()) -> list of rows           the results database of the private home
  write_sql(statement, rows=((),))                 a statement run for each row of parameters, committed: the
                                                   results an earlier run or another PC left
  key(*keys), type_text(text), shot(name), tree() -> str, walk(within=None, depth=None) -> Nodes
  click_at(x, y, button=1)     a real click at a screen point
  settle()                     waits out the time after a screen change in which the program ignores clicks;
                               Node.click() and drag_to() call it
  terminate(), wait_for_exit(timeout=20) -> status, close_program()
  stderr() -> str                                  what the program has printed on standard error
  sound_folder                                     with sound=True: the private sound server's folder, for
                                                   tests/speech/pulse-null.sh record/end-record/unplug/plug
  require(*commands)                               missing tools end the test as skipped (see skip)
  read_screen(node) -> str                         OCR of the object's area (needs tesseract)
Node: name, role (AT-SPI role name, e.g. "push button", "text", "label", "frame", "check box"), description,
  states (set of state names, e.g. {"focused", "checked", "showing"}), value, text, extents (x, y, w, h on
  the screen), children, parent, actions; press(action=0), click(button=1), drag_to(node), centre(), focus(),
  set_text(text).
Names match exactly when a string, by re.search when a compiled pattern, or by a callable on the name.
Roles are AT-SPI role names; None matches any.

skip(reason): exits with 77 outside CI (ctest reports the test as skipped with the reason); with CI=true the
set-up should have installed everything, so it fails instead.
Failure is raised by every wait; run() turns it into exit status 1 with its message.
"""

import os
import re
import select
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import traceback

HERE = os.path.dirname(os.path.realpath(__file__))
PULSE = os.path.join(HERE, "..", "speech", "pulse-null.sh")
POLL = 0.05
# The program ignores a press for the double-click interval after its screen changes, so that the second
# click of a double-click cannot act on the next screen; Qt's interval is 400 ms unless the desktop sets one.
SETTLE = 0.45


class Failure(Exception):
    pass


def in_ci():
    return os.environ.get("CI", "").lower() in ("1", "true", "yes")


def skip(reason):
    if in_ci():
        print(f"FAIL: skipped in CI, where the set-up installs everything: {reason}", file=sys.stderr)
        sys.exit(1)
    print(f"SKIP: {reason}")
    sys.exit(77)


def _matches(pattern, text):
    if pattern is None:
        return True
    if isinstance(pattern, str):
        return text == pattern
    if isinstance(pattern, re.Pattern):
        return pattern.search(text) is not None
    return bool(pattern(text))


def _describe(name, role):
    parts = []
    if role is not None:
        parts.append(role)
    if name is not None:
        parts.append(repr(name.pattern if isinstance(name, re.Pattern) else name))
    return " ".join(parts) or "any object"


class Node:
    """One accessible object of the program."""

    def __init__(self, session, accessible):
        self._session = session
        self._acc = accessible

    def __repr__(self):
        return f"<{self.role} {self.name!r}>"

    def __eq__(self, other):
        return isinstance(other, Node) and self._acc == other._acc

    def __hash__(self):
        return hash(self._acc)

    @property
    def name(self):
        return self._acc.name or ""

    @property
    def role(self):
        return self._acc.getRoleName()

    @property
    def description(self):
        return self._acc.description or ""

    @property
    def states(self):
        pyatspi = self._session.pyatspi
        return {pyatspi.stateToString(s) for s in self._acc.getState().getStates()}

    @property
    def value(self):
        try:
            return self._acc.queryValue().currentValue
        except NotImplementedError:
            return None

    @property
    def text(self):
        try:
            text = self._acc.queryText()
        except NotImplementedError:
            return None
        return text.getText(0, -1)

    @property
    def extents(self):
        box = self._acc.queryComponent().getExtents(self._session.pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    @property
    def children(self):
        return [Node(self._session, c) for c in self._acc if c is not None]

    @property
    def parent(self):
        parent = self._acc.parent
        return Node(self._session, parent) if parent is not None else None

    @property
    def actions(self):
        try:
            action = self._acc.queryAction()
        except NotImplementedError:
            return []
        return [action.getName(i) for i in range(action.nActions)]

    def press(self, action=0):
        """The object's own action, as a screen reader's activation does. The call returns when the program
        has carried the action out: for a control that opens a modal message box, that is once the box has
        closed, so click() such a control instead. A QPushButton (a message box's OK) is the exception: it
        shows itself pressed and acts a moment later, and a press meanwhile starts that moment over."""
        try:
            interface = self._acc.queryAction()
        except NotImplementedError:
            raise Failure(f"{self!r} has no actions") from None
        if action >= interface.nActions:
            raise Failure(f"{self!r} has no action {action}: it has {self.actions}")
        interface.doAction(action)
        return self

    def click(self, button=1):
        """A real pointer click at the middle of the object on the screen, once the screen has settled."""
        self._session.click_at(*self.centre(), button=button)
        return self

    def drag_to(self, target, button=1):
        """Presses at the middle of the object and releases at the middle of target, in small moves."""
        self._session.settle()
        x0, y0 = self.centre()
        x1, y1 = target.centre()
        steps = []
        for i in range(1, 9):
            steps += ["mousemove", str(x0 + (x1 - x0) * i // 8), str(y0 + (y1 - y0) * i // 8), "sleep", "0.03"]
        self._session.xdotool("mousemove", str(x0), str(y0), "mousedown", str(button), *steps, "mouseup", str(button))
        return self

    def centre(self):
        x, y, w, h = self.extents
        if w <= 0 or h <= 0:
            raise Failure(f"{self!r} has no area on the screen ({x}, {y}, {w}x{h})")
        return x + w // 2, y + h // 2

    def focus(self):
        self._acc.queryComponent().grabFocus()
        return self

    def set_text(self, text):
        self._acc.queryEditableText().setTextContents(text)
        return self


class Session:
    def __init__(self, program, data, artefacts, width=1024, height=768, window_manager=None, sound=False,
                 env=None, home=None):
        self.program = os.path.realpath(program)
        self.data = os.path.realpath(data) if data is not None else None
        self.home = os.path.realpath(home) if home is not None else None
        self.artefacts = os.path.realpath(artefacts)
        self.width, self.height = width, height
        self.window_manager = window_manager
        self.sound = sound
        self.sound_folder = None
        self.extra_env = dict(env or {})
        self.name = "session"  # run() sets the journey's name, for the screenshots
        self.pyatspi = None
        self.process = None
        self._services = []
        self._app = None
        self._screen = None  # what settle() last saw, and when it first saw it
        self._screen_seen = 0.0

    # Setting up and taking down the private desktop

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self._stop()
            raise
        return self

    def __exit__(self, *exc):
        self._stop()
        return False

    def require(self, *commands):
        for command in commands:
            if shutil.which(command) is None:
                skip(f"{command} is not installed (scripts/setup installs it)")

    def _start(self):
        self.require("Xvfb", "dbus-daemon", "xdotool", "import")
        launcher = "/usr/libexec/at-spi-bus-launcher"
        if not os.access(launcher, os.X_OK):
            skip("the accessibility bus is not installed (package at-spi2-core)")
        os.makedirs(self.artefacts, exist_ok=True)
        self.work = tempfile.mkdtemp(prefix="velandoria-e2e-")
        if self.home is None:
            self.home = os.path.join(self.work, "home")
            os.makedirs(self.home)
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        if self.data is not None:
            shutil.copytree(self.data, os.path.join(self.work, "PerVeland"))
        self.database = os.path.join(self.home, ".local", "share", "velandoria", "velandoria.db")

        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("XDG_", "DBUS_", "AT_SPI", "PULSE", "QT_", "VELANDORIA_"))}
        env.update(HOME=self.home, XDG_RUNTIME_DIR=runtime, LC_ALL="C.UTF-8", NO_AT_BRIDGE="0")
        # -noreset: otherwise the server starts afresh whenever its last client leaves, refusing the next meanwhile.
        env["DISPLAY"] = ":" + self._start_with_fd(
            ["Xvfb", "-displayfd", "{fd}", "-screen", "0", f"{self.width}x{self.height}x24", "-nolisten", "tcp",
             "-noreset"],
            env, "the X server")
        size = subprocess.run(["xdotool", "getdisplaygeometry"], env=env, capture_output=True, text=True)
        if size.stdout.split() != [str(self.width), str(self.height)]:
            raise Failure(f"the X server at {env['DISPLAY']} does not answer as ours: {size.stdout}{size.stderr}"
                          + self._log_tail())
        bus = self._start_with_fd(["dbus-daemon", "--session", "--nofork", "--print-address={fd}"], env,
                                  "the session bus")
        env["DBUS_SESSION_BUS_ADDRESS"] = bus
        self._spawn([launcher, "--launch-immediately", "--a11y=1"], env)
        if self.window_manager:
            self.require(self.window_manager)
            self._spawn([self.window_manager], env)
        if self.sound:
            pulse = os.path.join(self.work, "pulse")
            os.mkdir(pulse)
            started = subprocess.run(["sh", PULSE, "start", pulse], capture_output=True, text=True)
            if started.returncode == 77:
                skip(started.stderr.strip())
            if started.returncode != 0:
                raise Failure(f"the private sound server did not start: {started.stderr.strip()}")
            self.sound_folder = pulse
            env["PULSE_SERVER"] = f"unix:{pulse}/native"
        else:
            # No sound server of the user's session: the read-aloud controls would be there in some runs only.
            env["PULSE_SERVER"] = "unix:/nonexistent/native"
        self.env = env
        # The client side of the accessibility bus reads these when it is first loaded.
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[key] = env[key]
        self.wait_for(self._accessibility_bus_ready, "the accessibility bus", timeout=20, needs_program=False)
        import pyatspi  # noqa: E402 (it binds to the bus in the environment it is loaded with)
        self.pyatspi = pyatspi

    def _accessibility_bus_ready(self):
        asked = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True, text=True)
        return asked.returncode == 0 and "unix:" in asked.stdout

    def _spawn(self, command, env, **kwargs):
        # Its own process group: whatever it starts in turn (the buses' helpers) ends with it.
        process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=open(os.path.join(self.work, "services.log"), "ab"),
                                   start_new_session=True, **kwargs)
        self._services.append(process)
        return process

    def _start_with_fd(self, command, env, what):
        """Starts a server that writes where to reach it on a pipe once it is ready; returns that line."""
        read, write = os.pipe()
        try:
            process = self._spawn([a.replace("{fd}", str(write)) for a in command], env, pass_fds=(write,))
            os.close(write)
            write = None
            line = b""
            deadline = time.monotonic() + 20
            while not line.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or process.poll() is not None:
                    raise Failure(f"{what} did not start: {command[0]} " + self._log_tail())
                ready, _, _ = select.select([read], [], [], left)
                if ready:
                    chunk = os.read(read, 256)
                    if not chunk:
                        raise Failure(f"{what} did not start: {command[0]} " + self._log_tail())
                    line += chunk
            return line.decode().strip()
        finally:
            os.close(read)
            if write is not None:
                os.close(write)

    def _log_tail(self):
        try:
            with open(os.path.join(self.work, "services.log"), errors="replace") as log:
                return log.read()[-2000:]
        except OSError:
            return ""

    def _stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if getattr(self, "sound_folder", None):
            subprocess.run(["sh", PULSE, "stop", self.sound_folder], capture_output=True)
        for service in reversed(self._services):
            if service.poll() is None:
                try:
                    os.killpg(service.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    service.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    os.killpg(service.pid, signal.SIGKILL)
                    service.wait()
        self._services.clear()
        if getattr(self, "work", None):
            shutil.rmtree(self.work, ignore_errors=True)
            self.work = None

    # The program

    def launch(self, *args, wait=True):
        if self.process is not None and self.process.poll() is None:
            raise Failure("the program is already running")
        out = open(os.path.join(self.work, "out"), "ab")
        err = open(os.path.join(self.work, "err"), "ab")
        env = dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **self.extra_env)
        folder = self.work if self.data is not None else self.home
        self.process = subprocess.Popen([self.program, *args], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                        stdout=out, stderr=err)
        self._app = None
        if wait:
            self.wait_for(self.windows, "the program's window on the accessibility bus", timeout=30)
        return self.process

    def _application(self):
        if self._app is not None:
            return self._app
        if self.process is None:
            raise Failure("the program was not started")
        desktop = self.pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    self._app = app
                    return app
            except Exception:  # an application that left the bus while we looked
                continue
        return None

    def running(self):
        return self.process is not None and self.process.poll() is None

    def terminate(self):
        if self.running():
            self.process.send_signal(signal.SIGTERM)

    def wait_for_exit(self, timeout=20):
        try:
            status = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise Failure(f"the program did not end within {timeout} s") from None
        self._app = None
        return status

    def close_program(self):
        self.terminate()
        status = self.wait_for_exit()
        if status != 0:
            raise Failure(f"exit status {status} after SIGTERM")

    def stderr(self):
        try:
            with open(os.path.join(self.work, "err"), errors="replace") as err:
                return err.read()
        except FileNotFoundError:
            return ""

    # Reading the accessible tree

    def walk(self, within=None, showing=True, depth=None):
        """Every object under within (the program when None), depth first; with showing, only those shown;
        with depth, no deeper than that many levels below within's children."""
        if within is None:
            app = self._application()
            if app is None:
                return
            app.clearCache()
            roots = [Node(self, child) for child in app if child is not None]
        else:
            roots = [within]
        stack = [(root, 0) for root in reversed(roots)]
        while stack:
            node, level = stack.pop()
            try:
                if showing and "showing" not in node.states:
                    continue
                yield node
                if depth is None or level < depth:
                    stack.extend((child, level + 1) for child in reversed(node.children))
            except Exception:  # an object that went away while the tree was read
                continue

    def find_all(self, name=None, role=None, showing=True, within=None):
        found = []
        for node in self.walk(within, showing):
            try:
                if (role is None or node.role == role) and _matches(name, node.name):
                    found.append(node)
            except Exception:
                continue
        return found

    def find(self, name=None, role=None, timeout=10, showing=True, within=None):
        found = self.wait_for(lambda: self.find_all(name, role, showing, within), _describe(name, role), timeout)
        return found[0]

    def absent(self, name=None, role=None, timeout=10):
        self.wait_for(lambda: not self.find_all(name, role), f"{_describe(name, role)} to go away", timeout)

    def press(self, name, role=None, timeout=10):
        return self.find(name, role, timeout).press()

    def click(self, name, role=None, timeout=10):
        return self.find(name, role, timeout).click()

    def wait_for_name(self, name, role=None, timeout=10):
        return self.find(name, role, timeout)

    def windows(self):
        app = self._application()
        if app is None:
            return []
        app.clearCache()
        return [Node(self, w) for w in app if w is not None and "showing" in Node(self, w).states]

    def wait_for_windows(self, count, timeout=10):
        self.wait_for(lambda: len(self.windows()) == count, f"{count} showing window(s)", timeout)

    def close_messages(self, until, what, timeout=10):
        """Presses OK on each message box the program shows until none shows and until() holds; a screen may
        give several one after the other, so that last state must hold again once the screen has settled.
        Returns the texts of the messages closed."""
        texts = []

        def message_or_done():
            boxes = [w for w in self.windows() if w.role in ("alert", "dialog")]
            if boxes:
                return boxes[0]
            return "done" if until() else None
        while True:
            box = self.wait_for(message_or_done, f"a message box or {what}", timeout)
            if box == "done":
                self.settle()
                if message_or_done() == "done":
                    return texts
                continue
            texts += [n.name for n in self.find_all(role="label", within=box) if n.name]
            # A push button acts a moment after the press (Qt shows it pressed first), and a press again
            # meanwhile starts that moment over: wait for this box to go. The next box is another object.
            self.find("OK", role="push button", within=box).press()
            self.wait_for(lambda: box not in self.windows(), "the message box to close")

    def settle(self):
        """Waits until the double-click interval has passed since the screen was last seen to change: the
        pointer's clicks call it, so that none falls in the time the program ignores them."""
        screen = tuple((n.role, n.name) for w in self.windows() for n in self.walk(w, depth=2))
        if screen != self._screen:
            self._screen, self._screen_seen = screen, time.monotonic()
        left = self._screen_seen + SETTLE - time.monotonic()
        if left > 0:
            time.sleep(left)

    def click_at(self, x, y, button=1):
        """A real pointer click at a point of the screen, once the screen has settled: for a place that no
        object on the bus covers, such as a control hidden from it behind a modal panel."""
        self.settle()
        self.xdotool("mousemove", str(x), str(y), "click", str(button))

    def focused(self):
        for node in self.walk():
            if "focused" in node.states:
                return node
        return None

    def wait_for_focus(self, name=None, role=None, timeout=10):
        def check():
            node = self.focused()
            return node if node is not None and (role is None or node.role == role) and _matches(name, node.name) \
                else None
        return self.wait_for(check, f"the focus on {_describe(name, role)}", timeout)

    def tree(self, within=None):
        """The showing tree as indented lines of role, name and value or text: for failure messages."""
        lines = []

        def visit(node, depth):
            if "showing" not in node.states:
                return
            extra = ""
            value, text = node.value, node.text
            if value is not None:
                extra = f" = {value}"
            elif text and text != node.name:
                extra = f" text={text[:60]!r}"
            lines.append(f"{'  ' * depth}{node.role} {node.name!r}{extra}")
            for child in node.children:
                visit(child, depth + 1)

        try:
            for root in ([within] if within else self.windows()):
                visit(root, 0)
        except Exception as error:  # the tree changed under us: what was read is still worth showing
            lines.append(f"(tree read stopped: {error})")
        return "\n".join(lines) or "(no showing window on the accessibility bus)"

    # Waiting

    def wait_for(self, predicate, what, timeout=10, needs_program=True):
        """Polls predicate until it returns something true, which it returns; a Failure after timeout, or
        at once when the program ends while needs_program."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                result = predicate()
            except Failure:
                raise
            except Exception:  # the tree or the file changed while it was read: try again
                result = None
            if result:
                return result
            if needs_program and self.process is not None and self.process.poll() is not None:
                raise Failure(f"the program ended (status {self.process.returncode}) while waiting for {what}")
            if time.monotonic() >= deadline:
                raise Failure(f"timed out after {timeout} s waiting for {what}")
            time.sleep(POLL)

    # The results database

    def sql(self, query, params=()):
        if not os.path.exists(self.database):
            return []
        connection = sqlite3.connect(f"file:{self.database}?mode=ro", uri=True, timeout=5)
        try:
            return connection.execute(query, params).fetchall()
        finally:
            connection.close()

    def write_sql(self, statement, rows=((),)):
        connection = sqlite3.connect(self.database, timeout=5)
        try:
            with connection:
                connection.executemany(statement, rows)
        finally:
            connection.close()

    def wait_for_row(self, query, params=(), equals=None, timeout=10):
        """Waits until query gives a row, or, with equals, until its first column of its first row equals it."""
        seen = []

        def check():
            seen[:] = self.sql(query, params)
            if equals is None:
                return seen
            return seen if seen and seen[0][0] == equals else None
        what = f"the row of {query!r} {params}" + (f" to be {equals!r}" if equals is not None else "")
        try:
            return self.wait_for(check, what, timeout, needs_program=False)
        except Failure as failure:
            raise Failure(f"{failure}; it gave {seen}") from None

    # Input and pictures

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True)

    def key(self, *keys):
        self.xdotool("key", "--delay", "30", *keys)

    def type_text(self, text):
        self.xdotool("type", "--delay", "30", text)

    def read_screen(self, node):
        """The text OCR reads in the object's area of the screen, upper-cased: what is really painted there."""
        self.require("tesseract")
        x, y, w, h = node.extents
        # Inside its frame, whose lines OCR would read as letters.
        dx, dy = max(2, w // 12), max(2, h // 12)
        x, y, w, h = x + dx, y + dy, w - 2 * dx, h - 2 * dy
        screen, picture = os.path.join(self.work, "screen.png"), os.path.join(self.work, "ocr.png")
        subprocess.run(["import", "-window", "root", screen], env=self.env, check=True, capture_output=True)
        subprocess.run(["convert", screen, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-resize", "300%", picture],
                       check=True, capture_output=True)
        read = subprocess.run(["tesseract", picture, "-", "--psm", "6"], capture_output=True, text=True)
        return read.stdout.upper()

    def shot(self, name):
        path = os.path.join(self.artefacts, f"{name}.png")
        subprocess.run(["import", "-window", "root", path], env=self.env, capture_output=True)
        return path


def run(journeys, width=1024, height=768, **options):
    """Runs one journey in a Session made from argv:
        <program> <data folder> <artefact folder> [journey] [WIDTHxHEIGHT]
    (an empty data folder for an installed program, which finds its own)
    journeys is a function of the Session, or a dict of them by name, the name then from argv; a value of the
    dict may also be (function, Session options). Exit status 0 when it returns; 1 with the message, the
    showing tree and a screenshot when it fails."""
    named = isinstance(journeys, dict)
    if len(sys.argv) < 4 + named:
        names = "|".join(journeys) if named else ""
        print(f"usage: {sys.argv[0]} <program> <data folder> <artefact folder> {names} [WIDTHxHEIGHT]",
              file=sys.stderr)
        sys.exit(2)
    program, data, artefacts = sys.argv[1:4]
    data = data or None
    if named:
        name = sys.argv[4]
        if name not in journeys:
            print(f"no journey {name!r}: there are {', '.join(journeys)}", file=sys.stderr)
            sys.exit(2)
        journey = journeys[name]
    else:
        name, journey = os.path.splitext(os.path.basename(sys.argv[0]))[0], journeys
    if isinstance(journey, tuple):
        journey, extra = journey
        options = dict(options, **extra)
    if len(sys.argv) > 4 + named:
        width, height = (int(v) for v in sys.argv[4 + named].split("x"))
        name = f"{name}-{width}x{height}"
    # Stopped from outside (a timeout, a hand), the session still takes down its servers and the program.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    with Session(program, data, artefacts, width, height, **options) as session:
        session.name = name
        try:
            journey(session)
        except Failure as failure:
            print(f"FAIL ({name}): {failure}", file=sys.stderr)
            if session.running():
                print("What the screen held:\n" + session.tree(), file=sys.stderr)
                print("Screenshot: " + session.shot(f"{name}-failure"), file=sys.stderr)
            err = session.stderr()
            if err:
                print("The program's standard error:\n" + err[-4000:], file=sys.stderr)
            sys.exit(1)
        except Exception:
            traceback.print_exc()
            sys.exit(1)
    print("1 passed, 0 failed")
