# SPDX-License-Identifier: MIT
"""A child's drill on the real program: a name typed, a kind clicked, ten answers typed each with
Enter, the score message closed; then the record file and the usage log are read back here with
Python's own code page 932 decoder and checked against an evaluator of our own."""

import datetime
import glob
import os
import re
import shutil
import subprocess
import time
import unittest

from Xlib import X

from expressions import evaluate
from xsession import Options, XSession, copy_program, run_tests

NAME = "はなこ"
KIND = "21 -あり減算"
KIND_ITEM = (549, 98)       # the kind's item on the start page, window coordinates
START_BUTTON = (416, 376)   # "始める"
# What is typed for each question before Enter: "c" clears the field, so the first answer is 99,
# which no question of the kind has.
TYPED = ["-5c99"] + ["0"] * 9
ANSWERS = ["99"] + ["0"] * 9
STRIP = (16, 84)            # the progress strip's picture, window coordinates
MASCOT = (48, 168, 70, 75)  # the mascot's window
# For the full score: the kind "2 たし算" (questions a+b= with a and b from 1 to 9), the
# question panel and the answer field, window coordinates at 100 %.
SUM_KIND_ITEM = (50, 166)
QUESTION = (16, 248, 305, 57)
FIELD = (328, 256, 121, 45)


def start_drill(test, x, program, folder):
    """Starts the program, types the name, clicks the kind and the start button; gives the
    process, the main window and its id."""
    proc, window = x.start_program(test, program, folder)
    wid = str(window.id)
    x.type_name(wid, NAME)
    x.xdotool("mousemove", "--window", wid, *map(str, KIND_ITEM), "click", "1")
    x.xdotool("mousemove", "--window", wid, *map(str, START_BUTTON), "click", "1")
    time.sleep(0.5)
    return proc, window, wid


def wait_for(path, timeout=20.0):
    deadline = time.monotonic() + timeout
    while not glob.glob(path) and time.monotonic() < deadline:
        time.sleep(0.1)
    return glob.glob(path)


class DrillTest(unittest.TestCase):
    def test_a_drill_typed_on_the_keyboard_leaves_its_record_and_log_row(self):
        folder, program = copy_program(Options.exe)
        self.addCleanup(shutil.rmtree, folder, True)
        with XSession() as x:
            proc, window, wid = start_drill(self, x, program, folder)
            for number, typed in enumerate(TYPED, start=1):
                x.xdotool("type", "--delay", "40", "--", typed)
                x.xdotool("key", "Return")
                time.sleep(0.2)
                if number == 1:
                    x.screenshot(os.path.join(Options.artifacts, "drill_first_answer.png"))
                    self.check_cross_in_cell_one(x, window)
                    self.check_mascot_shows_a_face(x, window)
            # The usage log is written before the score message shows.
            self.assertTrue(wait_for(os.path.join(folder, "使用状況.csv")))
            message = x.find_window("mirupa")  # the score message, titled with the program's name
            time.sleep(0.2)
            x.screenshot(os.path.join(Options.artifacts, "drill_score.png"))
            x.xdotool("key", "Return")   # closes the score message
            x.wait_closed(message)
            time.sleep(0.5)
            x.screenshot(os.path.join(Options.artifacts, "drill_record.png"))
            x.xdotool("key", "Return")   # "もどる", which has the focus
            time.sleep(0.5)
            x.screenshot(os.path.join(Options.artifacts, "drill_back.png"))
            x.close_window(window)
            output, _ = proc.communicate(timeout=20)
            self.assertEqual(proc.returncode, 0, output.decode(errors="replace"))

        records = glob.glob(os.path.join(folder, NAME + ",*.txt"))
        self.assertEqual(len(records), 1, sorted(os.listdir(folder)))
        file_date = re.fullmatch(NAME + r",(\d{4})-(\d\d)-(\d\d)\.txt",
                                 os.path.basename(records[0]))
        self.assertIsNotNone(file_date)
        year, month, day = map(int, file_date.groups())
        today = datetime.date.today()
        self.assertIn(datetime.date(year, month, day), (today, today - datetime.timedelta(days=1)))
        date_text = f"{year:04d}/{month:02d}/{day:02d}"

        with open(records[0], "rb") as f:
            data = f.read()
        self.assertTrue(data.endswith(b"\r\n"))
        self.assertEqual(data.count(b"\r"), data.count(b"\n"))
        lines = data.decode("cp932").split("\r\n")[:-1]
        self.assertEqual(lines[0], f"{NAME},{year:04d}-{month:02d}-{day:02d}")
        self.assertRegex(lines[1], "^開始 " + date_text + r" \d{1,2}:\d\d:\d\d$")
        wrong = lines[2:-2]
        typed_back = []
        for line in wrong:
            question, answer = re.fullmatch(r"(.+)=(-?\d+)", line).groups()
            self.assertNotEqual(evaluate(question), int(answer), line)
            typed_back.append(answer)
        # The wrong answers come in question order and are the ones typed.
        remaining = iter(ANSWERS)
        self.assertTrue(all(a in remaining for a in typed_back), typed_back)
        took = re.fullmatch(r"使用時間 (0:0\d:\d\d)", lines[-2])
        self.assertIsNotNone(took, lines[-2])
        right = 10 - len(wrong)
        self.assertEqual(lines[-1], f"{KIND} : 全10問中 {right}問正解")

        with open(os.path.join(folder, "使用状況.csv"), "rb") as f:
            log = f.read().decode("cp932").split("\r\n")
        self.assertEqual(log, ["名前,日付,出題種,正解数,時間",
                               f"{NAME},{log[1].split(',')[1]},Q{KIND},{right},{took.group(1)}",
                               ""])
        self.assertIn(log[1].split(",")[1], (date_text, today.strftime("%Y/%m/%d")))
        with open(os.path.join(folder, "namae.dll"), "rb") as f:
            self.assertEqual(f.read(), (NAME + "\r\n").encode("cp932"))

    def check_cross_in_cell_one(self, x, window):
        """Red diagonals from (33, 15) to (76, 58) and from (76, 15) to (33, 58) of the strip."""
        left, top = STRIP
        cell = x.window_pixels(window, left + 27, top + 9, 55, 55)
        red = (255, 0, 0)
        for point in [(33, 15), (54, 36), (75, 57), (76, 15), (34, 57)]:
            self.assertEqual(cell[point[1] - 9][point[0] - 27], red, point)
        # Cell 2 has no mark yet.
        second = x.window_pixels(window, left + 82, top + 9, 55, 55)
        self.assertFalse(any(p == red for row in second for p in row))

    def check_mascot_shows_a_face(self, x, window):
        """The gloomy face after a wrong answer: many colours, the pale ground at the corners."""
        face = x.window_pixels(window, *MASCOT)
        colours = {p for row in face for p in row}
        self.assertGreater(len(colours), 30)
        r, g, b = face[1][1]
        self.assertTrue(r > 230 and g > 220 and b < 225, face[1][1])


