#!/usr/bin/python3
"""The browser page in headless Chromium through ChromeDriver: the manifest and title in the player's
language, the game's audio unlocked by the first click, every file cached (the WebM logo among them,
playable offline) by the service worker, a reload that still works with the server gone,
and a new build that replaces the cached one (and its cache) on the next visit. The game itself is a
stand-in game.js that only says which build it is; tools/web-assets makes everything else.

  offline_page_test.py SOURCE_DIR
Exits 0 when all holds, 1 with the failures named, 77 (skipped) without chromium or chromedriver.
"""
import json
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request
from pathlib import Path

SOURCE = Path(sys.argv[1]).resolve()
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print(f"FAIL: {what}", file=sys.stderr)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class WebDriver:
    """The few WebDriver commands the test needs, over plain HTTP."""

    def __init__(self, port):
        self.base = f"http://127.0.0.1:{port}"
        self.session = None

    def call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=60) as answer:
            value = json.load(answer)["value"]
        return value

    def start(self, args):
        # The player's language is the browser's first accepted language.
        options = {"binary": shutil.which("chromium"), "args": args, "prefs": {"intl.accept_languages": "zh-TW,zh"}}
        value = self.call("POST", "/session", {"capabilities": {"alwaysMatch": {"goog:chromeOptions": options}}})
        self.session = value["sessionId"]

    def go(self, url):
        self.call("POST", f"/session/{self.session}/url", {"url": url})

    def run(self, script):
        """Runs an async script body; `done(value)` ends it."""
        return self.call("POST", f"/session/{self.session}/execute/async",
                         {"script": "const done = arguments[arguments.length - 1];" + script, "args": []})

    def click(self, css):
        found = self.call("POST", f"/session/{self.session}/element", {"using": "css selector", "value": css})
        element = next(iter(found.values()))
        self.call("POST", f"/session/{self.session}/element/{element}/click", {})

    def stop(self):
        if self.session:
            self.call("DELETE", f"/session/{self.session}")


def wait_for(driver, script, want, seconds=60):
    deadline = time.monotonic() + seconds
    while True:
        value = driver.run(script)
        if value == want or time.monotonic() > deadline:
            return value
        time.sleep(0.2)


CACHES = "caches.keys().then(done, (e) => done(String(e)));"
BUILD_SHOWN = "done(document.body.dataset.build || null);"
CONTROLLED = "done(!!navigator.serviceWorker.controller);"


def build(out, mark):
    # As emscripten's OpenAL does, the stand-in makes its audio context at start; then it says it
    # runs, as emscripten's runtime does, and that its main menu is up, as the game does, which
    # fetches the rest of the resources: a stand-in loader that adds a run dependency and removes it,
    # as emscripten's file packager does once its files are in.
    (out / "game.js").write_text(f'document.body.dataset.build = "{mark}";\n'
                                 "window.gameAudio = new (window.AudioContext || window.webkitAudioContext)();\n"
                                 "Module.onRuntimeInitialized();\n"
                                 "Module.ravoMenuReady();\n")
    (out / "game-rest.js").write_text("Module.monitorRunDependencies(1);\nModule.monitorRunDependencies(0);\n")
    for command in (["page", str(out)], ["video", str(out / "resources/Video/logo.webm")], ["worker", str(out)]):
        subprocess.run([str(SOURCE / "tools/web-assets"), *command], check=True)
    sw = (out / "sw.js").read_text()
    return "ravogame-" + json.loads(sw.split("const BUILD = ")[1].split(";")[0])


