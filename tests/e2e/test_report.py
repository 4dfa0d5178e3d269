# SPDX-License-Identifier: MIT
"""A child's report from the results window: the name "SYSTEM", the button "成績", a click on
a child's name, then "PDFで保存", and Ctrl+P through the print dialog to a PDF file. Both PDFs
are read back as text with pdftotext and compared with a reading of the usage log and the
child's record files done here, on its own. Then the whole class with "クラス全員のPDF": a class
page read the same way, and each child's page the same as that child's own report."""

import os
import re
import shutil
import subprocess
import time
import unittest
from datetime import date, datetime, timedelta

from test_sample_file import LABELS
from xsession import Options, XSession, copy_program, run_tests

LOG_LINES = [
    "名前,日付,出題種,正解数,時間",
    "たろう,2012/04/01,Q0 たし算(1桁),10,0:01:00",
    "はなこ,2012/03/21,Q21 -あり減算,8,0:02:00",
    "はなこ,2012/04/02,Q21 -あり減算,8,0:02:00",
    "はなこ,2012/4/3,Q5 繰り下がり,8,0:01:00",
    '"はなこ",2012/04/04,Q21 -あり減算,10,0:01:40',
    "はなこ,2012/04/05,Q5 繰り下がり,9,0:01:10",
    "たろう,2012/04/06,Q0 たし算(1桁),8,0:01:30",
]

# はなこ's record files: a monthly one for March and daily ones, with a review group in which
# 3-5 was missed again and 7-9 put right, and a separator between two blocks of a day.
RECORDS = {
    "はなこ,2012-03.txt": [
        "はなこ,2012-03-21", "開始 2012/03/21 9:00:00", "3-5=2", "-4-4=0", "使用時間 0:02:00",
        "21 -あり減算 : 全10問中 8問正解",
    ],
    "はなこ,2012-04-02.txt": [
        "はなこ,2012-04-02", "開始 2012/04/02 9:00:00", "7-9=2", "3-5=-1", "使用時間 0:02:00",
        "21 -あり減算 : 全10問中 8問正解", "なおし 開始 2012/04/02 9:03:00", "3-5=-3",
        "なおし 使用時間 0:00:20", "21 -あり減算 : なおし 2問中 1問正解",
    ],
    "はなこ,2012-04-03.txt": [
        "はなこ,2012-04-03", "開始 2012/04/03 9:00:00", "12-5=8", "11-3=9", "使用時間 0:01:00",
        "5 繰り下がり : 全10問中 8問正解", "=" * 29, "開始 2012/04/03 9:10:00",
        "使用時間 0:01:40", "21 -あり減算 : 全10問中 10問正解",
    ],
    "はなこ,2012-04-05.txt": [
        "はなこ,2012-04-05", "開始 2012/04/05 9:00:00", "11-3=7", "使用時間 0:01:10",
        "5 繰り下がり : 全10問中 9問正解",
    ],
}


def tenths_text(scores):
    tenths = (20 * sum(scores) + len(scores)) // (2 * len(scores))
    return f"{tenths // 10}.{tenths % 10}"


def log_rows():
    """(name, day, kind, right) of each row of the log."""
    for line in LOG_LINES[1:]:
        name, day, kind, right, _ = line.split(",")
        yield name.strip('"'), datetime.strptime(day, "%Y/%m/%d").date(), int(
            kind.split()[0][1:]), int(right)


def class_means():
    """Each kind's mean over every drill of the class."""
    scores = {}
    for _, _, k, right in log_rows():
        scores.setdefault(k, []).append(right)
    return {k: tenths_text(s) for k, s in scores.items()}


def independent_reading():
    """What the report must say of はなこ: per kind tried, in the kinds' order, the count, the
    mean to a tenth, the class's mean, the best and the latest, and the missed problems with
    their counts."""
    rows = {}
    for name, _, k, right in log_rows():
        if name == "はなこ":
            rows.setdefault(k, []).append(right)
    # (kind, problem) -> [times missed, the start of the last drill that missed it]
    missed = {}
    for lines in RECORDS.values():
        wrong, start = [], None
        for line in lines:
            m = re.fullmatch(r"(\d+) \S+ : .*", line)
            if line.startswith("開始 ") or line.startswith("なおし 開始 "):
                start = datetime.strptime(line.split("開始 ")[1], "%Y/%m/%d %H:%M:%S")
            elif m:
                for problem in wrong:
                    entry = missed.setdefault((int(m.group(1)), problem), [0, start])
                    entry[0] += 1
                    entry[1] = max(entry[1], start)
                wrong = []
            elif "=" in line and line.strip("="):
                wrong.append(line.split("=")[0])
    expected = []
    for k in sorted(rows):
        scores = rows[k]
        expected.append((LABELS[k], len(scores), tenths_text(scores), class_means()[k],
                         max(scores), scores[-1]))
    # The most missed first; of those missed as often, the one missed last.
    ordered = sorted(missed.items(), key=lambda item: tuple(item[1]), reverse=True)
    misses = {k: [(p, n) for (kk, p), (n, _) in ordered if kk == k][:5] for k in rows}
    return expected, misses


