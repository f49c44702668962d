"""The browser build in headless Chromium, served from 127.0.0.1:

1. Main menu at 1280x800, 1024x768 and a phone's 412x915 (touch): reached, screenshot checked
   (and kept in the output folder for looking at).
   The game selection at 1280x800: the first card's video preview shows in its colours, in its
   place.
2. A replay in the format of --replay: main menu -> game selection -> the House -> back.
3. A replay of the Book that wins a sticker: data.gd saved into the browser's storage, and read
   back after a reload, as saved.
4. Offline: the server stopped, the page starts again from its offline copy.
5. The first touch, under the browser's own rule for sound: the audio context waits suspended
   until it and runs after it; the screen wake lock is asked for then, given back when the page
   is hidden and asked for again when it shows (a stand-in for the API, which headless Chromium
   refuses); a page without the API still starts its sound and plays.

    python3 web_test.py BUILD_WEB_FOLDER OUTPUT_FOLDER
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import time
import urllib.parse
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Chromium  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
LOG = "return (window.Module && Module.pemmoLog) ? Module.pemmoLog : []"


def entered(scene):
    return ("return !!(window.Module && Module.pemmoLog && "
            f"Module.pemmoLog.includes('Scene entered: {scene}'))")


def page(port, replay=None):
    query = [("arg", "--seed"), ("arg", "1"), ("arg", "--verbose")]
    if replay is not None:
        with open(replay) as f:
            query.append(("replay", f.read()))
    return f"http://127.0.0.1:{port}/index.html?" + urllib.parse.urlencode(query)


def read_png(data):
    """Width, height and a pixel reader of an 8-bit RGB or RGBA PNG (what Chromium writes)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    assert depth == 8 and colour in (2, 6), f"PNG depth {depth} colour {colour}"
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                row[i] = (row[i] + pred) & 255
        rows.append(row)
        previous = row
    return width, height, lambda x, y: tuple(rows[y][x * step:x * step + 3])


