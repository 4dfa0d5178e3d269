# SPDX-License-Identifier: MIT
"""A teacher switches the answers to the mouse on the administration page, then a child answers
a drill on the on-screen keypad; the settings file, the names file and the record are read back
here with Python's own code page 932 decoder."""

import glob
import os
import re
import shutil
import time
import unittest

from expressions import evaluate
from xsession import Options, XSession, copy_program, run_tests, wait_for_bytes

NAME = "はなこ"
KIND = "2 たし算"
# Window coordinates of what is clicked.
MOUSE_ITEM = (271, 71)      # "マウスで入力" on the administration page
SAVE = (469, 268)           # "保存" of the names and settings
KIND_ITEM = (50, 166)       # "2 たし算" on the start page
START = (416, 376)          # "始める"
KEYS = {"7": (480, 236), "4": (480, 272), "5": (520, 272), "0": (480, 344), "-": (600, 236),
        "C": (600, 308), "B": (600, 344), "決定": (540, 344), "電話": (581, 203)}
# The keys clicked for each question: the first answer is composed and corrected, the others
# submit the cleared display, 0.
ANSWERS = [(["5", "4", "B", "-", "-"], "5"), (["電話", "7", "C"], "0")] + [([], "0")] * 8


class KeypadDrillTest(unittest.TestCase):
    def test_mouse_answers_after_the_teacher_chose_them(self):
        folder, program = copy_program(Options.exe)
        self.addCleanup(shutil.rmtree, folder, True)
        with XSession() as x:
            proc, window = x.start_program(self, program, folder)
            wid = str(window.id)

            def click(point):
                x.xdotool("mousemove", "--window", wid, str(point[0]), str(point[1]), "click", "1")
                time.sleep(0.1)

            x.xdotool("windowfocus", "--sync", wid)
            x.xdotool("type", "--delay", "40", "SYSTEM")
            x.xdotool("key", "--delay", "100", "Return", "Return")
            time.sleep(0.4)
            click(MOUSE_ITEM)
            click(SAVE)
            self.assertEqual(wait_for_bytes(os.path.join(folder, "Setting.ini"),
                                            b"1\r\n0\r\n0\r\n"), b"1\r\n0\r\n0\r\n")
            self.assertEqual(wait_for_bytes(os.path.join(folder, "namae.dll"), b""), b"")
            x.type_name(wid, NAME)
            click(KIND_ITEM)
            click(START)
            time.sleep(0.4)
            x.screenshot(os.path.join(Options.artifacts, "keypad_start.png"))
            for keys, _ in ANSWERS:
                for key in keys:
                    click(KEYS[key])
                click(KEYS["決定"])
                # A second click of 決定 within the double-click interval is held off.
                time.sleep(0.5)
            deadline = time.monotonic() + 20
            while not os.path.exists(os.path.join(folder, "使用状況.csv")):
                self.assertLess(time.monotonic(), deadline, "the drill did not end")
                time.sleep(0.1)
            message = x.find_window("mirupa")  # the score message, titled with the program's name
            x.screenshot(os.path.join(Options.artifacts, "keypad_score.png"))
            x.xdotool("key", "Return")
            x.wait_closed(message)
            time.sleep(0.4)
            x.xdotool("key", "Return")   # "もどる"
            time.sleep(0.4)
            x.close_window(window)
            output, _ = proc.communicate(timeout=20)
            self.assertEqual(proc.returncode, 0, output.decode(errors="replace"))

        with open(os.path.join(folder, "Setting.ini"), "rb") as f:
            self.assertEqual(f.read(), b"1\r\n0\r\n0\r\n")
        with open(os.path.join(folder, "namae.dll"), "rb") as f:
            self.assertEqual(f.read(), (NAME + "\r\n").encode("cp932"))
        records = glob.glob(os.path.join(folder, NAME + ",*.txt"))
        self.assertEqual(len(records), 1, sorted(os.listdir(folder)))
        day = re.fullmatch(NAME + r",(\d{4}-\d\d-\d\d)\.txt", os.path.basename(records[0])).group(1)
        with open(records[0], "rb") as f:
            data = f.read()
        lines = data.decode("cp932").split("\r\n")
        self.assertEqual(lines[-1], "")
        self.assertEqual(data.count(b"\r\n"), data.count(b"\n"))
        self.assertEqual(lines[0], f"{NAME},{day}")
        self.assertRegex(lines[1], "^開始 " + day.replace("-", "/") + r" \d{1,2}:\d\d:\d\d$")
        wrong = lines[2:-3]
        for line in wrong:
            question, answer = re.fullmatch(r"(.+)=(-?\d+)", line).groups()
            self.assertNotEqual(evaluate(question), int(answer))
        # Kind 2 has no answer below 2: every answer given was wrong, in question order.
        self.assertEqual([line.split("=")[1] for line in wrong], [a for _, a in ANSWERS])
        self.assertRegex(lines[-3], r"^使用時間 0:0\d:\d\d$")
        self.assertEqual(lines[-2], f"{KIND} : 全10問中 0問正解")


if __name__ == "__main__":
    run_tests()
