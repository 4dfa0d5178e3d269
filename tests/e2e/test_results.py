# SPDX-License-Identifier: MIT
"""A teacher's look at the results: the name "SYSTEM", the button "成績", Ctrl+S in the results
window. The summary file is read back with Python's code page 932 codec and compared with a
summing of the usage log done here, on its own; the usage log stays as it was."""

import csv
import os
import re
import shutil
import time
import unittest

from test_sample_file import LABELS
from xsession import Options, XSession, copy_program, run_tests

HEADER = "名前,日付,出題種,正解数,時間".encode("cp932")

LOG_LINES = [
    "名前,日付,出題種,正解数,時間",
    "たろう,2012/04/01,Q0 たし算(1桁),10,0:01:00",
    "はなこ,2012/04/02,Q21 -あり減算,4,0:02:00",
    "たろう,2012/04/05,Q0 たし算(1桁),8,0:01:30",
    "山田,太郎,2012/04/06,Q10 かけ算,7,0:02:05",
    '"じろう",2012/04/06,Q10 かけ算,9,23:59:59',
    "たろう ,2012/04/07,Q14 Wたし算,6,0:00:40",
    "はなこ,2012/04/08,Q21 -あり減算,10,1:00:00",
    "はなこ,2012/04/08,Q5 繰り下がり,3,0:01:00",
    "",
    "名前,日付,出題種,正解数,時間",
    "だれか,2012/4/8,Q5 繰り下がり,3,0:01:00",
    "だれか,2012/04/08,Q29 なし,3,0:01:00",
    "だれか,2012/04/08,Q5 繰り下がり,11,0:01:00",
    "だれか,2012/04/08,Q5 繰り下がり,3,0:1:00",
    ",2012/04/08,Q5 繰り下がり,3,0:01:00",
    "タロウ,2012/04/09,Q28 25～27混合,5,0:03:00",
    "たろう,2012/04/09,Q0 たし算(1桁),9,0:01:10",
]


def summarize(data):
    """The summary file's bytes, summed here from the log's bytes."""
    lines = re.split(rb"\r\n|\r|\n", data)
    if lines and lines[-1] == b"":
        lines.pop()
    if lines and lines[0] == HEADER:
        lines = lines[1:]
    order, stats = [], {}
    for line in lines:
        fields = line.split(b",")
        if b'"' in line:
            # A spreadsheet's quoting: read unquoted when every quoted field closes.
            try:
                fields = next(csv.reader([line.decode("latin-1")], strict=True))
                fields = [f.encode("latin-1") for f in fields]
            except csv.Error:
                fields = line.split(b",")
        if len(fields) < 5:
            continue
        name = b",".join(fields[:-4])
        date, kind, right, used = fields[-4:]
        kind_match = re.match(rb"Q(\d{1,2}) ", kind)
        time_match = re.fullmatch(rb"(\d+):([0-5]?\d):([0-5]?\d)", used)
        if (not name or not re.fullmatch(rb"\d{4}/\d{1,2}/\d{1,2}", date) or not kind_match
                or int(kind_match.group(1)) > 28 or not re.fullmatch(rb"0|[1-9]|10", right)
                or not time_match):
            continue
        k, r = int(kind_match.group(1)), int(right)
        seconds = int(time_match.group(1)) * 3600 + int(time_match.group(2)) * 60 + int(
            time_match.group(3))
        if name not in order:
            order.append(name)
        s = stats.setdefault((name, k), [0, 0, 0, 0, 0])
        s[0] += 1
        s[1] = r
        s[2] = max(s[2], r)
        s[3] += r
        s[4] += seconds
    out = ["名前,出題種,回数,最新,最高,平均,合計時間".encode("cp932")]
    for name in order:
        shown = name
        if b"," in name or b'"' in name:
            shown = b'"' + name.replace(b'"', b'""') + b'"'
        for k in range(29):
            if (name, k) not in stats:
                continue
            drills, latest, best, total, seconds = stats[name, k]
            tenths = (20 * total + drills) // (2 * drills)
            fields = [shown, LABELS[k].encode("cp932"), str(drills).encode(), str(latest).encode(),
                      str(best).encode(), f"{tenths // 10}.{tenths % 10}".encode(),
                      f"{seconds // 3600}:{seconds // 60 % 60:02d}:{seconds % 60:02d}".encode()]
            out.append(b",".join(fields))
    return b"".join(line + b"\r\n" for line in out)


GRID = (200, 200, 200)


