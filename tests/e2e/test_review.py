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
from test_drill import KIND, MASCOT, NAME, STRIP, start_drill, wait_for
from xsession import Options, XSession, copy_program, run_tests

REVIEW_BUTTON = (420, 380)  # "まちがいなおし" on the work page, window coordinates


class ReviewTest(unittest.TestCase):
    def miss_every_question(self, x, folder):
        """Answers 99, no answer of the kind, to all ten questions, closes the score message and
        gives the record file's path."""
        for _ in range(10):
            x.xdotool("type", "--delay", "40", "99")
            x.xdotool("key", "Return")
            time.sleep(0.15)
        self.assertTrue(wait_for(os.path.join(folder, "使用状況.csv")))
        message = x.find_window("mirupa")
        x.xdotool("key", "Return")
        x.wait_closed(message)
        time.sleep(0.5)
        return glob.glob(os.path.join(folder, NAME + ",*.txt"))[0]

    def test_the_missed_problems_are_asked_again_and_recorded(self):
        folder, program = copy_program(Options.exe)
        self.addCleanup(shutil.rmtree, folder, True)
        with XSession() as x:
            proc, window, wid = start_drill(self, x, program, folder)
            record = self.miss_every_question(x, folder)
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
            # The first one rightly, from what the drill showed; the others wrongly, each wrong
            # one followed by its right answer until a second Enter.
            for number, question in enumerate(missed, start=1):
                typed = str(evaluate(question)) if number == 1 else "99"
                x.xdotool("type", "--delay", "40", "--", typed)
                x.xdotool("key", "Return")
                time.sleep(0.15)
                if number > 1:
                    if number == 2:
                        time.sleep(0.3)
                        x.screenshot(os.path.join(Options.artifacts, "review_right_answer.png"))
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

    def test_a_second_review_of_three_numbers_three_cells(self):
        """The first three of the ten answered wrongly in the first review, the other seven
        rightly: while its message is up the mascot shows the calm face it showed at the
        review's start. The second review's strip is numbered 1 to 3 only."""
        folder, program = copy_program(Options.exe)
        self.addCleanup(shutil.rmtree, folder, True)
        with XSession() as x:
            proc, window, wid = start_drill(self, x, program, folder)
            record = self.miss_every_question(x, folder)
            with open(record, "rb") as f:
                missed = [re.fullmatch(r"(.+)=99", line).group(1)
                          for line in f.read().decode("cp932").split("\r\n")[2:12]]

            x.xdotool("mousemove", "--window", wid, *map(str, REVIEW_BUTTON), "click", "1")
            time.sleep(0.5)
            calm = self.faces(x, window, looks=5, gap=0.3)
            for number, question in enumerate(missed, start=1):
                typed = str(evaluate(question)) if number > 3 else "99"
                x.xdotool("type", "--delay", "40", "--", typed)
                x.xdotool("key", "Return")
                time.sleep(0.15)
                if number <= 3:
                    x.xdotool("key", "Return")
                    time.sleep(0.15)
            message = x.find_window("mirupa")
            # The mascot takes a new face at its timer's next tick (every 0.4 s).
            time.sleep(0.5)
            x.screenshot(os.path.join(Options.artifacts, "review_calm_message.png"))
            for face in self.faces(x, window):
                self.assertIn(face, calm)
            x.xdotool("key", "Return")
            x.wait_closed(message)
            time.sleep(0.5)

            x.xdotool("mousemove", "--window", wid, *map(str, REVIEW_BUTTON), "click", "1")
            time.sleep(0.5)
            x.screenshot(os.path.join(Options.artifacts, "review_strip_3.png"))
            left, top = STRIP
            background = x.window_pixels(window, left + 2, top + 2, 1, 1)[0][0]
            for cell in range(1, 11):
                pixels = x.window_pixels(window, left + 27 + 55 * (cell - 1), top + 9, 55, 55)
                drawn = any(p != background for row in pixels for p in row)
                self.assertEqual(drawn, cell <= 3, cell)
            for question in missed[:3]:
                x.xdotool("type", "--delay", "40", "--", str(evaluate(question)))
                x.xdotool("key", "Return")
                time.sleep(0.15)
            message = x.find_window("mirupa")
            x.xdotool("key", "Return")
            x.wait_closed(message)
            time.sleep(0.5)
            x.close_window(window)
            output, _ = proc.communicate(timeout=20)
            self.assertEqual(proc.returncode, 0, output.decode(errors="replace"))

        with open(record, "rb") as f:
            lines = f.read().decode("cp932").split("\r\n")
        self.assertEqual(lines[-2], f"{KIND} : なおし 3問中 3問正解")
        self.assertIn(f"{KIND} : なおし 10問中 7問正解", lines)

    @staticmethod
    def faces(x, window, looks=2, gap=0.45):
        """The mascot's window, looked at several times: the timer swaps the face's two drawings
        every 0.4 s, so looks 0.3 s apart over more than two swaps see both."""
        seen = []
        for _ in range(looks):
            seen.append(x.window_pixels(window, *MASCOT))
            time.sleep(gap)
        return seen


if __name__ == "__main__":
    run_tests()
