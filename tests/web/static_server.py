"""Serves a folder on 127.0.0.1 from a thread, quietly, until stopped."""

import functools
import http.server
import threading

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".json": "application/json",
         ".webmanifest": "application/manifest+json", ".woff2": "font/woff2", ".webm": "video/webm",
         ".png": "image/png", ".svg": "image/svg+xml", ".ogg": "audio/ogg", ".wav": "audio/wav"}


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def log_message(self, *args):
        pass

    def end_headers(self):
        # Every request reaches the server, so a test sees what the page itself keeps.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class StaticServer:
    def __init__(self, folder, port=0):
        self._server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", port), functools.partial(_Handler, directory=str(folder)))
        self._server.daemon_threads = True
        self.port = self._server.server_address[1]
        self.url = "http://127.0.0.1:%d/" % self.port
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def stop(self):
        self._server.shutdown()
        self._server.server_close()
        self._thread.join()