def frozen_cells(x, window):
    """The fixed columns' cells of the second row as the screen shows them: for each of 名前,
    回数 and 合計時間 its width between the grid's lines and the box of its dark pixels (left,
    top, right, bottom, relative to the cell)."""
    width, height = 320, 420
    pixels = x.window_pixels(window, 0, 0, width, height)
    # The rows' lines: the grid's colour across the fixed columns and beyond.
    lines = [y for y in range(height) if sum(p == GRID for p in pixels[y]) >= 200]
    rows = [(a, b) for a, b in zip(lines, lines[1:]) if b - a > 10]
    top, bottom = rows[0]
    band = pixels[top + 1:bottom]
    # The columns' lines within the row.
    columns = [c for c in range(width) if all(row[c] == GRID for row in band)]
    cells = []
    left = next(c for c in range(width) if band[len(band) // 2][c] == (255, 255, 255))
    for right in columns[:3]:
        ink = [(c - left, r) for r, row in enumerate(band) for c in range(left, right)
               if sum(row[c]) < 3 * 128]
        box = (min(c for c, _ in ink), min(r for _, r in ink), max(c for c, _ in ink),
               max(r for _, r in ink)) if ink else None
        cells.append((right - left + 1, box))
        left = right + 1
    return cells


class ResultsTest(unittest.TestCase):
    def test_system_results_and_ctrl_s_write_the_summary(self):
        folder, program = copy_program(Options.exe)
        self.addCleanup(shutil.rmtree, folder, True)
        log = "\r\n".join(LOG_LINES).encode("cp932") + b"\n"
        log_path = os.path.join(folder, "使用状況.csv")
        with open(log_path, "wb") as f:
            f.write(log)
        summary = os.path.join(folder, "成績一覧.csv")
        with XSession() as x:
            proc, window = x.start_program(self, program, folder)
            wid = str(window.id)
            results = x.open_results(wid)
            time.sleep(0.5)
            x.screenshot(os.path.join(Options.artifacts, "results.png"))
            cells = frozen_cells(x, results)
            rid = str(results.id)
            x.xdotool("windowfocus", "--sync", rid)
            x.xdotool("key", "ctrl+s")
            deadline = time.monotonic() + 20
            while not os.path.exists(summary) and time.monotonic() < deadline:
                time.sleep(0.1)
            # The notice that the file was saved, then Escape closes the results window.
            notice = x.find_window("mirupa")
            x.screenshot(os.path.join(Options.artifacts, "results_saved.png"))
            x.xdotool("windowfocus", "--sync", str(notice.id))
            x.xdotool("key", "Return")
            x.wait_closed(notice)
            x.xdotool("windowfocus", "--sync", rid)
            x.xdotool("key", "Escape")
            x.wait_closed(results)
            with open(summary, "rb") as f:
                data = f.read()

        self.assertEqual(data, summarize(log))
        # はなこ's row on screen: 名前, 回数 "3" and 合計時間 "1:03:00" in the table's columns
        # and face, the numbers to the right of their cells.
        (name_width, name), (count_width, count), (time_width, time_box) = cells
        self.assertEqual((name_width, count_width, time_width), (104, 38, 60))
        self.assertIsNotNone(name)
        self.assertIsNotNone(count)
        self.assertIsNotNone(time_box)
        self.assertLessEqual(count[2] - count[0] + 1, 9)  # one digit
        self.assertTrue(36 <= time_box[2] - time_box[0] + 1 <= 56, time_box)  # seven characters
        self.assertGreaterEqual(count[2], count_width - 8)
        self.assertGreaterEqual(time_box[2], time_width - 8)
        # The digits of both in one face: the same height.
        self.assertLessEqual(abs((count[3] - count[1]) - (time_box[3] - time_box[1])), 1)
        text = data.decode("cp932")
        self.assertIn('"山田,太郎",10 かけ算,1,7,7,7.0,0:02:05\r\n', text)
        # A name in double quotes is a spreadsheet's quoting: the name is じろう.
        self.assertIn('じろう,10 かけ算,1,9,9,9.0,23:59:59\r\n', text)
        # Rows without leading zeros are read.
        self.assertIn("だれか,5 繰り下がり,2,3,3,3.0,0:02:00\r\n", text)
        self.assertIn("たろう,0 たし算(1桁),3,9,10,9.0,0:03:40\r\n", text)
        self.assertIn("たろう ,14 Wたし算,1,6,6,6.0,0:00:40\r\n", text)
        with open(log_path, "rb") as f:
            self.assertEqual(f.read(), log)


if __name__ == "__main__":
    run_tests()