def shapes(pixels):
    """The dark shapes of a line of text, left to right: each run of columns holding a dark
    pixel, cut to the rows it uses, as rows of booleans."""
    dark = [[sum(p) < 384 for p in row] for row in pixels]
    width = len(dark[0])
    columns = [any(row[x] for row in dark) for x in range(width)]
    found = []
    x = 0
    while x < width:
        if not columns[x]:
            x += 1
            continue
        start = x
        while x < width and columns[x]:
            x += 1
        rows = [y for y, row in enumerate(dark) if any(row[start:x])]
        found.append([row[start:x] for row in dark[rows[0]:rows[-1] + 1]])
    return found


def looker(x, window, scale):
    """A look at a rectangle of the window given at 100 %: the dark shapes inside it less its
    frame; of several looks the lighter, so that a blinking caret is left out."""
    def look(rect, inset, times=1):
        left, top, width, height = (v * scale for v in rect)
        looks = []
        for _ in range(times):
            looks.append(x.window_pixels(window, left + inset * scale, top + inset * scale,
                                         width - 2 * inset * scale, height - 2 * inset * scale))
            if times > 1:
                time.sleep(0.3)
        lighter = [[max(p, key=sum) for p in zip(*rows)] for rows in zip(*looks)]
        return shapes(lighter)
    return look


def difference(a, b):
    """How many pixels two shapes differ in, laid over each other at their top-left corners."""
    height, width = max(len(a), len(b)), max(len(a[0]), len(b[0]))

    def at(shape, x, y):
        return y < len(shape) and x < len(shape[y]) and shape[y][x]
    return sum(at(a, x, y) != at(b, x, y) for y in range(height) for x in range(width))


