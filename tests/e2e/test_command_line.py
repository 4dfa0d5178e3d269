# SPDX-License-Identifier: MIT
"""The real program's command line: --help, --version and a mistake need no display; the
files go beside a copy, into the folder given with --folder (made when only its parent is
there), or, for the installed program, into ~/ミルパ; a folder that cannot be made is named in
the error box (and on standard error) and the window never opens."""

import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

from xsession import Options, XSession, run_tests

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SETTINGS = b"0\r\n0\r\n0\r\n"  # what a first start writes into Setting.ini


def project_version():
    with open(os.path.join(SOURCE, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r"project\(mirupa VERSION ([0-9.]+)", f.read()).group(1)


def without_display():
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    return env


def run(arguments):
    return subprocess.run([os.path.abspath(Options.exe), *arguments], env=without_display(), cwd="/",
                          capture_output=True, timeout=20)


class OptionsTest(unittest.TestCase):
    """Answered before the toolkit starts: no display is needed."""

    def test_help_in_japanese_and_english(self):
        result = run(["--help"])
        self.assertEqual(result.returncode, 0, result.stderr)
        out = result.stdout.decode()
        self.assertIn("使い方: mirupa", out)
        self.assertIn("Usage: mirupa", out)
        self.assertIn("--folder", out)
        self.assertEqual(result.stderr, b"")

    def test_version(self):
        result = run(["--version"])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.decode(), f"mirupa {project_version()}\n")

    def test_mistakes_print_the_usage_on_standard_error(self):
        for arguments, named in [(["--bogus"], "--bogus"), (["-x"], "-x"),
                                 (["--folder"], "--folder")]:
            with self.subTest(arguments=arguments):
                result = run(arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                err = result.stderr.decode()
                self.assertIn(named, err.splitlines()[0])
                self.assertIn("Usage: mirupa", err)


class FoldersTest(unittest.TestCase):
    """Where the program's files go. Each row lays out a temporary folder (@), starts the
    program in it and finds the settings file, written at start-up, in the expected folder
    only."""

    ROWS = [
        # what, where the program lies, arguments, where the files go, made by the program
        ("copied", "class/mirupa", [], "class", False),
        ("folder_there", "class/mirupa", ["--folder", "@/shared"], "shared", False),
        ("folder_made", "class/mirupa", ["--folder", "@/shared/5年1組"], "shared/5年1組", True),
        ("installed", "usr/bin/mirupa", [], "home/ミルパ", True),
        ("installed_folder", "usr/bin/mirupa", ["--folder=@/shared"], "shared", False),
    ]

    def test_files_go_into_the_chosen_folder(self):
        with XSession() as x:
            for what, program, arguments, expected, made in self.ROWS:
                with self.subTest(what):
                    self.check_row(x, what, program, arguments, expected, made)

    def check_row(self, x, what, program, arguments, expected, made):
        root = tempfile.mkdtemp(prefix="mirupa-e2e-")
        self.addCleanup(shutil.rmtree, root, True)
        for folder in ("class", "usr/bin", "usr/share/doc/mirupa", "home", "shared"):
            os.makedirs(os.path.join(root, folder))
        program = os.path.join(root, program)
        shutil.copy2(os.path.abspath(Options.exe), program)
        expected = os.path.join(root, expected)
        self.assertEqual(os.path.isdir(expected), not made)

        # What the libraries keep for the user goes elsewhere, so only the program's files are
        # under @.
        xdg = tempfile.mkdtemp(prefix="mirupa-e2e-xdg-")
        self.addCleanup(shutil.rmtree, xdg, True)
        env = dict(x.env, HOME=os.path.join(root, "home"), XDG_CACHE_HOME=xdg + "/cache",
                   XDG_CONFIG_HOME=xdg + "/config", XDG_DATA_HOME=xdg + "/data")
        proc, window = x.start_program(self, program, "/", [a.replace("@", root) for a in arguments],
                                       env)
        with open(os.path.join(expected, "Setting.ini"), "rb") as f:
            self.assertEqual(f.read(), SETTINGS)
        if what == "installed":
            x.screenshot(os.path.join(Options.artifacts, "command_line_installed.png"))
        x.close_window(window)
        output, _ = proc.communicate(timeout=20)
        self.assertEqual(proc.returncode, 0, output.decode(errors="replace"))
        # The settings are written again on close, and nowhere else.
        written = sorted(os.path.relpath(os.path.join(d, f), root)
                         for d, _, files in os.walk(root) for f in files
                         if f != "mirupa")
        self.assertEqual(written, [os.path.relpath(os.path.join(expected, "Setting.ini"), root)])

    def test_a_folder_that_cannot_be_made_is_named_in_the_error_box(self):
        root = tempfile.mkdtemp(prefix="mirupa-e2e-")
        self.addCleanup(shutil.rmtree, root, True)
        program = os.path.join(root, "mirupa")
        shutil.copy2(os.path.abspath(Options.exe), program)
        folder = os.path.join(root, "gone", "5年1組")
        with XSession() as x:
            proc = subprocess.Popen([program, "--folder", folder], cwd=root, env=x.env,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            try:
                box = x.find_window("mirupa")  # the error box, titled with the program's name
                time.sleep(0.3)
                x.screenshot(os.path.join(Options.artifacts, "command_line_folder_error.png"))
                self.assertRaises(TimeoutError, x.find_window, "ミルパ", 0.5)
                # The box keeps the program waiting until it is closed.
                self.assertIsNone(proc.poll())
                x.xdotool("windowfocus", "--sync", str(box.id))
                x.xdotool("key", "Return")
                output, _ = proc.communicate(timeout=20)
            finally:
                if proc.poll() is None:
                    proc.kill()
                    proc.wait()
        self.assertEqual(proc.returncode, 1, output.decode(errors="replace"))
        # The box's text, which standard error carries too.
        self.assertIn(f"mirupa: ファイル {folder} を作成できません.\n", output.decode())
        self.assertEqual(sorted(os.listdir(root)), ["mirupa"])


if __name__ == "__main__":
    run_tests()
