"""A small W3C WebDriver client for ChromeDriver and headless Chromium, on the standard library only.

The browser tests drive the page through this: navigation, screenshots, touch and mouse actions,
clicks on elements, script evaluation (localStorage, caches), reloads.
"""

import base64
import contextlib
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request


class WebDriverError(RuntimeError):
    pass


# The key of an element reference in W3C WebDriver.
ELEMENT = "element-6066-11e4-a52e-4f735466cecf"


def find_browser():
    """The chromium and chromedriver programs, or None when either is missing."""
    chromium = shutil.which("chromium") or shutil.which("chromium-browser") or shutil.which("google-chrome")
    driver = shutil.which("chromedriver")
    if not chromium or not driver:
        return None
    return chromium, driver


def free_port():
    with contextlib.closing(socket.socket(socket.AF_INET, socket.SOCK_STREAM)) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class ChromeDriver:
    """A chromedriver process listening on loopback; stopped by close()."""

    def __init__(self, driver_path, log_path=None):
        self.port = free_port()
        self._log = open(log_path or os.devnull, "wb")
        self._process = subprocess.Popen(
            [driver_path, "--port=%d" % self.port, "--allowed-ips=127.0.0.1"],
            stdout=self._log, stderr=subprocess.STDOUT)
        self.url = "http://127.0.0.1:%d" % self.port
        deadline = time.monotonic() + 20
        while True:
            try:
                status = request(self.url + "/status", "GET", timeout=2)
                if status.get("ready"):
                    return
            except (OSError, WebDriverError):
                pass
            if self._process.poll() is not None or time.monotonic() > deadline:
                self.close()
                raise WebDriverError("chromedriver did not start")
            time.sleep(0.05)

    def close(self):
        if self._process.poll() is None:
            self._process.terminate()
            try:
                self._process.wait(10)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        self._log.close()


def request(url, method, body=None, timeout=60):
    data = None if body is None else json.dumps(body).encode()
    req = urllib.request.Request(url, data=data, method=method,
                                 headers={"Content-Type": "application/json; charset=utf-8"})
    try:
        with urllib.request.urlopen(req, timeout=timeout) as answer:
            payload = json.loads(answer.read().decode() or "{}")
    except urllib.error.HTTPError as error:
        try:
            payload = json.loads(error.read().decode())
        except ValueError:
            raise WebDriverError("%s %s: HTTP %d" % (method, url, error.code)) from None
        value = payload.get("value", {})
        raise WebDriverError("%s: %s" % (value.get("error", error.code), value.get("message", ""))) from None
    return payload.get("value", payload)


