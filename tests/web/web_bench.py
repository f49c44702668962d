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

With --split, only where each scene's frame goes instead (rows "web-split"): the mean ms a frame
spends in the events, the engine's step up to its late ticks, the late ticks and the draw list,
the rest of the step and presenting (WebDriver's marks), the part of those in WebGL calls and in
2D canvas calls (each call timed in the page, a cross-origin isolated one so that its clock
counts in microseconds), the same for the slowest 1% of frames, and the CPU time the browser's
processes took per frame (the GPU process draws with SwiftShader, on other threads). Timing every
GL call slows the frames: the split says where the time goes, the p99 rows what a frame costs.
--scene NAME (repeated) limits either run to those scenes.

    python3 web_bench.py BUILD_WEB ASSETS PROGRAM RUNS [DESKTOP_ROWS [SCENE_SECONDS]]
                         [--split] [--scene NAME]...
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


# Times every WebGL call and the 2D canvas's drawImage and getImageData, summed per name.
TIME_CALLS = """(() => {
  const calls = {};
  window.pemmoCalls = calls;
  const wrap = (proto, only) => {
    for (const name of Object.getOwnPropertyNames(proto)) {
      if (only && !only.includes(name)) continue;
      const d = Object.getOwnPropertyDescriptor(proto, name);
      if (!d || typeof d.value !== 'function' || name === 'constructor') continue;
      const f = d.value;
      proto[name] = function () {
        const s = performance.now();
        try { return f.apply(this, arguments); } finally {
          const c = calls[name] || (calls[name] = [0, 0]);
          c[0] += performance.now() - s;
          c[1]++;
        }
      };
    }
  };
  wrap(WebGLRenderingContext.prototype);
  if (self.WebGL2RenderingContext) wrap(WebGL2RenderingContext.prototype);
  wrap(CanvasRenderingContext2D.prototype, ['drawImage', 'getImageData']);
})();"""
TWO_D = ("drawImage", "getImageData")
# Notes when the program's compilation is done (the page's own marks say the rest).
MARK_WASM = """(() => {
  for (const name of ['instantiateStreaming', 'instantiate']) {
    const f = WebAssembly[name];
    WebAssembly[name] = function () {
      return f.apply(this, arguments).then((r) => { performance.mark('pemmo-wasm-ready'); return r; });
    };
  }
})();"""
# Where the first frame's time went, in ms from the navigation: the page's marks and when its
# two big files had arrived.
FIRST_PARTS = """
  const at = {};
  for (const m of performance.getEntriesByType('mark')) {
    if (m.name.startsWith('pemmo-') && !(m.name.slice(6) in at)) at[m.name.slice(6)] = m.startTime;
  }
  for (const r of performance.getEntriesByType('resource')) {
    const file = r.name.split('?')[0].split('/').pop();
    if (file === 'pemmo.wasm' || file === 'pemmo.data' || file === 'pemmo.js') at[file] = r.responseEnd;
  }
  // The first frame's own parts, as WebDriver noted them.
  const first = Module.pemmoFirstFrameParts;
  if (first) {
    at['first frame begun'] = first.begun;
    for (const k of ['ticks', 'list', 'rest', 'present']) at['first frame ' + k + ' (ms)'] = first[k];
  }
  return at;"""
FIRST_ORDER = ("page", "pemmo.js", "pemmo.wasm", "wasm-ready", "pemmo.data", "storage-read",
               "prerun", "runtime", "started", "canvas-ready", "first frame begun", "first-frame",
               "first frame ticks (ms)", "first frame list (ms)", "first frame rest (ms)",
               "first frame present (ms)")
PARTS = ("events", "ticks", "late ticks + list", "rest of step", "present")


def cpu_ms(browser):
    """CPU ms used so far by each kind of Chromium process."""
    tick = 1000.0 / os.sysconf("SC_CLK_TCK")
    used = {}
    for pid, kind in browser.processes():
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        used[kind] = used.get(kind, 0.0) + (int(fields[11]) + int(fields[12])) * tick
    return used


def split(web, scenes, seconds):
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "serve.py"), web, "0",
                               "--isolated"], stdout=subprocess.PIPE, text=True)
    port = int(server.stdout.readline())
    browser = Chromium(1280, 800, mobile=True, profile=tempfile.mkdtemp(prefix="pemmo-bench-"))
    try:
        browser.before_each_page(TIME_CALLS)
        url = f"http://127.0.0.1:{port}/index.html"
        for scene in scenes:
            browser.open(f"{url}?arg=--verbose&arg=--seed&arg=1&arg=--scene&arg={scene}")
            browser.wait_for(scene, "return !!(window.Module && Module.pemmoLog &&"
                             f" Module.pemmoLog.includes('Scene entered: {scene}'))", 90)
            assert browser.run("return self.crossOriginIsolated"), "the page is not isolated"
            # With each frame's record, the sums of the GL and 2D calls' times so far.
            browser.run("const parts = [], sums = [];"
                        "for (const k in pemmoCalls) delete pemmoCalls[k];"
                        "const at = () => {"
                        "  let gl = 0, d2 = 0; for (const k in pemmoCalls) {"
                        f"    if ({list(TWO_D)}.includes(k)) d2 += pemmoCalls[k][0];"
                        "    else gl += pemmoCalls[k][0]; } return [gl, d2]; };"
                        "parts.push = (p) => { sums.push(at()); return Array.prototype.push.call(parts, p); };"
                        "Module.pemmoFrameSums = sums; Module.pemmoFrameParts = parts;")
            before = cpu_ms(browser)
            time.sleep(seconds)
            after = cpu_ms(browser)
            parts, sums, calls = browser.run(
                "const p = Module.pemmoFrameParts; Module.pemmoFrameParts = undefined;"
                "return [p, Module.pemmoFrameSums, pemmoCalls];")
            n = len(parts)
            if n < 3:
                print(f"web-split|{scene}: {n} frames|-|-|-")
                continue
            # Calls between the records of frame i-1 and i belong to frame i (its step and
            # present come before its record).
            frames = []
            for i in range(1, n):
                gl = sums[i][0] - sums[i - 1][0]
                d2 = sums[i][1] - sums[i - 1][1]
                frames.append((sum(parts[i][1:]), parts[i], gl, d2))
            frames.sort(key=lambda f: f[0])
            slow = frames[int(0.99 * len(frames)):]

            def mean(rows):
                m = len(rows)
                cols = [sum(r[1][k] for r in rows) / m for k in range(len(PARTS))]
                return (", ".join(f"{name} {v:.2f}" for name, v in zip(PARTS, cols)) +
                        f"; in WebGL calls {sum(r[2] for r in rows) / m:.2f}, in 2D canvas "
                        f"calls {sum(r[3] for r in rows) / m:.2f}")
            top = sorted(((v[0], k, v[1]) for k, v in calls.items()), reverse=True)[:4]
            top_text = ", ".join(f"{k} {t / len(frames):.2f} ({c / len(frames):.0f}x)"
                                 for t, k, c in top)
            cpu = ", ".join(f"{kind} {(after.get(kind, 0) - before.get(kind, 0)) / n:.1f}"
                            for kind in sorted(after) if after.get(kind, 0) > before.get(kind, 0))
            p99 = frames[min(len(frames) - 1, int(0.99 * len(frames)))][0]
            print(f"web-split|{scene} ({len(frames)} frames, p99 {p99:.2f} ms)|"
                  f"mean ms/frame: {mean(frames)} | slowest 1%: {mean(slow)} | "
                  f"top calls ms/frame: {top_text} | CPU ms/frame: {cpu}|-|-", flush=True)
    finally:
        browser.close()
        server.terminate()


