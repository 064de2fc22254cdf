"""The browser build played end to end in headless Chromium, driven through ChromeDriver.

The page loads, plays the logo video and shows its main menu in Chinese; a missing or broken video file
costs one log line and the menu still comes. Touches open the level select and start level 1,
taps win it, a reload finds level 2 open and the best score kept, a two-finger spread scores on the
small-to-big level, and with the server gone a reload still plays from the page's cache.

Needs a browser build (tools/web-build makes build-web/page; RAVO_WEB_BUILD names another), chromium and
chromedriver; skips without them (exit status 77). RAVO_WEB_SHOTS names a folder to keep the
screenshots in.
"""

import json
import os
import pathlib
import shutil
import sys
import tempfile
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import png  # noqa: E402
import static_server  # noqa: E402
import webdriver  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
BUILD = pathlib.Path(os.environ.get("RAVO_WEB_BUILD", ROOT / "build-web" / "page"))
BROWSER = webdriver.find_browser()

# Phone-sized viewport in CSS pixels, at a phone's density.
WIDTH, HEIGHT, SCALE = 360, 640, 2

# The video the page streams for the intro, as the page names it.
LOGO = "resources/Video/logo.webm"

# Level 1 runs its 60-unit clock, 0.01 a frame at 30 frames a second: 200 s, and a margin.
LEVEL_SECONDS = 240


def skip_reason():
    if not BROWSER:
        return "chromium or chromedriver is not installed"
    if not (BUILD / "index.html").is_file():
        return "no browser build in %s (run tools/web-build)" % BUILD
    return None


