# SPDX-License-Identifier: MIT
"""A private X server for one end-to-end test, and the few things a test does in it."""

import os
import shutil
import subprocess
import tempfile
import time

from Xlib import X, display, protocol


class XSession:
    """Xvfb on a free display number, stopped when the test is done."""

    def __init__(self, width=1024, height=768):
        read_fd, write_fd = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        self.env = dict(os.environ, DISPLAY=self.name)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.display = display.Display(self.name)

    def close(self):
        self.display.close()
        self.server.terminate()
        self.server.wait(timeout=10)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def find_window(self, title, timeout=20.0):
        """The top-level window with this title, once it is mapped."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for w in self.display.screen().root.query_tree().children:
                try:
                    name = w.get_full_text_property(self.display.intern_atom("_NET_WM_NAME"))
                    attrs = w.get_attributes()
                except Exception:
                    continue
                if name == title and attrs.map_state == X.IsViewable:
                    return w
            time.sleep(0.05)
        raise TimeoutError(f"no window titled {title!r}")

    def wait_closed(self, window, timeout=20.0):
        """Waits until the window is no longer on screen."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                if window.get_attributes().map_state != X.IsViewable:
                    return
            except Exception:
                return  # destroyed
            time.sleep(0.05)
        raise TimeoutError("the window stayed on screen")

    def start_program(self, test, program, folder, arguments=(), env=None):
        """Starts the copied program in its folder, ends it when the test is done, and returns
        the process and its main window once it is on screen."""
        proc = subprocess.Popen([program, *arguments], cwd=folder, env=env or self.env,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        test.addCleanup(lambda: proc.poll() is None and (proc.kill(), proc.wait()))
        return proc, self.find_window("ミルパ")

    def close_window(self, window):
        """Asks the window to close as a window manager's close box does."""
        protocols = self.display.intern_atom("WM_PROTOCOLS")
        delete = self.display.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event)
        self.display.flush()

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True)

    def window_pixels(self, window, left, top, width, height):
        """The colours (r, g, b) of a rectangle of the window, row by row, as the screen shows
        them."""
        text = subprocess.run(["import", "-window", str(window.id), "-crop",
                               f"{width}x{height}+{left}+{top}", "-depth", "8", "txt:-"],
                              env=self.env, check=True, capture_output=True, text=True).stdout
        pixels = {}
        for line in text.splitlines()[1:]:
            place, _, rest = line.partition(":")
            colour = rest.split("(")[1].split(")")[0].split(",")
            x, y = map(int, place.split(","))
            pixels[x, y] = tuple(int(float(c)) for c in colour[:3])
        return [[pixels[x, y] for x in range(width)] for y in range(height)]

    def open_teachers_page(self, wid):
        """Types the name "SYSTEM" into the main window and presses Enter twice: the teacher's
        page is on show."""
        self.xdotool("windowfocus", "--sync", wid)
        self.xdotool("type", "--delay", "30", "system")
        self.xdotool("key", "--delay", "100", "Return", "Return")
        time.sleep(0.5)

    def open_results(self, wid):
        """The results window "成績一覧", opened with "成績" on the teacher's page."""
        self.open_teachers_page(wid)
        self.xdotool("mousemove", "--window", wid, "388", "372", "click", "1")
        return self.find_window("成績一覧")

    def type_name(self, wid, name):
        """Types a name into the focused name box. xdotool types a character the keyboard lacks
        by mapping it to a spare key just for that key press, and under load the program may
        read the press under another mapping and lose the character. So the name's characters
        get spare keys of their own first, and xdotool finds them on the keyboard."""
        self.map_characters(name)
        self.xdotool("windowfocus", "--sync", wid)
        self.xdotool("type", "--delay", "40", name)

    def map_characters(self, text):
        """Gives every character of the text that no key produces a spare key of its own."""
        first = self.display.display.info.min_keycode
        count = self.display.display.info.max_keycode - first + 1
        mapping = self.display.get_keyboard_mapping(first, count)
        present = {sym for syms in mapping for sym in syms if sym}
        spare = [first + i for i, syms in enumerate(mapping) if not any(syms)]
        for ch in dict.fromkeys(text):
            sym = ord(ch) if ord(ch) < 0x100 else 0x1000000 + ord(ch)
            if sym in present:
                continue
            code = spare.pop(0)
            self.display.change_keyboard_mapping(code, [(sym, sym)])
            present.add(sym)
        self.display.sync()
        time.sleep(0.3)  # lets the program take in the new keyboard mapping

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True,
                              capture_output=True, text=True).stdout


def wait_for_bytes(path, expected, timeout=20.0):
    """The file's bytes once they are the expected ones, or what they are at the timeout."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            with open(path, "rb") as f:
                data = f.read()
        except OSError:
            data = None
        if data == expected or time.monotonic() >= deadline:
            return data
        time.sleep(0.05)


def copy_program(executable):
    """The program copied alone into a new empty folder, as a teacher installs it."""
    folder = tempfile.mkdtemp(prefix="mirupa-e2e-")
    target = os.path.join(folder, "mirupa")
    shutil.copy2(executable, target)
    return folder, target


class Options:
    """The command line of an end-to-end script: the program to test, where to keep
    screenshots, and the Debian package made from the same sources (for the scripts that
    install it)."""

    exe = None
    artifacts = None
    package = None


def run_tests():
    import argparse
    import sys
    import unittest

    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--package")
    args, rest = parser.parse_known_args()
    Options.exe, Options.artifacts, Options.package = args.exe, args.artifacts, args.package
    os.makedirs(args.artifacts, exist_ok=True)
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest)
