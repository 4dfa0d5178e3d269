#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Start-up and memory of the program against a bare Qt 6 window, under a private Xvfb.

Each run starts one program, waits for its first top-level window to be mapped (an X event, not
polling), notes the time since the start, lets it sit idle for a second, reads its resident set
from /proc, and ends it. The two programs take turns, run after run; the medians and their ratio
are printed.

Usage: bench/startup.py PROGRAM BARE_PROGRAM [RUNS]
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from Xlib import X  # noqa: E402
from xsession import XSession  # noqa: E402


def resident_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def one_run(x, program, folder):
    root = x.display.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    x.display.sync()
    while x.display.pending_events():
        x.display.next_event()
    start = time.monotonic()
    proc = subprocess.Popen([program], cwd=folder, env=x.env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while True:
            event = x.display.next_event()
            if event.type == X.MapNotify:
                mapped = time.monotonic() - start
                break
        time.sleep(1.0)
        rss = resident_kb(proc.pid)
    finally:
        proc.kill()
        proc.wait()
    return mapped, rss


def main():
    program, bare = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    folder = tempfile.mkdtemp(prefix="mirupa-startup-")
    # The program keeps its files beside itself: a copy alone in an empty folder, as installed.
    copy = os.path.join(folder, "mirupa")
    shutil.copy2(program, copy)
    times = {"program": [], "bare": []}
    memory = {"program": [], "bare": []}
    try:
        with XSession() as x:
            one_run(x, copy, folder)  # warm-up of the disk cache for both
            one_run(x, bare, folder)
            for _ in range(runs):
                for name, exe in (("program", copy), ("bare", bare)):
                    mapped, rss = one_run(x, exe, folder)
                    times[name].append(mapped)
                    memory[name].append(rss)
    finally:
        shutil.rmtree(folder, True)
    for name in ("program", "bare"):
        print(f"{name:8} start-up median {statistics.median(times[name]) * 1000:7.1f} ms "
              f"(min {min(times[name]) * 1000:.1f}, max {max(times[name]) * 1000:.1f}); "
              f"resident median {statistics.median(memory[name]) / 1024:6.1f} MB")
    pairs = [a / b for a, b in zip(times["program"], times["bare"])]
    print(f"start-up ratio median {statistics.median(pairs):.2f} "
          f"(pairwise, {runs} alternating runs)")
    print(f"memory ratio {statistics.median(memory['program']) / statistics.median(memory['bare']):.2f}")


if __name__ == "__main__":
    main()
