# SPDX-License-Identifier: MIT
"""にがて on the real program: a folder with a child's record files made here, the name typed,
the button clicked, the due problems read off the screen and answered, the message closed; the
record file is read back with Python's code page 932 decoder. A second run, the program started
under faketime two days later and at 200 %, asks the next due set: the problem missed again
first, those answered rightly once their day has come, and one that was waiting in a later box."""

import datetime
import glob
import os
import shutil
import time
import unittest

from expressions import evaluate
from test_drill import FIELD, QUESTION, difference, looker
from xsession import Options, XSession, copy_program, run_tests

NAME = "たろう"
NIGATE_BUTTON = (580, 30)  # "にがて(N)" right of the name box, window coordinates at 100 %
SEPARATOR = "=" * 29


def date_text(day):
    return day.strftime("%Y/%m/%d")


def write_record(folder, day, lines):
    """The child's record file of the day, its lines ending in CR LF, in code page 932."""
    path = os.path.join(folder, f"{NAME},{day.isoformat()}.txt")
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp932"))
    return path


def read_lines(path):
    with open(path, "rb") as f:
        data = f.read()
    assert data.endswith(b"\r\n") and data.count(b"\r") == data.count(b"\n")
    return data.decode("cp932").split("\r\n")[:-1]


class NigateTest(unittest.TestCase):
    def plant(self, folder, today):
        """Two days ago 6×7 was missed, then answered rightly in にがて that day and the next: it
        waits in its third box until two days from today. Yesterday 7×8 was missed three times,
        9-3 twice and 8÷2 once."""
        before, yesterday = today - datetime.timedelta(days=2), today - datetime.timedelta(days=1)
        write_record(folder, before, [
            f"{NAME},{before.isoformat()}",
            f"開始 {date_text(before)} 10:00:00", "6×7=40", "使用時間 0:01:00",
            "10 かけ算 : 全10問中 9問正解", SEPARATOR,
            f"にがて 開始 {date_text(before)} 10:05:00", "○ 10 6×7=42",
            "にがて 使用時間 0:00:10", "にがて : 1問中 1問正解"])
        write_record(folder, yesterday, [
            f"{NAME},{yesterday.isoformat()}",
            f"にがて 開始 {date_text(yesterday)} 9:00:00", "○ 10 6×7=42",
            "にがて 使用時間 0:00:10", "にがて : 1問中 1問正解", SEPARATOR,
            f"開始 {date_text(yesterday)} 10:00:00", "7×8=54", "7×8=55", "使用時間 0:01:00",
            "10 かけ算 : 全10問中 8問正解", SEPARATOR,
            f"開始 {date_text(yesterday)} 10:10:00", "9-3=5", "9-3=4", "使用時間 0:01:00",
            "4 ひき算(1桁) : 全10問中 8問正解", SEPARATOR,
            f"開始 {date_text(yesterday)} 10:20:00", "8÷2=3", "使用時間 0:01:00",
            "11 わり算 : 全10問中 9問正解", SEPARATOR,
            f"開始 {date_text(yesterday)} 10:30:00", "7×8=57", "使用時間 0:01:00",
            "10 かけ算 : 全10問中 9問正解"])

    def session(self, folder, program, scale, faked, answers, shot):
        """Starts the program (under faketime at the faked time, if given), types the name,
        clicks にがて and answers each question it reads off the screen: rightly, or 99 for the
        questions named in answers' "wrong". Gives what was asked and the button's count."""
        asked = []
        with XSession(1024 * scale, 768 * scale) as x:
            env = dict(x.env, QT_SCALE_FACTOR=str(scale))
            command = program
            if faked:
                # The program alone runs in the faked time, its clock going on from there.
                wrapper = os.path.join(folder, "faked")
                with open(wrapper, "w") as f:
                    f.write(f'#!/bin/sh\nexec faketime -f "@{faked}" "{program}" "$@"\n')
                os.chmod(wrapper, 0o755)
                command = wrapper
            proc, window = x.start_program(self, command, folder, env=env)
            wid = str(window.id)

            def at(point):
                return [str(v * scale) for v in point]

            look = looker(x, window, scale)
            x.type_name(wid, NAME)
            # The name settles after 300 ms without a key; the count follows, and the button
            # comes on show with it.
            deadline = time.monotonic() + 20
            while not look((528, 8, 105, 45), 4) and time.monotonic() < deadline:
                time.sleep(0.1)
            time.sleep(0.2)
            x.screenshot(os.path.join(Options.artifacts, f"nigate_{shot}_start_{scale * 100}.png"))
            x.xdotool("mousemove", "--window", wid, *at(NIGATE_BUTTON), "click", "1")
            time.sleep(0.5)
            # The digits and the minus sign, typed into the answer field first, are the patterns
            # the question panel's characters are matched against.
            patterns = {}
            for group in ("12345", "6789-"):
                x.xdotool("type", "--delay", "40", "--", group)
                time.sleep(0.2)
                seen = look(FIELD, 4, times=3)
                self.assertEqual(len(seen), len(group))
                patterns.update(zip(group, seen))
                x.xdotool("type", "c")
            time.sleep(0.2)
            x.screenshot(os.path.join(Options.artifacts, f"nigate_{shot}_first_{scale * 100}.png"))
            candidates = ["7×8", "9-3", "8÷2", "6×7"]

            def next_look(before):
                """What the question panel shows once it changed, or None when the session's
                message is up."""
                deadline = time.monotonic() + 20
                while time.monotonic() < deadline:
                    try:
                        x.find_window("mirupa", timeout=0.05)
                        return None
                    except TimeoutError:
                        pass
                    seen = look(QUESTION, 3)
                    if seen != before:
                        return seen
                    time.sleep(0.1)
                raise TimeoutError("the question panel stayed as it was")

            seen = look(QUESTION, 3)
            while seen is not None:
                def cost(question):
                    text = question + "="
                    if len(text) != len(seen):
                        return float("inf")
                    return sum(difference(patterns[c], s)
                               for c, s in zip(text, seen) if c in patterns)
                question = min(candidates, key=cost)
                self.assertLess(cost(question), float("inf"), len(seen))
                asked.append(question)
                self.assertLessEqual(len(asked), 10)
                wrong = question in answers.get("wrong", ())
                x.xdotool("type", "--delay", "40", "--",
                          "99" if wrong else str(evaluate(question)))
                x.xdotool("key", "Return")
                if wrong:
                    # The right answer stands in the panel until Enter.
                    seen = next_look(seen)
                    x.screenshot(os.path.join(Options.artifacts,
                                              f"nigate_{shot}_right_answer_{scale * 100}.png"))
                    x.xdotool("key", "Return")
                seen = next_look(seen)
            message = x.find_window("mirupa")
            time.sleep(0.2)
            x.screenshot(os.path.join(Options.artifacts, f"nigate_{shot}_message_{scale * 100}.png"))
            x.xdotool("key", "Return")
            x.wait_closed(message)
            time.sleep(0.5)
            x.screenshot(os.path.join(Options.artifacts, f"nigate_{shot}_record_{scale * 100}.png"))
            x.close_window(window)
            output, _ = proc.communicate(timeout=20)
            self.assertEqual(proc.returncode, 0, output.decode(errors="replace"))
        return asked

    def test_the_due_problems_come_back_over_the_days(self):
        folder, program = copy_program(Options.exe)
        self.addCleanup(shutil.rmtree, folder, True)
        today = datetime.date.today()
        self.plant(folder, today)

        # Today: yesterday's three misses, the most missed first; 6×7 waits.
        asked = self.session(folder, program, 1, None, {"wrong": ["9-3"]}, "today")
        self.assertEqual(asked, ["7×8", "9-3", "8÷2"])
        lines = read_lines(os.path.join(folder, f"{NAME},{today.isoformat()}.txt"))
        self.assertEqual(lines[0], f"{NAME},{today.isoformat()}")
        self.assertRegex(lines[1], f"^にがて 開始 {date_text(today)} " + r"\d{1,2}:\d\d:\d\d$")
        self.assertEqual(lines[2:5], ["○ 10 7×8=56", "× 4 9-3=99", "○ 11 8÷2=4"])
        self.assertRegex(lines[5], r"^にがて 使用時間 0:0\d:\d\d$")
        self.assertEqual(lines[6:], ["にがて : 3問中 2問正解"])
        # No usage log row for a にがて session.
        self.assertFalse(os.path.exists(os.path.join(folder, "使用状況.csv")))

        # Two days later: 9-3 first (missed again), then 7×8 and 8÷2 (their day came yesterday),
        # then 6×7 (its day is today).
        later = today + datetime.timedelta(days=2)
        asked = self.session(folder, program, 2, f"{later.isoformat()} 10:00:00", {}, "later")
        self.assertEqual(asked, ["9-3", "7×8", "8÷2", "6×7"])
        lines = read_lines(os.path.join(folder, f"{NAME},{later.isoformat()}.txt"))
        self.assertEqual(lines[0], f"{NAME},{later.isoformat()}")
        self.assertRegex(lines[1], f"^にがて 開始 {date_text(later)} 10:0" + r"\d:\d\d$")
        self.assertEqual(lines[2:6], ["○ 4 9-3=6", "○ 10 7×8=56", "○ 11 8÷2=4", "○ 10 6×7=42"])
        self.assertEqual(lines[7:], ["にがて : 4問中 4問正解"])
        self.assertEqual(sorted(os.path.basename(p) for p in glob.glob(os.path.join(folder, "*.txt"))),
                         sorted(f"{NAME},{d.isoformat()}.txt" for d in (
                             today - datetime.timedelta(days=2), today - datetime.timedelta(days=1),
                             today, later)))
        # The names file holds the name, as after a drill.
        with open(os.path.join(folder, "namae.dll"), "rb") as f:
            self.assertEqual(f.read(), (NAME + "\r\n").encode("cp932"))


if __name__ == "__main__":
    run_tests()
