# SPDX-License-Identifier: MIT
"""The real program's command line: --help, --version and a mistake need no display; the
files go beside a copy, into the folder given with --folder (made when only its parent is
there), or, for the installed program, into ~/ミルパ, also when the system left out the
documentation; a folder that cannot be made, or is there but may not be written in, is named in
the error box (and on standard error) and the window never opens."""

import os
import pwd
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


def as_ordinary_user(command):
    """The command as run by an ordinary user: a folder's permissions mean nothing to the
    superuser, so as root (as in CI) it runs as "nobody"."""
    if os.getuid() != 0:
        return command
    return ["setpriv", "--reuid=nobody", "--regid=" + str(pwd.getpwnam("nobody").pw_gid),
            "--clear-groups", *command]


def ordinary_user_folder(prefix):
    """A new folder that the user of as_ordinary_user owns, and that everyone may reach."""
    folder = tempfile.mkdtemp(prefix=prefix)
    os.chmod(folder, 0o755)
    if os.getuid() == 0:
        nobody = pwd.getpwnam("nobody")
        os.chown(folder, nobody.pw_uid, nobody.pw_gid)
    return folder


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

    def test_h_is_help(self):
        self.assertEqual(run(["-h"]).stdout, run(["--help"]).stdout)
        self.assertEqual(run(["-h"]).returncode, 0)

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
        # A copy lying where the package puts the program, but not built for it, is a copy:
        # the installed program is tested from the package (InstalledPackageTest).
        ("copied_into_usr_bin", "usr/bin/mirupa", [], "usr/bin", False),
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
        x.close_window(window)
        output, _ = proc.communicate(timeout=20)
        self.assertEqual(proc.returncode, 0, output.decode(errors="replace"))
        # The settings and the folder's lock file are there, and nothing is anywhere else.
        written = sorted(os.path.relpath(os.path.join(d, f), root)
                         for d, _, files in os.walk(root) for f in files
                         if f != "mirupa")
        self.assertEqual(written, [os.path.relpath(os.path.join(expected, f), root)
                                   for f in (".mirupa.lock", "Setting.ini")])

    def test_a_folder_that_cannot_be_made_is_named_in_the_error_box(self):
        root = tempfile.mkdtemp(prefix="mirupa-e2e-")
        self.addCleanup(shutil.rmtree, root, True)
        program = os.path.join(root, "mirupa")
        shutil.copy2(os.path.abspath(Options.exe), program)
        folder = os.path.join(root, "gone", "5年1組")
        output = self.refused_with_the_error_box([program, "--folder", folder], root,
                                                 "command_line_folder_error.png")
        # The box's text, which standard error carries too.
        self.assertIn(f"mirupa: フォルダ {folder} を作成できません.\n", output)
        self.assertEqual(sorted(os.listdir(root)), ["mirupa"])

    def test_a_folder_that_cannot_be_written_in_is_named_in_the_error_box(self):
        root = ordinary_user_folder("mirupa-e2e-")
        self.addCleanup(shutil.rmtree, root, True)
        program = os.path.join(root, "mirupa")
        shutil.copy2(os.path.abspath(Options.exe), program)
        shut = os.path.join(root, "shut")
        os.mkdir(shut)
        os.chmod(shut, 0o555)
        output = self.refused_with_the_error_box(
            as_ordinary_user([program, "--folder", shut]), root, "command_line_unwritable.png")
        self.assertIn(f"mirupa: フォルダ {shut} に書き込めません.\n", output)
        self.assertEqual(os.listdir(shut), [])

    def refused_with_the_error_box(self, command, folder, screenshot):
        """Starts the program, which must show the error box and no window; presses Return in
        the box and returns what the program printed once it has ended with status 1."""
        with XSession() as x:
            proc = subprocess.Popen(command, cwd=folder, env=x.env, stdout=subprocess.PIPE,
                                    stderr=subprocess.STDOUT)
            try:
                box = x.find_window("mirupa")  # the error box, titled with the program's name
                time.sleep(0.3)
                x.screenshot(os.path.join(Options.artifacts, screenshot))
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
        output = output.decode(errors="replace")
        self.assertEqual(proc.returncode, 1, output)
        # The window never opened, so it never came to show the box a second time on closing.
        self.assertEqual(output.count("mirupa: "), 1, output)
        return output


def package_status():
    result = subprocess.run(["dpkg-query", "-W", "-f=${Status}", "mirupa"], capture_output=True,
                            text=True)
    return result.stdout if result.returncode == 0 else ""