def serve(out, port):
    server = subprocess.Popen([str(SOURCE / "tools/web-serve"), "--port", str(port), "--root", str(out)],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    server.stdout.readline()  # the address: it listens
    return server


def main():
    if not shutil.which("chromium") or not shutil.which("chromedriver"):
        print("chromium or chromedriver missing: skipped")
        sys.exit(77)
    work = Path(tempfile.mkdtemp(prefix="ravo-page-"))
    out = work / "site"
    out.mkdir()
    driver_port, site_port = free_port(), free_port()
    chromedriver = subprocess.Popen(["chromedriver", f"--port={driver_port}"], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
    driver = WebDriver(driver_port)
    server = None
    try:
        for _ in range(100):
            try:
                driver.call("GET", "/status")
                break
            except OSError:
                time.sleep(0.1)
        driver.start(["--headless=new", "--disable-gpu", "--no-sandbox",
                      f"--user-data-dir={work / 'profile'}"])
        url = f"http://127.0.0.1:{site_port}/"

        first = build(out, "one")
        server = serve(out, site_port)
        driver.go(url)
        check(wait_for(driver, BUILD_SHOWN, "one") == "one", "the page does not run game.js")
        title = driver.run("done([document.title, document.querySelector('link[rel=manifest]').href]);")
        check(title[0] == "手速大挑戰", f"the title in traditional Chinese is {title[0]!r}")
        check(title[1].endswith("/manifest.zh-Hant.webmanifest"), f"the manifest for zh-TW is {title[1]}")
        manifest = json.loads((out / "manifest.zh-Hant.webmanifest").read_text())
        check(manifest["display"] == "fullscreen" and manifest["orientation"] == "portrait",
              "the manifest is not full-screen portrait")
        # The build has no threads, so it asks for no isolation: it runs as an ordinary host serves it.
        check(driver.run("done(self.crossOriginIsolated);") is False,
              "the page is cross-origin isolated, which no part of the game needs")
        audio = "done(window.gameAudio.state);"
        # Browsers keep a new context suspended until a gesture, but headless Chromium sometimes lets
        # it run: suspended here either way, only the page's unlocking can make it run again.
        state = driver.run("window.gameAudio.suspend().then(() => done(window.gameAudio.state));")
        check(state == "suspended", f"before any gesture the audio context is {state!r}, not suspended")
        driver.click("#canvas")
        check(wait_for(driver, audio, "running") == "running", "a click does not unlock the audio")
        check(wait_for(driver, CONTROLLED, True), "the service worker never controls the page")
        check(wait_for(driver, CACHES, [first]) == [first], "the build's cache is not the only cache")
        cached = driver.run(f"caches.open({json.dumps(first)}).then((c) => c.keys())"
                            ".then((keys) => done(keys.map((r) => new URL(r.url).pathname).sort()));")
        listed = sorted("/" + p.relative_to(out).as_posix() for p in out.rglob("*")
                        if p.is_file() and p.name != "sw.js")
        check(cached == listed, f"cached {cached}, not every file {listed}")

        server.terminate()
        server.wait()
        server = None
        driver.go(url + "?offline")
        check(wait_for(driver, BUILD_SHOWN, "one") == "one", "with the server gone, a reload does not play")
        # A video element asks for ranges of the file: the cached whole file must serve them.
        video = driver.run("const v = document.createElement('video'); v.muted = true;"
                           "v.onloadeddata = () => done([v.videoWidth, v.videoHeight, Math.round(v.duration)]);"
                           "v.onerror = () => done('error ' + (v.error && v.error.code));"
                           "v.src = 'resources/Video/logo.webm'; document.body.appendChild(v);")
        check(video == [750, 750, 2], f"offline, the WebM logo does not load from the cache: {video}")

        second = build(out, "two")
        check(second != first, "a changed file does not change the build id")
        server = serve(out, site_port)
        driver.go(url)
        caches = wait_for(driver, CACHES, [second])
        check(caches == [second], f"the new build's cache does not replace the old: {caches}, not [{second!r}]")
        driver.go(url)
        check(wait_for(driver, BUILD_SHOWN, "two") == "two", "the next visit does not run the new build")
    finally:
        try:
            driver.stop()
        except OSError:
            pass
        chromedriver.terminate()
        chromedriver.wait()
        if server:
            server.terminate()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        sys.exit(1)
    print("page: manifest, offline cache and build update hold")


if __name__ == "__main__":
    main()
