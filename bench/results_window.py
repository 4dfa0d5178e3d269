#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The results window on a big usage log, against iconv decoding the same file, under a private
Xvfb.

A usage log of a million rows (a class of forty over two years, every kind) is written once.
Each run times `iconv -f CP932 -t UTF-8` on it, then starts the program in its folder, opens the
teacher's page, notes the resident set, presses "成績" and times until the window "成績一覧" is
mapped, and notes the resident set again while it is open. The medians, their ratio and the
growth of memory against the file's size are printed.

Usage: bench/results_window.py PROGRAM [RUNS]
"""

import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
sys.path.insert(0, os.path.dirname(__file__))
from startup import resident_kb  # noqa: E402
from xsession import XSession  # noqa: E402

KINDS = ["0 たし算(1桁)", "3 繰り上がり(大)", "10 かけ算", "14 Wたし算", "21 -あり減算",
         "28 25～27混合"]


def write_log(path, rows):
    rng = random.Random(20261217)
    names = [f"せいと{i:02d} {chr(0x3042 + i)}" for i in range(40)]
    lines = ["名前,日付,出題種,正解数,時間"]
    for i in range(rows):
        day = i * 730 // rows
        year, rest = 2024 + day // 365, day % 365
        month, mday = 1 + rest // 31 % 12, 1 + rest % 28
        kind = rng.randrange(29)
        label = f"{kind} {KINDS[kind % len(KINDS)].split(' ', 1)[1]}"
        lines.append(f"{rng.choice(names)},{year:04d}/{month:02d}/{mday:02d},Q{label},"
                     f"{rng.randrange(11)},0:{rng.randrange(60):02d}:{rng.randrange(60):02d}")
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp932"))


def mapped(x, title):
    for w in x.display.screen().root.query_tree().children:
        try:
            name = w.get_full_text_property(x.display.intern_atom("_NET_WM_NAME"))
            if name == title and w.get_attributes().map_state == 2:
                return True
        except Exception:
            continue
    return False


def one_run(x, program, folder):
    proc = subprocess.Popen([program], cwd=folder, env=x.env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        window = x.find_window("ミルパ")
        wid = str(window.id)
        x.xdotool("windowfocus", "--sync", wid)
        x.xdotool("type", "--delay", "30", "system")
        x.xdotool("key", "--delay", "100", "Return", "Return")
        time.sleep(1.0)
        before = resident_kb(proc.pid)
        x.xdotool("mousemove", "--window", wid, "388", "372")
        start = time.monotonic()
        x.xdotool("click", "1")
        while not mapped(x, "成績一覧"):
            time.sleep(0.002)
        took = time.monotonic() - start
        time.sleep(0.5)
        during = resident_kb(proc.pid)
        return took, during - before
    finally:
        proc.kill()
        proc.wait()


def main():
    program = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    folder = tempfile.mkdtemp(prefix="mirupa-results-")
    try:
        shutil.copy2(program, os.path.join(folder, "mirupa"))
        log = os.path.join(folder, "使用状況.csv")
        write_log(log, 1000000)
        size_kb = os.path.getsize(log) // 1024
        iconv, window, growth = [], [], []
        with XSession() as x:
            for _ in range(runs):
                start = time.monotonic()
                subprocess.run(["iconv", "-f", "CP932", "-t", "UTF-8", log],
                               stdout=subprocess.DEVNULL, check=True)
                iconv.append(time.monotonic() - start)
                took, grown = one_run(x, os.path.join(folder, "mirupa"), folder)
                window.append(took)
                growth.append(grown)
        print(f"log: {size_kb} kB, {runs} runs")
        print(f"iconv median {statistics.median(iconv) * 1000:.0f} ms, "
              f"window median {statistics.median(window) * 1000:.0f} ms, "
              f"ratio {statistics.median(window) / statistics.median(iconv):.2f} (at most 4)")
        print(f"memory growth median {statistics.median(growth)} kB, "
              f"{statistics.median(growth) / size_kb:.2f} times the file (at most 3)")
    finally:
        shutil.rmtree(folder, True)


if __name__ == "__main__":
    main()
