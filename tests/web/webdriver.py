"""A few calls of the WebDriver protocol (Debian's chromium-driver), over plain HTTP: enough to
load the page in headless Chromium, run scripts in it and take screenshots."""
import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.request


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Chromium:
    def __init__(self, width=1280, height=800, mobile=False, touch=False, profile=None,
                 autoplay=True):
        self.port = free_port()
        self.driver = subprocess.Popen(
            ["chromedriver", f"--port={self.port}", "--allowed-ips=127.0.0.1"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="pemmo-chromium-")
        args = ["--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-default-apps",
                f"--user-data-dir={self.profile}", f"--window-size={width},{height}"]
        if autoplay:
            # Sound without a touch first; without it, the browser's own rule (a touch first).
            args.append("--autoplay-policy=no-user-gesture-required")
        options = {"args": args}
        if mobile:
            options["mobileEmulation"] = {
                "deviceMetrics": {"width": width, "height": height, "pixelRatio": 1.0,
                                  "touch": touch}}
        caps = {"capabilities": {"alwaysMatch": {
            "browserName": "chrome", "goog:chromeOptions": options,
            "goog:loggingPrefs": {"browser": "ALL"}}}}
        deadline = time.time() + 20
        while True:
            try:
                reply = self._call("POST", "/session", caps, session=False)
                break
            except (ConnectionError, urllib.error.URLError):
                if time.time() > deadline:
                    raise
                time.sleep(0.1)
        self.session = reply["sessionId"]

    def _call(self, method, path, body=None, session=True):
        url = f"http://127.0.0.1:{self.port}"
        if session:
            url += f"/session/{self.session}"
        data = json.dumps(body if body is not None else {}).encode() if method == "POST" else None
        request = urllib.request.Request(url + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as response:
                return json.loads(response.read())["value"]
        except urllib.error.HTTPError as error:
            raise RuntimeError(f"{path}: {error.read().decode()[:500]}") from None

    def open(self, url):
        self._call("POST", "/url", {"url": url})

    def run(self, script, *args):
        return self._call("POST", "/execute/sync", {"script": script, "args": list(args)})

    def run_async(self, script, *args):
        """`script` ends by calling arguments[arguments.length - 1] with its result."""
        return self._call("POST", "/execute/async", {"script": script, "args": list(args)})

    def cdp(self, command, params=None):
        """A DevTools command, through chromedriver."""
        return self._call("POST", "/goog/cdp/execute", {"cmd": command, "params": params or {}})

    def before_each_page(self, script):
        """Runs `script` in every page opened from now on, before the page's own scripts."""
        self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": script})

    def processes(self):
        """Pid and type ("browser", "renderer", "gpu-process", ...) of each Chromium process."""
        parents = {}
        for name in os.listdir("/proc"):
            if name.isdigit():
                try:
                    with open(f"/proc/{name}/stat") as f:
                        parents[int(name)] = int(f.read().rsplit(")", 1)[1].split()[1])
                except OSError:
                    pass
        found, todo = [], [self.driver.pid]
        while todo:
            pid = todo.pop()
            todo += [child for child, parent in parents.items() if parent == pid]
            if pid == self.driver.pid:
                continue
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    # Chromium rewrites its children's command lines as one string.
                    args = f.read().decode(errors="replace").replace("\0", " ").split()
            except OSError:
                continue
            kinds = [a[len("--type="):] for a in args if a.startswith("--type=")]
            found.append((pid, kinds[0] if kinds else "browser"))
        return found

    def tap(self, x, y):
        """A real press and release of the mouse at (x, y) of the page, as the user's own."""
        for kind in ("mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent",
                     {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})
            time.sleep(0.15)  # a finger's press lasts a few frames

    def window(self):
        return self._call("GET", "/window")

    def new_tab(self):
        handle = self._call("POST", "/window/new", {"type": "tab"})["handle"]
        self._call("POST", "/window", {"handle": handle})
        return handle

    def switch_to(self, handle):
        self._call("POST", "/window", {"handle": handle})

    def screenshot(self, path):
        png = base64.b64decode(self._call("GET", "/screenshot"))
        with open(path, "wb") as f:
            f.write(png)
        return png

    def wait_for(self, what, condition, timeout):
        deadline = time.time() + timeout
        while True:
            value = self.run(condition)
            if value:
                return value
            if time.time() > deadline:
                raise TimeoutError(f"timed out waiting for {what}")
            time.sleep(0.1)

    def close(self):
        try:
            self._call("DELETE", "")
        except Exception:
            pass
        self.driver.terminate()
        self.driver.wait(timeout=10)
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)
