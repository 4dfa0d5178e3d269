# SPDX-License-Identifier: MIT
"""まちがいなおし on the real program: a drill with misses typed on the keyboard, the button
clicked, the missed problems answered again (the first rightly, the rest wrongly), the message
closed; the record file is read back with Python's code page 932 decoder, and the usage log is
as the drill left it."""

import glob
import os
import re
import shutil
import time
import unittest

from expressions import evaluate
from test_drill import KIND, NAME, start_drill, wait_for
from xsession import Options, XSession, copy_program, run_tests

REVIEW_BUTTON = (420, 380)  # "まちがいなおし" on the work page, window coordinates


class ReviewTest(unittest.TestCase):
    def test_the_missed_problems_are_asked_again_and_recorded(self):
        folder, program = copy_program(Options.exe)
        self.addCleanup(shutil.rmtree, folder, True)
        with XSession() as x:
            proc, window, wid = start_drill(self, x, program, folder)
            # 99 is no answer of the kind: every question is missed.
            for _ in range(10):
                x.xdotool("type", "--delay", "40", "99")
                x.xdotool("key", "Return")
                time.sleep(0.15)
            self.assertTrue(wait_for(os.path.join(folder, "使用状況.csv")))
            message = x.find_window("mirupa")
            x.xdotool("key", "Return")
            x.wait_closed(message)
            time.sleep(0.5)
            record = glob.glob(os.path.join(folder, NAME + ",*.txt"))[0]
            with open(record, "rb") as f:
                after_drill = f.read()
            with open(os.path.join(folder, "使用状況.csv"), "rb") as f:
                log = f.read()
            missed = [re.fullmatch(r"(.+)=99", line).group(1)
                      for line in after_drill.decode("cp932").split("\r\n")[2:12]]
            self.assertEqual(len(missed), 10)

            x.xdotool("mousemove", "--window", wid, *map(str, REVIEW_BUTTON), "click", "1")
            time.sleep(0.5)
            x.screenshot(os.path.join(Options.artifacts, "review_first.png"))
            # The first one rightly, from what the drill showed; the others wrongly.
            for number, question in enumerate(missed, start=1):
                typed = str(evaluate(question)) if number == 1 else "99"
                x.xdotool("type", "--delay", "40", "--", typed)
                x.xdotool("key", "Return")
                time.sleep(0.15)
            message = x.find_window("mirupa")
            time.sleep(0.2)
            x.screenshot(os.path.join(Options.artifacts, "review_message.png"))
            x.xdotool("key", "Return")
            x.wait_closed(message)
            time.sleep(0.5)
            x.screenshot(os.path.join(Options.artifacts, "review_record.png"))
            x.close_window(window)
            output, _ = proc.communicate(timeout=20)
            self.assertEqual(proc.returncode, 0, output.decode(errors="replace"))

        with open(record, "rb") as f:
            data = f.read()
        self.assertTrue(data.startswith(after_drill))
        group = data[len(after_drill):]
        self.assertTrue(group.endswith(b"\r\n"))
        self.assertEqual(group.count(b"\r"), group.count(b"\n"))
        lines = group.decode("cp932").split("\r\n")[:-1]
        date_text = re.search(r"開始 (\d{4}/\d\d/\d\d) ", after_drill.decode("cp932")).group(1)
        self.assertRegex(lines[0], "^なおし 開始 " + date_text + r" \d{1,2}:\d\d:\d\d$")
        self.assertEqual(lines[1:10], [q + "=99" for q in missed[1:]])
        self.assertRegex(lines[10], r"^なおし 使用時間 0:0\d:\d\d$")
        self.assertEqual(lines[11], f"{KIND} : なおし 10問中 1問正解")
        self.assertEqual(len(lines), 12)
        with open(os.path.join(folder, "使用状況.csv"), "rb") as f:
            self.assertEqual(f.read(), log)


if __name__ == "__main__":
    run_tests()
