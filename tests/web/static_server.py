"""Serves a folder on 127.0.0.1 from a thread, quietly, until stopped.

Like a web server in front of a page, it sends the files that compress (not WOFF2, PNG, WebM, Ogg)
gzip-encoded (-9) to a browser that accepts it, so the page's Resource Timing sizes are what a phone
would fetch. `delays` holds seconds to wait before answering a file (by its name in the folder): a
slow network for that file.
"""

import functools
import gzip
import http.server
import os
import threading
import time

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".json": "application/json",
         ".webmanifest": "application/manifest+json", ".woff2": "font/woff2", ".webm": "video/webm",
         ".png": "image/png", ".svg": "image/svg+xml", ".ogg": "audio/ogg", ".wav": "audio/wav"}


PACKED = {".woff2", ".png", ".webm", ".ogg", ".jpg"}


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    delays = {}
    _compressed = {}  # (path, mtime, size) -> gzip bytes
    _lock = threading.Lock()

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        name = os.path.relpath(path, self.directory).replace(os.sep, "/")
        if self.delays.get(name):
            time.sleep(self.delays[name])
        if (os.path.isfile(path) and os.path.splitext(path)[1] not in PACKED
                and "gzip" in self.headers.get("Accept-Encoding", "")):
            stat = os.stat(path)
            key = (path, stat.st_mtime_ns, stat.st_size)
            with self._lock:
                body = self._compressed.get(key)
            if body is None:
                with open(path, "rb") as f:
                    body = gzip.compress(f.read(), 9, mtime=0)
                with self._lock:
                    self._compressed[key] = body
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def log_message(self, *args):
        pass

    def end_headers(self):
        # Every request reaches the server, so a test sees what the page itself keeps.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class StaticServer:
    def __init__(self, folder, port=0):
        self.delays = {}
        handler = type("Handler", (_Handler,), {"delays": self.delays})
        self._server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", port), functools.partial(handler, directory=str(folder)))
        self._server.daemon_threads = True
        self.port = self._server.server_address[1]
        self.url = "http://127.0.0.1:%d/" % self.port
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def stop(self):
        self._server.shutdown()
        self._server.server_close()
        self._thread.join()