class Session:
    """One headless Chromium session. Viewport sizes are CSS pixels; `scale` is devicePixelRatio.

    `lang` is the browser's accepted languages, first the player's ("zh-TW,zh"). With `autoplay`
    the page may play sound before any gesture; without it the browser's own rule holds, as for a
    player."""

    def __init__(self, driver, chromium_path, width=360, height=640, scale=2, mobile=True, lang=None,
                 autoplay=True):
        self._driver = driver
        self._profile = tempfile.mkdtemp(prefix="web-e2e-profile-")
        args = ["--headless=new", "--disable-gpu", "--no-sandbox", "--no-first-run",
                "--disable-dev-shm-usage", "--user-data-dir=" + self._profile,
                "--window-size=%d,%d" % (width, height)]
        if autoplay:
            args.append("--autoplay-policy=no-user-gesture-required")
        options = {"binary": chromium_path, "args": args}
        if lang:
            args.append("--lang=" + lang.split(",")[0])
            options["prefs"] = {"intl.accept_languages": lang}
        if mobile:
            options["mobileEmulation"] = {
                "deviceMetrics": {"width": width, "height": height, "pixelRatio": scale, "touch": True}}
        caps = {"capabilities": {"alwaysMatch": {"browserName": "chrome", "goog:chromeOptions": options,
                                                 "goog:loggingPrefs": {"browser": "ALL"},
                                                 "pageLoadStrategy": "normal"}}}
        answer = request(driver.url + "/session", "POST", caps)
        self.id = answer["sessionId"]
        self._base = "%s/session/%s" % (driver.url, self.id)

    def _call(self, method, path, body=None, timeout=60):
        return request(self._base + path, method, body if body is not None or method != "POST" else {},
                       timeout=timeout)

    def close(self):
        with contextlib.suppress(OSError, WebDriverError):
            request(self._base, "DELETE")
        shutil.rmtree(self._profile, ignore_errors=True)

    def navigate(self, url):
        self._call("POST", "/url", {"url": url})

    def reload(self):
        self._call("POST", "/refresh")

    def execute(self, script, *args):
        """Runs the body of a function in the page; its return value comes back as JSON."""
        return self._call("POST", "/execute/sync", {"script": script, "args": list(args)})

    def execute_async(self, script, *args):
        """The last argument the script gets is its callback."""
        return self._call("POST", "/execute/async", {"script": script, "args": list(args)})

    def set_script_timeout(self, seconds):
        self._call("POST", "/timeouts", {"script": int(seconds * 1000)})

    def console(self):
        """The page's console lines since the last call."""
        entries = self._call("POST", "/se/log", {"type": "browser"})
        return [e.get("message", "") for e in entries]

    def click(self, css):
        """A click in the middle of the first element the CSS selector finds."""
        found = self._call("POST", "/element", {"using": "css selector", "value": css})
        element = found.get(ELEMENT)
        if not element:
            raise WebDriverError("no element for " + css)
        self._call("POST", "/element/%s/click" % element)

    def screenshot_png(self):
        return base64.b64decode(self._call("GET", "/screenshot"))

    def wait_for(self, script, timeout=20, interval=0.05, what="the page"):
        """Polls a script until it returns something true, which is returned."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.execute(script)
            if value:
                return value
            if time.monotonic() > deadline:
                raise WebDriverError("timed out waiting for " + what)
            time.sleep(interval)

    # Actions, in CSS pixels of the viewport.

    def perform(self, sources):
        self._call("POST", "/actions", {"actions": sources})
        self._call("DELETE", "/actions")

    @staticmethod
    def finger(name, steps):
        return {"type": "pointer", "id": name, "parameters": {"pointerType": "touch"}, "actions": steps}

    @staticmethod
    def press_at(x, y, hold_ms=0):
        steps = [{"type": "pointerMove", "duration": 0, "x": int(x), "y": int(y), "origin": "viewport"},
                 {"type": "pointerDown", "button": 0}]
        if hold_ms:
            steps.append({"type": "pause", "duration": int(hold_ms)})
        steps.append({"type": "pointerUp", "button": 0})
        return steps

    def tap(self, x, y):
        self.perform([self.finger("finger1", self.press_at(x, y))])

    def taps(self, x, y, count, gap_ms=0):
        """count taps of one finger in one action chain (fast: one HTTP round trip)."""
        steps = []
        for _ in range(count):
            steps += self.press_at(x, y)
            if gap_ms:
                steps.append({"type": "pause", "duration": int(gap_ms)})
        self.perform([self.finger("finger1", steps)])

    def spread(self, centre, start_gap, end_gap, duration_ms=600, moves=12):
        """Two fingers moving apart horizontally around centre."""
        cx, cy = centre
        sources = []
        for name, sign in (("finger1", -1), ("finger2", 1)):
            steps = [{"type": "pointerMove", "duration": 0, "x": int(cx + sign * start_gap / 2), "y": int(cy),
                      "origin": "viewport"}, {"type": "pointerDown", "button": 0}]
            for n in range(1, moves + 1):
                gap = start_gap + (end_gap - start_gap) * n / moves
                steps.append({"type": "pointerMove", "duration": int(duration_ms / moves),
                              "x": int(cx + sign * gap / 2), "y": int(cy), "origin": "viewport"})
            steps.append({"type": "pointerUp", "button": 0})
            sources.append(self.finger(name, steps))
        self.perform(sources)


def type_into_focused(session, text):
    """Types text into the page's focused element as a keyboard would, key by key (WebDriver's key
    codes included: "\\ue003" is Backspace, "\\ue007" Enter)."""
    found = session._call("GET", "/element/active")
    session._call("POST", "/element/%s/value" % next(iter(found.values())), {"text": text})


def devtools(session, command, params=None):
    """One Chrome DevTools Protocol command through ChromeDriver (an input method's composing)."""
    return session._call("POST", "/goog/cdp/execute", {"cmd": command, "params": params or {}})