def check_menu_picture(png, width, height):
    """The main menu fills the page: sky at the top, grass at the bottom, the big green play
    button right of the middle, and many colours (not a blank or half-drawn canvas)."""
    w, h, pixel = read_png(png)
    assert (w, h) == (width, height), f"screenshot {w}x{h}, page {width}x{height}"
    r, g, b = pixel(w // 20, h // 20)
    assert b > r + 40 and b > g, f"no sky at the top left: {(r, g, b)}"
    bottom = [pixel(x, h - h // 40 - 1) for x in range(0, w, 4)]
    grass = sum(1 for r, g, b in bottom if g > r + 30 and g > b)
    assert grass > len(bottom) // 2, f"no grass along the bottom: {grass} of {len(bottom)}"
    # Sampled finely enough for a phone's small page (flat palette art has few colours each).
    colours = {pixel(x, y) for x in range(0, w, 3) for y in range(0, h, 3)}
    assert len(colours) > 300, f"only {len(colours)} colours"
    greens = sum(1 for x in range(w // 2, w, 5) for y in range(h // 5, 4 * h // 5, 5)
                 if (lambda c: c[1] > 150 and c[1] > c[0] + 60 and c[1] > c[2] + 40)(pixel(x, y)))
    assert greens > 100, "no play button"


# The screen wake lock as browsers give it: a lock per request, which the browser releases by
# itself when the page is hidden (with a "release" event on the lock).
FAKE_WAKE_LOCK = """(() => {
  const events = [];
  window.pemmoWakeEvents = events;
  let held = [];
  const request = (type) => {
    events.push('request ' + type);
    const lock = new EventTarget();
    lock.type = type;
    lock.released = false;
    lock.release = () => {
      if (!lock.released) {
        lock.released = true;
        held = held.filter((l) => l !== lock);
        events.push('release');
        lock.dispatchEvent(new Event('release'));
      }
      return Promise.resolve();
    };
    held.push(lock);
    return Promise.resolve(lock);
  };
  Object.defineProperty(navigator, 'wakeLock', {configurable: true, value: {request}});
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) held.slice().forEach((l) => l.release());
  });
})();"""
NO_WAKE_LOCK = "delete Navigator.prototype.wakeLock; delete navigator.wakeLock;"
# Errors thrown by the page's own handlers (the program's go to its log).
PAGE_ERRORS = ("window.pemmoPageErrors = [];"
               "window.addEventListener('error', (e) => pemmoPageErrors.push(String(e.message)));"
               "window.addEventListener('unhandledrejection',"
               " (e) => pemmoPageErrors.push(String(e.reason)));")
SOUND = ("return window.Module && Module.SDL2 && Module.SDL2.audioContext ?"
         " Module.SDL2.audioContext.state : ''")
WAKE = "return window.pemmoWakeEvents.join('|')"


def check_first_touch(port):
    """The audio context and the wake lock around the first touch, with the API and without."""
    for with_api in (False, True):
        browser = Chromium(1280, 800, mobile=True, autoplay=False)
        try:
            browser.before_each_page(PAGE_ERRORS + (FAKE_WAKE_LOCK if with_api else NO_WAKE_LOCK))
            browser.open(page(port))
            wait_log(browser, ["StartUp", "MainMenu"], 90)
            assert browser.run("return 'wakeLock' in navigator") == with_api
            time.sleep(2.0)  # the menu's entrance is over: its buttons answer
            state = browser.wait_for("the audio context", SOUND, 30)
            assert state == "suspended", f"sound before the first touch: {state}"
            if with_api:
                assert browser.run(WAKE) == "", f"wake lock before a touch: {browser.run(WAKE)}"
            # With the API, the sky (nothing answers there); without, the play button: the game
            # must still take the touch that starts its sound.
            browser.tap(*((640, 200) if with_api else (870, 380)))
            browser.wait_for("sound after the first touch", SOUND + " === 'running'", 10)
            if with_api:
                browser.wait_for("the wake lock", WAKE + " === 'request screen'", 10)
                game = browser.window()
                browser.new_tab()  # scripts now run in the new tab: the game's are read back after
                time.sleep(1.0)
                browser.switch_to(game)
                browser.wait_for("the lock given back while hidden and asked for again",
                                 WAKE + " === 'request screen|release|request screen'", 10)
            else:
                wait_log(browser, ["GameSelectionMenu"], 30)
            errors = browser.run("return pemmoPageErrors") + [
                l for l in browser.run(LOG) if l.startswith("error")]
            assert not errors, f"errors {'with' if with_api else 'without'} the API: {errors}"
        finally:
            browser.close()
        print(f"web: first touch {'with' if with_api else 'without'} the wake lock API: sound "
              "started" + (", lock asked for, given back when hidden, asked for again"
                           if with_api else ", the game plays"), flush=True)


def check_selection_picture(png):
    """The House card's preview, as the desktop draws it at 1280x800 (flat colours of its first
    seconds): the red roof, the blue door, the grass and the sky, each where it belongs."""
    w, h, pixel = read_png(png)
    assert (w, h) == (1280, 800), f"screenshot {w}x{h}"
    wanted = {
        "roof": ((580, 300), lambda r, g, b: r > 200 and g < 150 and b < 150),
        "door": ((580, 420), lambda r, g, b: b > 200 and r < 120 and g < 200),
        "grass": ((420, 470), lambda r, g, b: g > 200 and r < 180 and b < 180),
        "sky": ((450, 240), lambda r, g, b: b > 230 and r < 190 and g > 180),
    }
    for name, ((x, y), test) in wanted.items():
        area = [pixel(x + dx, y + dy) for dx in (-2, 0, 2) for dy in (-2, 0, 2)]
        if not all(test(*c) for c in area):
            return f"the preview's {name} at {(x, y)}: {area[4]}"
    return None


def serve(folder):
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "serve.py"), folder, "0"],
                              stdout=subprocess.PIPE, text=True)
    return server, int(server.stdout.readline())


def wait_log(browser, scenes, timeout):
    """Waits until the log names every scene of `scenes`, in that order."""
    deadline = time.time() + timeout
    while True:
        lines = [l for l in browser.run(LOG) if l.startswith("Scene entered: ")]
        names = [l[len("Scene entered: "):] for l in lines]
        it = iter(names)
        if all(any(n == s for n in it) for s in scenes):
            return names
        if time.time() > deadline:
            raise AssertionError(f"scenes {names}, expected {scenes} in order; log tail: "
                                 f"{browser.run(LOG)[-8:]}")
        time.sleep(0.2)


def main():
    web, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    # A fresh browser profile: nothing stored or cached by an earlier run.
    shutil.rmtree(os.path.join(out, "profile"), ignore_errors=True)
    server, port = serve(web)
    failures = []
    try:
        # 1. The main menu at three shapes; the first visit also leaves the offline copy.
        for width, height, touch in ((1280, 800, False), (1024, 768, False), (412, 915, True)):
            browser = Chromium(width, height, mobile=True, touch=touch,
                               profile=os.path.join(out, "profile") if width == 1280 else None)
            try:
                browser.open(page(port))
                wait_log(browser, ["StartUp", "MainMenu"], 90)
                time.sleep(2.0)  # the menu's entrance is over
                png = browser.screenshot(os.path.join(out, f"menu-{width}x{height}.png"))
                check_menu_picture(png, width, height)
                if width == 1280:
                    browser.run_async("const done = arguments[arguments.length - 1];"
                                      "navigator.serviceWorker.ready.then(() => done(true));")
                errors = [l for l in browser.run(LOG) if l.startswith("error")]
                assert not errors, f"errors logged: {errors}"
            finally:
                browser.close()
            print(f"web: main menu at {width}x{height}", flush=True)

        browser = Chromium(1280, 800, mobile=True)
        try:
            browser.open(page(port) + "&arg=--scene&arg=GameSelectionMenu")
            wait_log(browser, ["GameSelectionMenu"], 90)
            # The card slides into place and its preview starts as soon as the page's video
            # element has a picture, which on a loaded machine takes a while.
            shot = os.path.join(out, "selection-1280x800.png")
            deadline = time.monotonic() + 30
            while (wrong := check_selection_picture(browser.screenshot(shot))) is not None:
                assert time.monotonic() < deadline, wrong
                time.sleep(0.5)
        finally:
            browser.close()
        print("web: the game selection's video preview", flush=True)

        # 5. (before the offline part stops the server)
        check_first_touch(port)

        browser = Chromium(1280, 800, mobile=True, profile=os.path.join(out, "profile"))
        try:
            # 2. Menu -> selection -> House -> back, as the desktop replays it.
            browser.open(page(port, os.path.join(HERE, "menu-selection-house.replay")))
            wait_log(browser, ["MainMenu", "GameSelectionMenu", "VideoPlaybackScene", "HouseGame",
                               "GameSelectionMenu"], 180)
            print("web: replay through the game selection and the House", flush=True)

            # Another tab in front hides the page: the game hears the pause notice, and the end
            # of it when the page comes back.
            game = browser.window()
            browser.new_tab()
            time.sleep(1.0)
            browser.switch_to(game)
            hidden = browser.wait_for(
                "the pause notice",
                "return Module.pemmoLog.filter(l => l.startsWith('The page')).join('|')"
                " .includes('resumed') && Module.pemmoLog.filter(l => l.startsWith('The page'))", 20)
            assert hidden == ["The page was hidden: paused", "The page is shown again: resumed"], hidden
            print("web: paused while hidden, resumed when shown", flush=True)

            # 3. A sticker won in the Book is saved into the browser storage ...
            book = os.path.join(REPO, "tests", "games", "book", "three-letters.replay")
            url = page(port, book) + "&" + urllib.parse.urlencode(
                [("arg", "--scene"), ("arg", "FlyingBookGame")])
            browser.open(url)
            saved = browser.wait_for(
                "the sticker saved",
                "try { return Module.pemmoSaved > 0 && FS.analyzePath('/data/data.gd').exists &&"
                " !Module.pemmoStorage.busy && FS.readFile('/data/data.gd', {encoding: 'utf8'});"
                " } catch (e) { return false; }", 120)
            assert '"stickerName":"book-star"' in saved, f"data.gd: {saved[:300]}"
            # ... and read back on the next visit.
            browser.open(page(port))
            wait_log(browser, ["StartUp"], 60)
            again = browser.run("return FS.readFile('/data/data.gd', {encoding: 'utf8'});")
            assert again == saved, f"read back {again[:200]!r}, saved {saved[:200]!r}"
            print("web: data.gd saved and read back after a reload", flush=True)

            # 4. No server at all: the offline copy starts the game.
            server.terminate()
            server.wait(timeout=10)
            browser.open(page(port))
            wait_log(browser, ["StartUp", "MainMenu"], 90)
            print("web: started offline", flush=True)
        finally:
            browser.close()
    except AssertionError as error:
        failures.append(str(error))
    finally:
        if server.poll() is None:
            server.terminate()
    if failures:
        print("web test FAILED: " + "; ".join(failures), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
