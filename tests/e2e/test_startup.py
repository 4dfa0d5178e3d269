# SPDX-License-Identifier: MIT
"""The built program, copied alone into an empty folder, starts in a real X server, shows its
window and ends cleanly when the window is closed."""

import os
import shutil
import subprocess
import unittest

from xsession import Options, XSession, copy_program, run_tests


class StartupTest(unittest.TestCase):
    def test_starts_alone_and_closes_with_status_zero(self):
        folder, program = copy_program(Options.exe)
        self.addCleanup(shutil.rmtree, folder, True)
        with XSession() as x:
            proc = subprocess.Popen([program], cwd="/", env=x.env,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            try:
                window = x.find_window("ミルパ")
                geometry = window.get_geometry()
                self.assertEqual((geometry.width, geometry.height), (640, 408))
                x.screenshot(os.path.join(Options.artifacts, "startup.png"))
                # The program's own icon, at 16 and 48 pixels.
                icon = window.get_full_property(x.display.intern_atom("_NET_WM_ICON"), 0).value
                sizes, at = set(), 0
                while at + 2 <= len(icon):
                    width, height = icon[at], icon[at + 1]
                    sizes.add((width, height))
                    at += 2 + width * height
                self.assertEqual(sizes, {(16, 16), (48, 48)})
                # Its files go beside the program, whatever the working folder.
                with open(os.path.join(folder, "Setting.ini"), "rb") as f:
                    self.assertEqual(f.read(), b"0\r\n0\r\n0\r\n")
                x.close_window(window)
                output, _ = proc.communicate(timeout=20)
            finally:
                if proc.poll() is None:
                    proc.kill()
                    proc.wait()
            self.assertEqual(proc.returncode, 0, output.decode(errors="replace"))


if __name__ == "__main__":
    run_tests()