def monday(day):
    return day - timedelta(days=day.weekday())


def pdf_pages(path):
    info = subprocess.run(["pdfinfo", path], check=True, capture_output=True, text=True).stdout
    return int(re.search(r"^Pages:\s+(\d+)$", info, re.M).group(1))


def page_text(path, page):
    text = subprocess.run(["pdftotext", "-layout", "-f", str(page), "-l", str(page), path, "-"],
                          check=True, capture_output=True, text=True).stdout
    return text.replace("\u301c", "\uff5e")


def frame_height_mm(path, page):
    """The tallest run of dark pixels down one column near the left margin of the page, in
    millimetres: the teacher's box's left edge."""
    out = subprocess.run(["pdftoppm", "-r", "100", "-gray", "-f", str(page), "-l", str(page),
                          path], check=True, capture_output=True).stdout
    # A binary PGM: "P5", width, height, the largest value, then a byte a pixel.
    fields = out.split(maxsplit=4)
    width, height, pixels = int(fields[1]), int(fields[2]), fields[4]
    best = 0
    for x in range(50, 70):  # 15 mm is 59 pixels at 100 dpi
        run = 0
        for y in range(height):
            run = run + 1 if pixels[y * width + x] < 128 else 0
            best = max(best, run)
    return best * 25.4 / 100


def pdf_text(path):
    """The PDF's text. The face draws the fullwidth tilde and the wave dash with one glyph, and
    the PDF's map from glyphs back to text names the wave dash for it."""
    text = subprocess.run(["pdftotext", "-layout", path, "-"], check=True, capture_output=True,
                          text=True).stdout
    return text.replace("\u301c", "\uff5e")


