"""Serves a folder on 127.0.0.1 with the types a browser needs for the game (wasm, manifest),
compressed with gzip for clients that take it, as a web server would serve it.

    python3 serve.py FOLDER PORT [--isolated]    (PORT 0: any free port, printed first)

--isolated serves the page cross-origin isolated, where the page's clock counts in microseconds
instead of tenths of a millisecond (for timing single calls).
"""
import gzip
import http.server
import os
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".html": "text/html; charset=utf-8",
    ".png": "image/png",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    compressed = {}
    isolated = False

    def log_message(self, *args):
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404)
            return None
        with open(path, "rb") as f:
            body = f.read()
        kind = TYPES.get(os.path.splitext(path)[1], "application/octet-stream")
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Cache-Control", "no-cache")
        if Handler.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        if "gzip" in self.headers.get("Accept-Encoding", "") and kind != "image/png":
            key = (path, os.path.getmtime(path))
            if key not in Handler.compressed:
                Handler.compressed[key] = gzip.compress(body, 6)
            body = Handler.compressed[key]
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return _Body(body)


class _Body:
    def __init__(self, data):
        self.data = data

    def read(self, *args):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    Handler.isolated = "--isolated" in sys.argv[3:]
    os.chdir(folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