class InstalledPackageTest(unittest.TestCase):
    """The package from scripts/package, installed as small systems and container images do,
    without /usr/share/doc: the installed program still keeps its files in ~/ミルパ, or in the
    folder given with --folder. Installing needs root; the program runs as an ordinary user."""

    ROWS = [
        # what, arguments, where the files go (under the user's home)
        ("home_folder", [], "ミルパ"),
        ("folder_given", ["--folder=@/shared"], "shared"),
    ]

    def test_installed_without_documentation(self):
        if os.getuid() != 0:
            self.skipTest("installing a package needs root (CI runs as root)")
        package = Options.package
        if not package or not os.path.isfile(package):
            message = f"no package {package}: ./scripts/package makes it"
            if os.environ.get("MIRUPA_PACKAGE_REQUIRED"):
                self.fail(message)
            self.skipTest(message)
        if package_status() == "install ok installed":
            # Put back as it was, documentation included, once the test is done.
            self.addCleanup(subprocess.run, ["dpkg", "-i", package], capture_output=True)
            subprocess.run(["dpkg", "--purge", "mirupa"], check=True, capture_output=True)
        else:
            self.addCleanup(subprocess.run, ["dpkg", "--purge", "mirupa"], capture_output=True)
        subprocess.run(["dpkg", "--path-exclude=/usr/share/doc/*", "-i", package], check=True,
                       capture_output=True)
        self.assertTrue(os.path.isfile("/usr/bin/mirupa"))
        self.assertFalse(os.path.exists("/usr/share/doc/mirupa"))

        with XSession() as x:
            for what, arguments, expected in self.ROWS:
                with self.subTest(what):
                    self.check_row(x, arguments, expected)
            with self.subTest("print_module"):
                self.check_printing(x)

    def check_printing(self, x):
        """The installed program finds the print module installed with it: 印刷 in the results
        window opens the print dialog, not the box that says the module cannot be loaded."""
        home = ordinary_user_folder("mirupa-e2e-home-")
        self.addCleanup(shutil.rmtree, home, True)
        folder = os.path.join(home, "class")
        os.mkdir(folder)
        with open(os.path.join(folder, "使用状況.csv"), "wb") as f:
            f.write("名前,日付,出題種,正解数,時間\r\nはなこ,2012/04/02,Q0 たし算(1桁),8,0:01:00\r\n"
                    .encode("cp932"))
        if os.getuid() == 0:
            nobody = pwd.getpwnam("nobody")
            for path in (folder, os.path.join(folder, "使用状況.csv")):
                os.chown(path, nobody.pw_uid, nobody.pw_gid)
        env = dict(x.env, HOME=home, XDG_RUNTIME_DIR=home, XDG_CACHE_HOME=home + "/.cache",
                   XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local/share")
        proc = subprocess.Popen(as_ordinary_user(["mirupa", "--folder", folder]), cwd=home,
                                env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.addCleanup(lambda: proc.poll() is None and (proc.kill(), proc.wait()))
        window = x.find_window("ミルパ")
        results = x.open_results(str(window.id))
        rid = str(results.id)
        time.sleep(0.5)
        x.xdotool("mousemove", "--window", rid, "60", "168", "click", "1")
        time.sleep(0.3)
        x.xdotool("windowfocus", "--sync", rid)
        x.xdotool("key", "ctrl+p")
        dialog = x.find_window("印刷")
        x.screenshot(os.path.join(Options.artifacts, "command_line_installed_print.png"))
        x.xdotool("windowfocus", "--sync", str(dialog.id))
        x.xdotool("key", "Escape")
        x.wait_closed(dialog)
        x.xdotool("windowfocus", "--sync", rid)
        x.xdotool("key", "Escape")
        x.wait_closed(results)
        proc.kill()
        proc.wait()

    def check_row(self, x, arguments, expected):
        home = ordinary_user_folder("mirupa-e2e-home-")
        self.addCleanup(shutil.rmtree, home, True)
        os.mkdir(os.path.join(home, "shared"))
        if os.getuid() == 0:
            nobody = pwd.getpwnam("nobody")
            os.chown(os.path.join(home, "shared"), nobody.pw_uid, nobody.pw_gid)
        env = dict(x.env, HOME=home, XDG_RUNTIME_DIR=home, XDG_CACHE_HOME=home + "/.cache",
                   XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local/share")
        proc = subprocess.Popen(
            as_ordinary_user(["mirupa", *[a.replace("@", home) for a in arguments]]),
            cwd=home, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.addCleanup(lambda: proc.poll() is None and (proc.kill(), proc.wait()))
        window = x.find_window("ミルパ")
        with open(os.path.join(home, expected, "Setting.ini"), "rb") as f:
            self.assertEqual(f.read(), SETTINGS)
        x.screenshot(os.path.join(Options.artifacts, f"command_line_installed_{expected}.png"))
        x.close_window(window)
        output, _ = proc.communicate(timeout=20)
        self.assertEqual(proc.returncode, 0, output.decode(errors="replace"))
        # The settings are written there and nowhere else: not beside /usr/bin/mirupa.
        self.assertFalse(os.path.exists("/usr/bin/Setting.ini"))
        written = sorted(os.path.relpath(os.path.join(d, f), home)
                         for d, _, files in os.walk(home) for f in files
                         if not os.path.relpath(d, home).startswith("."))
        self.assertEqual(written, [os.path.join(expected, f) for f in (".mirupa.lock", "Setting.ini")])

if __name__ == "__main__":
    run_tests()
