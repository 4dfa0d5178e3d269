# SPDX-License-Identifier: MIT
"""Double clicks as a child gives them, with xdotool on the real program: a double click on
"もどる" goes back to the start page and does not quit through "終了", which lies under it there;
a double click on "決定" hands in one answer, not a second "0" for the next question. The
record file is read back with Python's own code page 932 decoder."""

import glob
import os
import re
import shutil
import time
import unittest

from test_drill import KIND, KIND_ITEM, NAME, START_BUTTON, start_drill, wait_for
from xsession import Options, XSession, copy_program, run_tests

BACK = (580, 380)           # "もどる" on the record page; "終了" lies there on the start page
KETTEI = (540, 344)         # "決定" on the keypad
# Within the desktop's double-click interval, as a child's double click is.
DOUBLE_CLICK = ["click", "--repeat", "2", "--delay", "100", "1"]


class DoubleClickTest(unittest.TestCase):
    def close_score(self, x, folder):
        self.assertTrue(wait_for(os.path.join(folder, "使用状況.csv")))
        message = x.find_window("mirupa")
        x.xdotool("key", "Return")
        x.wait_closed(message)
        time.sleep(0.6)

    def test_a_double_click_on_modoru_does_not_quit(self):
        folder, program = copy_program(Options.exe)
        self.addCleanup(shutil.rmtree, folder, True)
        with XSession() as x:
            proc, window, wid = start_drill(self, x, program, folder)
            for _ in range(10):
                x.xdotool("type", "--delay", "40", "99")
                x.xdotool("key", "Return")
                time.sleep(0.15)
            self.close_score(x, folder)
            x.xdotool("mousemove", "--window", wid, *map(str, BACK), *DOUBLE_CLICK)
            time.sleep(1.0)
            x.screenshot(os.path.join(Options.artifacts, "double_click_back.png"))
            self.assertIsNone(proc.poll(), "the program ended")
            self.assertEqual(x.find_window("ミルパ", timeout=2).id, window.id)
            # The start page is back, and a drill starts again from it.
            x.type_name(wid, NAME)
            x.xdotool("mousemove", "--window", wid, *map(str, KIND_ITEM), "click", "1")
            x.xdotool("mousemove", "--window", wid, *map(str, START_BUTTON), "click", "1")
            time.sleep(0.6)
            for _ in range(10):
                x.xdotool("type", "--delay", "40", "99")
                x.xdotool("key", "Return")
                time.sleep(0.15)
            deadline = time.monotonic() + 20
            record = glob.glob(os.path.join(folder, NAME + ",*.txt"))[0]
            while time.monotonic() < deadline:
                with open(record, "rb") as f:
                    if f.read().decode("cp932").count("全10問中") == 2:
                        break
                time.sleep(0.1)
            self.close_score(x, folder)
            # A double click past the interval is two clicks, as before: back, then quit.
            x.xdotool("mousemove", "--window", wid, *map(str, BACK),
                      "click", "--repeat", "2", "--delay", "1500", "1")
            output, _ = proc.communicate(timeout=20)
            self.assertEqual(proc.returncode, 0, output.decode(errors="replace"))
        with open(record, "rb") as f:
            self.assertEqual(f.read().decode("cp932").count(f"{KIND} : 全10問中 0問正解"), 2)

    def test_a_double_click_on_kettei_hands_in_one_answer(self):
        folder, program = copy_program(Options.exe)
        self.addCleanup(shutil.rmtree, folder, True)
        with open(os.path.join(folder, "Setting.ini"), "wb") as f:
            f.write(b"1\r\n0\r\n0\r\n")
        with XSession() as x:
            proc, window, wid = start_drill(self, x, program, folder)
            # Ten answers, each a double click on 決定 with the display at "0": ten judged, not
            # twenty, so the drill ends with the tenth double click and not with the fifth.
            for number in range(1, 11):
                x.xdotool("mousemove", "--window", wid, *map(str, KETTEI), *DOUBLE_CLICK)
                time.sleep(0.6)
                if number < 10:
                    self.assertFalse(os.path.exists(os.path.join(folder, "使用状況.csv")),
                                     number)
            x.screenshot(os.path.join(Options.artifacts, "double_click_kettei.png"))
            self.close_score(x, folder)
            x.close_window(window)
            output, _ = proc.communicate(timeout=20)
            self.assertEqual(proc.returncode, 0, output.decode(errors="replace"))
        record = glob.glob(os.path.join(folder, NAME + ",*.txt"))[0]
        with open(record, "rb") as f:
            lines = f.read().decode("cp932").split("\r\n")[:-1]
        wrong = lines[2:-2]
        self.assertTrue(all(re.fullmatch(r".+=0", line) for line in wrong), wrong)
        right = 10 - len(wrong)
        self.assertEqual(lines[-1], f"{KIND} : 全10問中 {right}問正解")


if __name__ == "__main__":
    run_tests()