def main():
    argv = [a for a in sys.argv[1:] if a != "--split"]
    only = [argv[i + 1] for i, a in enumerate(argv) if a == "--scene"]
    argv = [a for i, a in enumerate(argv) if a != "--scene" and (i == 0 or argv[i - 1] != "--scene")]
    web, assets, program, runs = argv[0], argv[1], argv[2], int(argv[3])
    scene_seconds = float(argv[5]) if len(argv) > 5 else 6.0
    if "--split" in sys.argv:
        split(web, only, scene_seconds)
        return
    desktop_first, desktop_scenes = None, {}
    if len(argv) > 4:
        with open(argv[4]) as f:
            for row in f:
                kind, what, figure = (row.split("|") + ["", "", ""])[:3]
                if kind == "startup" and what.startswith('window: first frame of "StartUp"'):
                    desktop_first = float(figure.split()[0])
                elif kind == "scene":
                    desktop_scenes[what.split()[0]] = float(figure.split()[0])
    if only:
        desktop_scenes = {k: v for k, v in desktop_scenes.items() if k in only}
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
    parts = []
    try:
        browser.before_each_page(MARK_WASM)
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
            parts.append(browser.run(FIRST_PARTS))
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
    steps = [(name, statistics.median(p[name] for p in parts)) for name in FIRST_ORDER
             if all(name in p for p in parts)]
    print("web|first frame, offline copy: when each part was done (medians, ms from navigation)|" +
          ", ".join(f"{name} {t:.0f}" for name, t in steps) + "|-|-")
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
