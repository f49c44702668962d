"""Figures of the browser build in headless Chromium, as rows for scripts/bench.sh
(kind|what|figure|target|verdict):

- the download: every file of build/web compressed as tests/web/serve.py serves it (gzip -6,
  pictures as they are), against the desktop's installed size (the baked assets less the
  contact sheets, and the program), target within 1.5x;
- the first frame: from the page's navigation to its first frame on the canvas, median of RUNS
  visits served from the offline copy (after a first visit that filled it), against the desktop
  window's first frame, target within 2x;
- per scene, the 99th percentile of a frame's cost (the engine's step and drawing the frame, as
  the page's clock sees it) over SCENE_SECONDS of the scene started on its own, against the
  desktop's (update p99 + draw p99 of pemmo_scene_bench), target within 2x.

The desktop figures are read from the rows scripts/bench.sh has just written (DESKTOP_ROWS).

    python3 web_bench.py BUILD_WEB ASSETS PROGRAM RUNS [DESKTOP_ROWS [SCENE_SECONDS]]
"""
import gzip
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Chromium  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def folder_bytes(folder, skip=()):
    total = 0
    for root, dirs, files in os.walk(folder):
        dirs[:] = [d for d in dirs if d not in skip]
        total += sum(os.path.getsize(os.path.join(root, f)) for f in files)
    return total


def served_bytes(folder):
    total = 0
    for name in os.listdir(folder):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        total += len(data) if name.endswith(".png") else len(gzip.compress(data, 6))
    return total


def main():
    web, assets, program, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    desktop_first, desktop_scenes = None, {}
    if len(sys.argv) > 5:
        with open(sys.argv[5]) as f:
            for row in f:
                kind, what, figure = (row.split("|") + ["", "", ""])[:3]
                if kind == "startup" and what.startswith('window: first frame of "StartUp"'):
                    desktop_first = float(figure.split()[0])
                elif kind == "scene":
                    desktop_scenes[what.split()[0]] = float(figure.split()[0])
    scene_seconds = float(sys.argv[6]) if len(sys.argv) > 6 else 6.0
    mib = 1024 * 1024
    download = served_bytes(web)
    installed = folder_bytes(assets, skip=("contact-sheets",)) + os.path.getsize(program)
    ratio = download / installed
    print(f"web|download, compressed as served|{download / mib:.1f} MiB|"
          f"< {1.5 * installed / mib:.1f} MiB (1.5x installed {installed / mib:.1f})|"
          f"{'pass' if ratio <= 1.5 else 'MISS'}")

    server = subprocess.Popen([sys.executable, os.path.join(HERE, "serve.py"), web, "0"],
                              stdout=subprocess.PIPE, text=True)
    port = int(server.stdout.readline())
    browser = Chromium(1280, 800, mobile=True, profile=tempfile.mkdtemp(prefix="pemmo-bench-"))
    first = "return window.Module && Module.pemmoFirstFrame"
    try:
        url = f"http://127.0.0.1:{port}/index.html"
        browser.open(url)
        first_visit = browser.wait_for("the first frame", first, 90)
        browser.run_async("const done = arguments[arguments.length - 1];"
                          "navigator.serviceWorker.ready.then(() => done(true));")
        times = []
        for _ in range(runs):
            browser.open("about:blank")
            browser.open(url)
            times.append(browser.wait_for("the first frame", first, 90))
            time.sleep(0.5)
        costs = {}
        for scene in sorted(desktop_scenes):
            browser.open(f"{url}?arg=--verbose&arg=--seed&arg=1&arg=--scene&arg={scene}")
            browser.wait_for(scene, "return !!(window.Module && Module.pemmoLog &&"
                             f" Module.pemmoLog.includes('Scene entered: {scene}'))", 90)
            browser.run("Module.pemmoFrameCosts = [];")
            time.sleep(scene_seconds)
            costs[scene] = browser.run("return Module.pemmoFrameCosts;")
    finally:
        browser.close()
        server.terminate()
    median = statistics.median(times)
    runs_text = " ".join(f"{t:.0f}" for t in times)
    print(f"web|first frame, first visit (127.0.0.1)|{first_visit:.0f} ms|-|-")
    if desktop_first is not None:
        verdict = "pass" if median <= 2 * desktop_first else "MISS"
        target = f"< {2 * desktop_first:.0f} ms (2x desktop {desktop_first:.0f})"
    else:
        verdict, target = "-", "-"
    print(f"web|first frame, offline copy (runs {runs_text})|{median:.0f} ms|{target}|{verdict}")
    for scene, frames in costs.items():
        frames = sorted(frames)
        if not frames:
            print(f"web|{scene}: no frames|-|-|MISS")
            continue
        p99 = frames[min(len(frames) - 1, int(0.99 * len(frames)))]
        limit = 2 * desktop_scenes[scene]
        print(f"web|{scene} ({len(frames)} frames): frame p99, step and draw|{p99:.2f} ms|"
              f"< {limit:.2f} ms (2x desktop {desktop_scenes[scene]:.2f})|"
              f"{'pass' if p99 <= limit else 'MISS'}")


if __name__ == "__main__":
    main()