@unittest.skipIf(skip_reason(), skip_reason())
class BrowserPlay(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.shots = pathlib.Path(os.environ.get("RAVO_WEB_SHOTS") or tempfile.mkdtemp(prefix="web-e2e-shots-"))
        cls.shots.mkdir(parents=True, exist_ok=True)
        cls.server = static_server.StaticServer(BUILD)
        cls.driver = webdriver.ChromeDriver(BROWSER[1], log_path=str(cls.shots / "chromedriver.log"))
        cls.page = webdriver.Session(cls.driver, BROWSER[0], WIDTH, HEIGHT, SCALE, lang="zh-CN")
        cls.page.set_script_timeout(30)

    @classmethod
    def tearDownClass(cls):
        cls.page.close()
        cls.driver.close()
        if cls.server:
            cls.server.stop()
        print("\nscreenshots in %s" % cls.shots, file=sys.stderr)

    # The page's probes.

    def snapshot(self):
        text = self.page.execute("return window.Module && Module.ravoSnapshot ? Module.ravoSnapshot() : null")
        return json.loads(text) if text else None

    def centre_of(self, path):
        found = self.page.execute("return Module.ravoLocate(arguments[0])", path)
        self.assertTrue(found, "nothing on screen at " + path)
        return json.loads(found)

    def wait_state(self, state, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            s = self.snapshot()
            if s and s.get("gameState") == state:
                return s
            time.sleep(0.05)
        self.fail("the game never reached %s (last: %s)" % (state, s and s.get("gameState")))

    def wait_menu(self):
        return self.page.wait_for("return window.Module && Module.ravoMenuReadyAt", timeout=30,
                                  what="an interactive main menu")

    def tap(self, path):
        at = self.centre_of(path)
        self.page.tap(at["x"], at["y"])

    def save_shot(self, name):
        data = self.page.screenshot_png()
        (self.shots / name).write_bytes(data)
        return png.read_png(data)

    def video_lines(self):
        return [line for line in self.page.console() if "video:" in line]

    def intro_screenshots(self):
        """The screenshots taken from navigation until the main menu, each known to be taken before it."""
        shots = []
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            data = self.page.screenshot_png()
            if self.page.execute("return window.Module && Module.ravoMenuReadyAt"):
                return shots
            shots.append(data)
        self.fail("the main menu never came after the intro")

    @staticmethod
    def shows_logo(shot):
        """The logo's picture: mostly its white ground, with its red mark, in the middle square."""
        width, height, rows = png.read_png(shot)
        side = min(width, height)
        top, left = (height - side) // 2, (width - side) // 2
        white = red = total = 0
        for y in range(top, top + side, 4):
            for x in range(left, left + side, 4):
                r, g, b = rows[y][x][:3]
                total += 1
                white += min(r, g, b) > 230
                red += r > 180 and g < 120 and b < 90
        return white > total / 2 and red > total / 500

    def load(self):
        self.page.navigate(self.server.url if self.server else self.url)
        self.url = self.page.execute("return location.href")
        return self.wait_menu()

    # The play, in order: each step needs the state the one before left.

    def first_load(self):
        """What the page fetched before its menu took input, by kind, from the Resource Timing API."""
        entries = self.page.execute("""
            const ready = Module.ravoMenuReadyAt;
            const all = performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'));
            return all.filter((e) => e.responseEnd <= ready).map((e) => ({
                name: new URL(e.name).pathname, encoded: e.encodedBodySize, transfer: e.transferSize}));""")
        kinds = {}
        for entry in entries:
            name = entry["name"]
            kind = ("wasm" if name.endswith(".wasm") else "js" if name.endswith(".js") and not name.endswith("sw.js")
                    else "data" if name.endswith(".data") else "font" if name.endswith(".woff2")
                    else "video" if name.endswith(".webm") else "page")
            row = kinds.setdefault(kind, [0, 0, 0])
            row[0] += 1
            row[1] += entry["encoded"]
            row[2] += entry["transfer"]
        return entries, kinds

    def test_play(self):
        self.video_lines()
        self.page.navigate(self.server.url)
        self.url = self.page.execute("return location.href")
        shots = self.intro_screenshots()
        ready_ms = self.wait_menu()
        print("\nnavigation to the first interactive main-menu frame (after the intro): %.0f ms" % ready_ms,
              file=sys.stderr)
        # The latest first: the logo is whole by the end of the clip.
        logo = next((shot for shot in reversed(shots) if self.shows_logo(shot)), None)
        self.assertTrue(logo, "none of the %d screenshots before the menu shows the logo" % len(shots))
        (self.shots / "intro.png").write_bytes(logo)
        self.assertEqual(self.video_lines(), [], "the intro played without a word")
        entries, kinds = self.first_load()
        print("fetched before the menu took input (encoded body bytes, bytes on the wire):", file=sys.stderr)
        for kind in ("wasm", "js", "data", "font", "video", "page"):
            if kind in kinds:
                files, encoded, transfer = kinds[kind]
                print("  %-5s %2d files %9d %9d" % (kind, files, encoded, transfer), file=sys.stderr)
        total = sum(row[1] for row in kinds.values())
        print("  total %2d files %9d %9d" % (len(entries), total, sum(row[2] for row in kinds.values())),
              file=sys.stderr)
        names = [e["name"] for e in entries]
        self.assertNotIn("/game-rest.data", names, "the rest of the resources comes after the menu")
        print("  first load %.3f MB: %s the 1 MB goal" % (total / 1e6, "within" if total <= 1_000_000 else "OVER"),
              file=sys.stderr)
        self.assertLessEqual(total, 1_000_000, "a first load of at most 1 MB")
        self.page.wait_for("return Module.ravoRestReady", timeout=30, what="the rest of the resources")
        self.menu_shows_chinese_text()

        self.tap("MainUI/playBtn")
        self.wait_state("LevelUI")
        self.tap("LevelUI/startButton[0]")
        self.wait_state("PlayUI")
        self.tap_is_drawn_within_a_frame_step()
        self.sixty_taps_in_a_second_all_count()
        self.win_level_one()

        self.page.reload()
        self.wait_menu()
        s = self.snapshot()
        self.assertGreaterEqual(s["settings"].get("max_level", 0), 1, "level 2 is open after the reload")
        self.assertEqual(s["settings"].get("LevelClickOnTheButton"), 300, "the best score is kept")

        self.spread_scores_on_small_to_big()
        self.fast_player_waits_for_the_rest()
        self.reload_plays_offline()
        self.no_missing_resources()

    def fast_player_waits_for_the_rest(self):
        # The rest of the resources takes three seconds to come: a tap on play as soon as the menu
        # takes input holds the game under the spinner, and the level select opens once they are in.
        # The page is not the service worker's here: it fetches from the server.
        self.page.execute("return navigator.serviceWorker.getRegistrations().then("
                          "(all) => Promise.all(all.map((r) => r.unregister())))")
        self.server.delays["game-rest.data"] = 3.0
        try:
            self.page.reload()
            self.wait_menu()
            self.assertFalse(self.page.execute("return Module.ravoRestReady"), "the rest is still on its way")
            self.tap("MainUI/playBtn")
            time.sleep(0.5)
            s = self.snapshot()
            self.assertEqual(s["gameState"], "MainUI", "held on the menu while the rest is on its way")
            self.assertTrue(self.page.execute("return document.getElementById('loading').classList.contains('waiting')"),
                            "the spinner shows")
            self.save_shot("waiting-for-the-rest.png")
            self.wait_state("LevelUI", timeout=20)
            self.assertTrue(self.page.execute("return Module.ravoRestReady"))
            self.assertFalse(self.page.execute("return document.getElementById('loading').classList.contains('waiting')"))
        finally:
            self.server.delays.clear()
        # The service worker comes back once the rest is in.
        self.page.wait_for("return navigator.serviceWorker.getRegistration().then((r) => !!(r && r.active))",
                           timeout=30, what="the service worker again")

    def no_missing_resources(self):
        missing = [line for line in self.page.console() if "resources: missing" in line or "cannot read" in line]
        self.assertEqual(missing, [], "no resource was asked for before it was there")

    def menu_shows_chinese_text(self):
        s = self.snapshot()
        chinese = [t for t in s["texts"] if any("\u4e00" <= c <= "\u9fff" for c in t["text"])]
        self.assertTrue(chinese, "the main menu has Chinese texts: %s" % s["texts"][:5])
        width, height, rows = self.save_shot("main-menu.png")
        box = self.page.execute("return Module.ravoBox(arguments[0])", chinese[0]["path"])
        self.assertTrue(box, "the Chinese text %s is on screen" % chinese[0]["path"])
        box = json.loads(box)
        # The text's box in the screenshot holds glyphs: ink and background, both in quantity.
        pixels = [rows[y][x] for y in range(max(0, int(box["top"] * SCALE)), min(height, int(box["bottom"] * SCALE)))
                  for x in range(max(0, int(box["left"] * SCALE)), min(width, int(box["right"] * SCALE)))]
        self.assertTrue(pixels, "the text's box lies on the screenshot")
        background = max(set(pixels), key=pixels.count)
        ink = [p for p in pixels if sum(abs(a - b) for a, b in zip(p, background)) > 120]
        share = len(ink) / len(pixels)
        self.assertGreater(share, 0.03, "glyph pixels in %s (%s)" % (chinese[0]["path"], chinese[0]["text"]))
        self.assertLess(share, 0.8, "not a filled box")

    def tap_is_drawn_within_a_frame_step(self):
        # A tap lands just after a display refresh; the refreshes are counted until the score the
        # game drew has changed. The game steps at 30 frames a second, every other refresh at 60 Hz.
        at = self.centre_of("LevelClickOnTheButton/button")
        refreshes = self.page.execute_async("""
            const [x, y, done] = arguments;
            const canvas = document.querySelector('#canvas');
            const before = JSON.parse(Module.ravoSnapshot()).score;
            requestAnimationFrame(() => {
                const touch = new Touch({identifier: 99, target: canvas, clientX: x, clientY: y});
                const options = (touches) => ({touches, targetTouches: touches, changedTouches: [touch],
                                               bubbles: true, cancelable: true});
                canvas.dispatchEvent(new TouchEvent('touchstart', options([touch])));
                canvas.dispatchEvent(new TouchEvent('touchend', options([])));
                let count = 0;
                const look = () => {
                    ++count;
                    // rAF callbacks run in order: the game's for this refresh has run before this one.
                    if (JSON.parse(Module.ravoSnapshot()).score > before || count > 10) done(count);
                    else requestAnimationFrame(look);
                };
                requestAnimationFrame(look);
            });""", at["x"], at["y"])
        print("a tap's score drawn %d display refresh(es) later" % refreshes, file=sys.stderr)
        self.assertLessEqual(refreshes, 2, "drawn by the next game frame")
        self.assertEqual(self.snapshot()["score"], 1)

    def sixty_taps_in_a_second_all_count(self):
        # WebDriver's actions take a frame per touch event, two a tap: the page's own touch events come
        # at 60 a second instead, dispatched like a finger's on the canvas.
        at = self.centre_of("LevelClickOnTheButton/button")
        self.page.execute_async("""
            const [x, y, done] = arguments;
            const canvas = document.querySelector('#canvas');
            let sent = 0;
            const started = performance.now();
            const timer = setInterval(() => {
                const touch = new Touch({identifier: 100 + sent, target: canvas, clientX: x, clientY: y});
                canvas.dispatchEvent(new TouchEvent('touchstart', {touches: [touch], targetTouches: [touch],
                    changedTouches: [touch], bubbles: true, cancelable: true}));
                canvas.dispatchEvent(new TouchEvent('touchend', {touches: [], targetTouches: [],
                    changedTouches: [touch], bubbles: true, cancelable: true}));
                if (++sent === 60) { clearInterval(timer); done(performance.now() - started); }
            }, 1000 / 60);""", at["x"], at["y"])
        time.sleep(0.2)
        score = self.snapshot()["score"] - 1
        print("60 taps in a second: %d counted" % score, file=sys.stderr)
        self.assertEqual(score, 60)

    def win_level_one(self):
        at = self.centre_of("LevelClickOnTheButton/button")
        for _ in range(239 // 30):
            self.page.taps(at["x"], at["y"], 30)
        self.page.taps(at["x"], at["y"], 239 % 30)
        time.sleep(0.2)
        self.assertEqual(self.snapshot()["score"], 300)
        self.save_shot("level-1.png")
        self.wait_state("ResultUI", timeout=LEVEL_SECONDS)
        # The result screen comes 0.6 s after time-up and stores the win: the reload waits for it.
        deadline = time.monotonic() + 10
        while self.snapshot()["settings"].get("max_level", 0) < 1 and time.monotonic() < deadline:
            time.sleep(0.05)

    def spread_scores_on_small_to_big(self):
        # Every level open, as the store keeps it; then the small-to-big level from the select.
        self.page.execute("Module.ravoSetSetting('max_level', 9)")
        self.page.reload()
        self.wait_menu()
        self.tap("MainUI/playBtn")
        self.wait_state("LevelUI")
        self.tap("LevelUI/startButton[7]")
        s = self.wait_state("PlayUI")
        self.assertEqual(s["levelType"], "LevelSmall2Big")
        dot = self.centre_of("LevelSmall2Big/smallObject")
        # The dot must grow forty times: two spreads, as far as the screen allows.
        for _ in range(3):
            self.page.spread((WIDTH / 2, dot["y"]), 12, WIDTH - 20, duration_ms=500)
            if self.snapshot()["score"] >= 1:
                break
        self.save_shot("small-to-big.png")
        self.assertGreaterEqual(self.snapshot()["score"], 1, "a spread scores")

    def code_shown(self):
        texts = [t["text"] for t in self.snapshot()["texts"] if t["path"].endswith("/codeText")]
        return texts[0] if texts else None

    def wait_code(self, code, what):
        deadline = time.monotonic() + 5
        while self.code_shown() != code and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertEqual(self.code_shown(), code, what)

    def test_gift_code_typed_on_the_phone(self):
        # A page of its own origin: the play's first load is measured on a page that never ran.
        server = static_server.StaticServer(BUILD)
        try:
            self.page.navigate(server.url)
            self.wait_menu()
            self.page.wait_for("return Module.ravoRestReady", timeout=30, what="the rest of the resources")
            self.tap("MainUI/giftBtn")
            field = "return Module.ravoTextEntry && Module.ravoTextEntry.style.display == 'block'"
            self.page.wait_for(field, timeout=5, what="an input over the gift code's field")

            # The input lies on the field, large enough that iOS does not zoom to it.
            box = json.loads(self.page.execute("return Module.ravoBox('giftDialog/codeText')"))
            laid = self.page.execute("""
                const r = Module.ravoTextEntry.getBoundingClientRect();
                return {left: r.left, top: r.top, right: r.right, bottom: r.bottom,
                        font: parseFloat(getComputedStyle(Module.ravoTextEntry).fontSize)};""")
            for side in ("left", "top", "right", "bottom"):
                self.assertAlmostEqual(laid[side], box[side], delta=1, msg="the input's %s edge" % side)
            self.assertGreaterEqual(laid["font"], 16)

            # A phone's keyboard comes for the player's own tap: the tap on the field lands on the input.
            self.page.execute("document.querySelector('#canvas').focus()")
            at = self.centre_of("giftDialog/codeText")
            self.page.tap(at["x"], at["y"])
            self.assertTrue(self.page.execute("return document.activeElement === Module.ravoTextEntry"),
                            "the tap on the field focuses the input")

            # Keys typed into the input: each character once, not again from the page's key events.
            webdriver.type_into_focused(self.page, "GIFT-2024x")
            self.wait_code("GIFT-2024x", "the typed code shows in the field, each character once")
            webdriver.type_into_focused(self.page, "\ue003")
            self.wait_code("GIFT-2024", "Backspace takes the last character off")
            # An input method's composing shows nothing until it commits its text.
            webdriver.devtools(self.page, "Input.imeSetComposition", {"text": "li", "selectionStart": 2,
                                                                       "selectionEnd": 2})
            time.sleep(0.3)
            self.assertEqual(self.code_shown(), "GIFT-2024", "nothing while the input method composes")
            webdriver.devtools(self.page, "Input.insertText", {"text": "礼"})
            self.wait_code("GIFT-2024礼", "the input method's text once it commits")
            self.save_shot("gift-code.png")

            # Enter redeems, which closes the dialog (the page's log is off, so the line saying that no
            # endpoint is configured does not show).
            webdriver.type_into_focused(self.page, "\ue007")
            self.page.wait_for("return Module.ravoLocate('MainUI/giftDialog') === null", timeout=5,
                               what="Enter to redeem the code")
            self.assertEqual(self.page.execute("return Module.ravoTextEntry.style.display"), "none")
            self.assertTrue(self.page.execute("return document.activeElement === document.querySelector('#canvas')"),
                            "the canvas has the keys again")
        finally:
            server.stop()

    def test_intro_without_its_video(self):
        # (case, the file's bytes in place of the logo (empty: no file; None: the logo itself), seconds
        # before the server answers, what the line says): a stalled stream answers later than the
        # intro waits for a picture.
        cases = [("missing", b"", 0, "media error"), ("broken", b"not a video\n" * 4096, 0, "media error"),
                 ("stalled", None, 8, "no new picture for 5 s")]
        for name, video, delay, why in cases:
            with self.subTest(name), tempfile.TemporaryDirectory(prefix="web-e2e-video-") as folder:
                # The build, but for the video: every other file links to the build's own.
                page = pathlib.Path(folder)
                for entry in BUILD.iterdir():
                    if entry.name != "resources":
                        (page / entry.name).symlink_to(entry)
                shutil.copytree(BUILD / "resources", page / "resources", copy_function=os.symlink)
                if video is not None:
                    (page / LOGO).unlink()
                if video:
                    (page / LOGO).write_bytes(video)
                server = static_server.StaticServer(page)
                server.delays[LOGO] = delay
                try:
                    self.video_lines()
                    self.page.navigate(server.url)
                    self.wait_menu()
                    lines = self.video_lines()
                finally:
                    server.stop()
                self.assertEqual(len(lines), 1, "one line says why the intro is not shown: %s" % lines)
                self.assertIn("cannot play " + LOGO, lines[0])
                self.assertIn(why, lines[0])

    def reload_plays_offline(self):
        controlled = self.page.wait_for("return navigator.serviceWorker && !!navigator.serviceWorker.controller",
                                        timeout=20, what="the service worker to control the page")
        self.assertTrue(controlled)
        self.server.stop()
        self.server = None
        self.page.reload()
        self.wait_menu()
        self.tap("MainUI/playBtn")
        self.wait_state("LevelUI")
        self.save_shot("offline-level-select.png")


if __name__ == "__main__":
    if skip_reason():
        print("skipped: " + skip_reason(), file=sys.stderr)
        sys.exit(77)
    unittest.main(verbosity=2)