class FullScoreTest(unittest.TestCase):
    """A child who gets all ten right: the reward window opens over the main window, and a window
    manager reads from its WM_TRANSIENT_FOR that it belongs to the main window. The questions are
    read off the screen: the digits 1 to 9, typed into the answer field first, are the patterns
    that the question panel's digits are matched against."""

    def test_the_reward_window_is_transient_for_the_main_window(self):
        for scale in (1, 2):
            with self.subTest(scale=scale):
                self.full_score(scale)

    def test_at_200_percent_on_a_small_screen_the_reward_fits_and_return_closes_it(self):
        """1280 x 1024 at 200 % is 640 x 512 logical pixels, less than the reward's 550 x 550:
        the whole reward is shown smaller, inside the screen."""
        self.full_score(2, screen=(1280, 1024), close_with_return=True)

    def full_score(self, scale, screen=None, close_with_return=False):
        folder, program = copy_program(Options.exe)
        self.addCleanup(shutil.rmtree, folder, True)
        width, height = screen or (1024 * scale, 768 * scale)
        with XSession(width, height) as x:
            env = dict(x.env, QT_SCALE_FACTOR=str(scale))
            proc, window = x.start_program(self, program, folder, env=env)
            wid = str(window.id)

            def at(point):
                return [str(v * scale) for v in point]

            look = looker(x, window, scale)
            x.type_name(wid, NAME)
            x.xdotool("mousemove", "--window", wid, *at(SUM_KIND_ITEM), "click", "1")
            x.xdotool("mousemove", "--window", wid, *at(START_BUTTON), "click", "1")
            time.sleep(0.5)
            digits = {}
            for group in ("12345", "6789"):
                x.xdotool("type", "--delay", "40", group)
                time.sleep(0.2)
                seen = look(FIELD, 4, times=3)
                self.assertEqual(len(seen), len(group))
                digits.update(zip(map(int, group), seen))
                x.xdotool("type", "c")
            time.sleep(0.2)
            for number in range(1, 11):
                seen = look(QUESTION, 3)
                self.assertEqual(len(seen), 4, number)  # a, the plus sign, b, the equals sign
                a, b = (min(digits, key=lambda d: difference(digits[d], shape))
                        for shape in (seen[0], seen[2]))
                x.xdotool("type", "--delay", "40", str(a + b))
                x.xdotool("key", "Return")
                time.sleep(0.3)
            message = x.find_window("mirupa")
            with open(glob.glob(os.path.join(folder, NAME + ",*.txt"))[0], "rb") as f:
                self.assertTrue(f.read().decode("cp932").endswith(" 10問正解\r\n"))
            x.xdotool("key", "Return")
            x.wait_closed(message)
            reward = self.find_reward(x, window)
            time.sleep(1.5 if screen else 0.3)
            x.screenshot(os.path.join(Options.artifacts,
                                      f"reward_{scale * 100}_{width}x{height}.png"
                                      if screen else f"reward_{scale * 100}.png"))
            properties = subprocess.run(
                ["xprop", "-id", str(reward.id), "WM_TRANSIENT_FOR", "_NET_WM_STATE",
                 "_NET_WM_NAME"], env=x.env, check=True, capture_output=True, text=True).stdout
            owner = re.search(r"^WM_TRANSIENT_FOR\(WINDOW\): window id # (0x[0-9a-f]+)$",
                              properties, re.M)
            self.assertIsNotNone(owner, properties)
            self.assertEqual(int(owner.group(1), 16), window.id)
            self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", properties)
            self.assertIn("_NET_WM_STATE_SKIP_PAGER", properties)
            self.assertIn('_NET_WM_NAME(UTF8_STRING) = "ミルパ"', properties)
            if close_with_return:
                geometry = subprocess.run(["xwininfo", "-id", str(reward.id)], env=x.env,
                                          check=True, capture_output=True, text=True).stdout
                field = {key.strip(): value.strip() for key, _, value in
                         (line.partition(":") for line in geometry.splitlines())}
                left = int(field["Absolute upper-left X"])
                top = int(field["Absolute upper-left Y"])
                side = int(field["Width"])
                self.assertEqual(int(field["Height"]), side)
                self.assertLess(side, 1100)
                self.assertTrue(0 <= left and left + side <= width, geometry)
                self.assertTrue(0 <= top and top + side <= height, geometry)
                # The prompt "冠をクリック" or its like, in the bottom-left corner, is on screen.
                corner = x.window_pixels(reward, 0, side - side // 10, side // 3, side // 10)
                self.assertTrue(any(p != corner[0][0] for row in corner for p in row))
                x.xdotool("key", "Return")
            else:
                # A click anywhere closes it; the record page follows.
                x.xdotool("mousemove", "--window", str(reward.id), *at((275, 275)), "click", "1")
            x.wait_closed(reward)
            if close_with_return:
                time.sleep(0.5)
                x.screenshot(os.path.join(Options.artifacts, "reward_closed_with_return.png"))
            x.close_window(window)
            output, _ = proc.communicate(timeout=20)
            self.assertEqual(proc.returncode, 0, output.decode(errors="replace"))

    @staticmethod
    def find_reward(x, main, timeout=20.0):
        """The other window titled with the program's name, once it is on screen."""
        deadline = time.monotonic() + timeout
        name = x.display.intern_atom("_NET_WM_NAME")
        while time.monotonic() < deadline:
            for w in x.display.screen().root.query_tree().children:
                try:
                    title = w.get_full_text_property(name)
                    viewable = w.get_attributes().map_state == X.IsViewable
                except Exception:
                    continue
                if w.id != main.id and title == "ミルパ" and viewable:
                    return w
            time.sleep(0.05)
        raise TimeoutError("no reward window")


if __name__ == "__main__":
    run_tests()