class ReportTest(unittest.TestCase):
    def check_report(self, text, folder):
        lines = [" ".join(line.split()) for line in text.splitlines() if line.strip()]
        self.assertEqual(lines[0], "はなこ の成績 " + os.path.basename(folder))
        self.assertEqual(lines[1], "期間 全部（2012/03/21～2012/04/06） 印刷日 " +
                         date.today().strftime("%Y/%m/%d"))
        self.assertEqual(lines[2], "出題種 回数 平均 クラス平均 最高 最新 週ごとの平均")
        days = [day for name, day, _, _ in log_rows() if name == "はなこ"]
        self.assertEqual(lines[3], f"{monday(min(days)):%Y/%m/%d} {monday(max(days)):%Y/%m/%d}")
        kinds, misses = independent_reading()
        rest = lines[4:]
        for label, count, mean, class_mean, best, latest in kinds:
            with self.subTest(kind=label):
                # The week line's scale: 10 above the row, 5 on its line, 0 under it.
                row = f"{label} {count} {mean} {class_mean} {best} {latest} 5"
                self.assertIn(row, rest)
                at = rest.index(row)
                k = int(label.split()[0])
                self.assertEqual(rest[at - 1:at + 3], [
                    "10", row, "0", f"まちがえた問題（{label}）: " + " ".join(
                        f"{p} ({n}回)" for p, n in misses[k])])
        self.assertEqual(rest[-1], "先生から")
        self.assertEqual(len(rest), 4 * len(kinds) + 1)

    def test_a_childs_report_saved_as_pdf_and_printed(self):
        folder, program = copy_program(Options.exe)
        self.addCleanup(shutil.rmtree, folder, True)
        shutil.copy2(os.path.join(os.path.dirname(Options.exe), "mirupa-print.so"), folder)
        with open(os.path.join(folder, "使用状況.csv"), "wb") as f:
            f.write("".join(line + "\r\n" for line in LOG_LINES).encode("cp932"))
        for name, lines in RECORDS.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write("".join(line + "\r\n" for line in lines).encode("cp932"))
        home = os.path.join(folder, "home")
        os.mkdir(home)
        saved = os.path.join(folder, "はなこ_成績.pdf")
        kept = os.path.join(folder, "saved.pdf")
        # Printed to a file, the report goes where PDFで保存 puts it, never to the home folder.
        printed = saved
        with XSession() as x:
            proc, window = x.start_program(self, program, folder, env=dict(x.env, HOME=home))
            wid = str(window.id)
            results = x.open_results(wid)
            rid = str(results.id)
            time.sleep(0.5)
            # はなこ's name, the second row of the name column; then "PDFで保存".
            x.xdotool("mousemove", "--window", rid, "60", "190", "click", "1")
            time.sleep(0.3)
            x.xdotool("mousemove", "--window", rid, "948", "21", "click", "1")
            notice = x.find_window("mirupa")
            x.screenshot(os.path.join(Options.artifacts, "report_saved.png"))
            x.xdotool("windowfocus", "--sync", str(notice.id))
            x.xdotool("key", "Return")
            x.wait_closed(notice)
            self.assertTrue(os.path.exists(saved))
            os.rename(saved, kept)

            # Ctrl+P: the system's print dialog, which prints to a PDF file in the program
            # folder when no printer is set up.
            x.xdotool("windowfocus", "--sync", rid)
            x.xdotool("key", "ctrl+p")
            dialog = x.find_window("印刷")
            time.sleep(0.3)
            x.screenshot(os.path.join(Options.artifacts, "report_print_dialog.png"))
            x.xdotool("windowfocus", "--sync", str(dialog.id))
            x.xdotool("key", "Return")
            x.wait_closed(dialog)
            deadline = time.monotonic() + 20
            while not os.path.exists(printed) and time.monotonic() < deadline:
                time.sleep(0.1)
            x.xdotool("windowfocus", "--sync", rid)
            x.xdotool("key", "Escape")
            x.wait_closed(results)

        with open(kept, "rb") as f:
            self.assertEqual(f.read(5), b"%PDF-")
        text = pdf_text(kept)
        self.check_report(text, folder)
        self.assertEqual(pdf_text(printed), text)
        self.assertEqual([f for f in os.listdir(home) if f.endswith(".pdf")], [])
        self.assertGreaterEqual(frame_height_mm(kept, 1), 40)

    def test_the_whole_class_in_one_pdf(self):
        folder, program = copy_program(Options.exe)
        self.addCleanup(shutil.rmtree, folder, True)
        with open(os.path.join(folder, "使用状況.csv"), "wb") as f:
            f.write("".join(line + "\r\n" for line in LOG_LINES).encode("cp932"))
        for name, lines in RECORDS.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write("".join(line + "\r\n" for line in lines).encode("cp932"))
        children = ["たろう", "はなこ"]  # the table's order: each child's first row in the log
        whole = os.path.join(folder, "成績_全部（2012-03-21～2012-04-06）.pdf")
        with XSession() as x:
            proc, window = x.start_program(self, program, folder)
            results = x.open_results(str(window.id))
            rid = str(results.id)
            time.sleep(0.5)

            def accept_notice():
                notice = x.find_window("mirupa")
                x.xdotool("windowfocus", "--sync", str(notice.id))
                x.xdotool("key", "Return")
                x.wait_closed(notice)

            # "クラス全員のPDF", at the right of the status line.
            x.xdotool("mousemove", "--window", rid, "936", "677", "click", "1")
            accept_notice()
            x.screenshot(os.path.join(Options.artifacts, "report_class_saved.png"))
            # Each child's own report, its name chosen, then "PDFで保存".
            for row in range(len(children)):
                x.xdotool("mousemove", "--window", rid, "60", str(168 + 22 * row), "click", "1")
                time.sleep(0.3)
                x.xdotool("mousemove", "--window", rid, "948", "21", "click", "1")
                accept_notice()
            x.xdotool("windowfocus", "--sync", rid)
            x.xdotool("key", "Escape")
            x.wait_closed(results)

        self.assertEqual(pdf_pages(whole), len(children) + 1)
        for page, name in enumerate(children, start=2):
            with self.subTest(child=name):
                own = os.path.join(folder, f"{name}_成績.pdf")
                self.assertEqual(pdf_pages(own), 1)
                self.assertEqual(page_text(whole, page), page_text(own, 1))
                self.assertGreaterEqual(frame_height_mm(whole, page), 40)
        self.check_report(page_text(whole, 3), folder)
        self.check_class_page(page_text(whole, 1), folder)

    def check_class_page(self, text, folder):
        """Per kind the class did: the children, the class's mean, the children in each band of
        their own means, the three problems missed most in the class."""
        lines = [" ".join(line.split()) for line in text.splitlines() if line.strip()]
        self.assertEqual(lines[0], "クラス全体の成績 " + os.path.basename(folder))
        self.assertEqual(lines[1], "期間 全部（2012/03/21～2012/04/06） 印刷日 " +
                         date.today().strftime("%Y/%m/%d"))
        self.assertEqual(lines[2], f"2人・{len(LOG_LINES) - 1}回")
        self.assertEqual(lines[3],
                         "出題種 人数 平均 9.0 以上 7.0～8.9 5.0～6.9 5.0 未満 よくまちがえた問題")
        scores = {}
        for name, _, k, right in log_rows():
            scores.setdefault(k, {}).setdefault(name, []).append(right)
        _, misses = independent_reading()  # only はなこ has record files
        expected = []
        for k in sorted(scores):
            bands = [0, 0, 0, 0]
            for child in scores[k].values():
                tenths = (20 * sum(child) + len(child)) // (2 * len(child))
                bands[0 if tenths >= 90 else 1 if tenths >= 70 else 2 if tenths >= 50 else 3] += 1
            row = f"{LABELS[k]} {len(scores[k])} {class_means()[k]} " + " ".join(map(str, bands))
            missed = " ".join(f"{p} ({n}回)" for p, n in misses.get(k, [])[:3])
            expected.append(row + (" " + missed if missed else ""))
        self.assertEqual(lines[4:4 + len(expected)], expected)


if __name__ == "__main__":
    run_tests()
