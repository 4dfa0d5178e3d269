# SPDX-License-Identifier: MIT
"""A teacher's way to the sample problem file: the name "SYSTEM", Enter twice, then the sample
file button; the file is read back here, with Python's own code page 932 decoder."""

import os
import shutil
import time
import unittest

from expressions import evaluate
from xsession import Options, XSession, copy_program, run_tests

LABELS = [
    "0 たし算(1桁)", "1 繰り上がり", "2 たし算", "3 繰り上がり(大)", "4 ひき算(1桁)", "5 繰り下がり",
    "6 ひき算", "7 繰り下がり(大)", "8 ＋－", "9 ＋－(大)", "10 かけ算", "11 わり算", "12 ×÷",
    "13 ＋－×÷", "14 Wたし算", "15 Wひき算", "16 ＋－混合", "17 Wかけ算", "18 Wわり算", "19 ×÷混合",
    "20 四則混合", "21 -あり減算", "22 -あり加減算", "23 加減乗除１", "24 加減乗除２", "25 四則混合",
    "26 四則混合(1)", "27 四則混合(2)", "28 25～27混合",
]
RANGES = [(2, 9), (11, 18), (2, 18), (11, 88), (1, 8), (2, 9), (1, 9), (2, 79), (1, 18), (2, 88),
          (1, 81), (1, 9), (1, 81), (1, 88), (4, 27), (1, 9), (1, 18), (0, 108), (1, 9), (1, 81),
          (0, 91), (-9, 9), (-9, 18), (-81, 81), (-81, 81), (-90, 90), (-99, 99), (-90, 90),
          (-99, 99)]


class SampleFileTest(unittest.TestCase):
    def test_system_then_sample_button_writes_290_problems(self):
        folder, program = copy_program(Options.exe)
        self.addCleanup(shutil.rmtree, folder, True)
        with XSession() as x:
            proc, window = x.start_program(self, program, folder)
            wid = str(window.id)
            x.open_teachers_page(wid)
            # "保存" of the sample file group on the teacher's page.
            x.xdotool("mousemove", "--window", wid, "468", "332", "click", "1")
            sample = os.path.join(folder, "Sample.txt")
            deadline = time.monotonic() + 20
            while not os.path.exists(sample) and time.monotonic() < deadline:
                time.sleep(0.1)
            time.sleep(0.5)
            x.screenshot(os.path.join(Options.artifacts, "sample_file.png"))
            with open(sample, "rb") as f:
                data = f.read()

        self.assertTrue(data.endswith(b"\r\n"))
        self.assertEqual(data.count(b"\r\n"), 319)
        self.assertEqual(data.count(b"\r"), 319)
        self.assertEqual(data.count(b"\n"), 319)
        lines = data.decode("cp932").split("\r\n")[:-1]
        self.assertEqual(len(lines), 319)
        for kind in range(29):
            self.assertEqual(lines[kind * 11], LABELS[kind])
            low, high = RANGES[kind]
            for line in lines[kind * 11 + 1: kind * 11 + 11]:
                with self.subTest(kind=kind, line=line):
                    self.assertTrue(line.startswith("  "))
                    question, answer = line[2:].split(" = ")
                    self.assertNotIn(" ", question)
                    self.assertEqual(evaluate(question), int(answer))
                    self.assertTrue(low <= int(answer) <= high)
                    fullwidth = "＋" in question or "－" in question
                    self.assertEqual(fullwidth, kind in (23, 24) and fullwidth)
                    if kind in (23, 24):
                        self.assertNotRegex(question, r"\d[-+]\(|\d[-+]\d")
                    if "(" in question:
                        self.assertIn(kind, (23, 24, 26, 27, 28))


if __name__ == "__main__":
    run_tests()
