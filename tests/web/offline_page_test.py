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
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import webdriver  # noqa: E402

SOURCE = Path(sys.argv[1]).resolve()
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print(f"FAIL: {what}", file=sys.stderr)


def run(page, script):
    """Runs an async script body in the page; `done(value)` ends it."""
    return page.execute_async("const done = arguments[arguments.length - 1];" + script)


def wait_for(page, script, want, seconds=60):
    deadline = time.monotonic() + seconds
    while True:
        value = run(page, script)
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
    browser = webdriver.find_browser()
    if not browser:
        print("chromium or chromedriver missing: skipped")
        sys.exit(77)
    work = Path(tempfile.mkdtemp(prefix="ravo-page-"))
    out = work / "site"
    out.mkdir()
    site_port = webdriver.free_port()
    chromedriver = webdriver.ChromeDriver(browser[1])
    page = None
    server = None
    try:
        # The player's language is the browser's first accepted language; a desktop browser, which
        # keeps sound suspended until a gesture.
        page = webdriver.Session(chromedriver, browser[0], mobile=False, lang="zh-TW,zh", autoplay=False)
        url = f"http://127.0.0.1:{site_port}/"

        first = build(out, "one")
        server = serve(out, site_port)
        page.navigate(url)
        check(wait_for(page, BUILD_SHOWN, "one") == "one", "the page does not run game.js")
        title = run(page, "done([document.title, document.querySelector('link[rel=manifest]').href]);")
        check(title[0] == "手速大挑戰", f"the title in traditional Chinese is {title[0]!r}")
        check(title[1].endswith("/manifest.zh-Hant.webmanifest"), f"the manifest for zh-TW is {title[1]}")
        manifest = json.loads((out / "manifest.zh-Hant.webmanifest").read_text())
        check(manifest["display"] == "fullscreen" and manifest["orientation"] == "portrait",
              "the manifest is not full-screen portrait")
        # The build has no threads, so it asks for no isolation: it runs as an ordinary host serves it.
        check(run(page, "done(self.crossOriginIsolated);") is False,
              "the page is cross-origin isolated, which no part of the game needs")
        audio = "done(window.gameAudio.state);"
        # Browsers keep a new context suspended until a gesture, but headless Chromium sometimes lets
        # it run: suspended here either way, only the page's unlocking can make it run again.
        state = run(page, "window.gameAudio.suspend().then(() => done(window.gameAudio.state));")
        check(state == "suspended", f"before any gesture the audio context is {state!r}, not suspended")
        page.click("#canvas")
        check(wait_for(page, audio, "running") == "running", "a click does not unlock the audio")
        check(wait_for(page, CONTROLLED, True), "the service worker never controls the page")
        check(wait_for(page, CACHES, [first]) == [first], "the build's cache is not the only cache")
        cached = run(page, f"caches.open({json.dumps(first)}).then((c) => c.keys())"
                     ".then((keys) => done(keys.map((r) => new URL(r.url).pathname).sort()));")
        listed = sorted("/" + p.relative_to(out).as_posix() for p in out.rglob("*")
                        if p.is_file() and p.name != "sw.js")
        check(cached == listed, f"cached {cached}, not every file {listed}")

        server.terminate()
        server.wait()
        server = None
        page.navigate(url + "?offline")
        check(wait_for(page, BUILD_SHOWN, "one") == "one", "with the server gone, a reload does not play")
        # A video element asks for ranges of the file: the cached whole file must serve them.
        video = run(page, "const v = document.createElement('video'); v.muted = true;"
                      "v.onloadeddata = () => done([v.videoWidth, v.videoHeight, Math.round(v.duration)]);"
                      "v.onerror = () => done('error ' + (v.error && v.error.code));"
                      "v.src = 'resources/Video/logo.webm'; document.body.appendChild(v);")
        check(video == [750, 750, 2], f"offline, the WebM logo does not load from the cache: {video}")

        second = build(out, "two")
        check(second != first, "a changed file does not change the build id")
        server = serve(out, site_port)
        page.navigate(url)
        caches = wait_for(page, CACHES, [second])
        check(caches == [second], f"the new build's cache does not replace the old: {caches}, not [{second!r}]")
        page.navigate(url)
        check(wait_for(page, BUILD_SHOWN, "two") == "two", "the next visit does not run the new build")
    finally:
        if page:
            page.close()
        chromedriver.close()
        if server:
            server.terminate()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        sys.exit(1)
    print("page: manifest, offline cache and build update hold")


if __name__ == "__main__":
    main()
