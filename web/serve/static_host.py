#!/usr/bin/env python3
"""A static host for the browser build, as a web server in production serves it.

    python3 static_host.py SITE_DIR PORT

- A request whose Accept-Encoding allows it gets FILE.br (brotli) or FILE.gz
  (gzip) when the build left one beside FILE, with Content-Encoding set and
  "Vary: Accept-Encoding".
- Types a browser needs to act on: application/wasm (streaming compilation),
  application/manifest+json, text/javascript.
- Files whose names carry a content hash (name.0123abcd.ext) are cached for a
  year as immutable; everything else must be revalidated (ETag, 304).
- Listens on 127.0.0.1 unless KELBO_SERVE_HOST names another address (0.0.0.0
  to reach it from a phone on the same network).
- For measurements: KELBO_SERVE_RATE (bits per second) and KELBO_SERVE_LATENCY
  (milliseconds) make every response, the service worker's too, go through one
  shared link of that speed after that wait; KELBO_SERVE_LOG names a file that
  gets one line per response: path, status, body bytes sent.
"""

import email.utils
import hashlib
import http.server
import os
import re
import sys
import threading
import time

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".txt": "text/plain; charset=utf-8",
}
HASHED = re.compile(r"\.[0-9a-f]{8,}\.[A-Za-z0-9]+$")
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class Link:
    """One link all responses share: a rate in bits per second and a wait."""

    def __init__(self, rate, latency_ms):
        self.rate = rate
        self.latency = latency_ms / 1000.0
        self.lock = threading.Lock()
        self.free_at = 0.0

    def wait(self):
        if self.latency > 0:
            time.sleep(self.latency)

    def send(self, n):
        if self.rate <= 0:
            return
        with self.lock:
            start = max(time.monotonic(), self.free_at)
            self.free_at = start + n * 8.0 / self.rate
            until = self.free_at
        delay = until - time.monotonic()
        if delay > 0:
            time.sleep(delay)


LINK = Link(float(os.environ.get("KELBO_SERVE_RATE", "0") or 0),
            float(os.environ.get("KELBO_SERVE_LATENCY", "0") or 0))
LOG_FILE = os.environ.get("KELBO_SERVE_LOG")
LOG_LOCK = threading.Lock()


def log_sent(path, status, sent):
    if not LOG_FILE:
        return
    with LOG_LOCK, open(LOG_FILE, "a", encoding="utf-8") as f:
        f.write("%s\t%d\t%d\n" % (path, status, sent))


def accepted(header):
    """Encodings the client accepts (q=0 means refused)."""
    out = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        m = re.search(r"q=([0-9.]+)", params)
        if m:
            try:
                q = float(m.group(1))
            except ValueError:
                q = 0.0
        if name and q > 0:
            out.add(name.strip().lower())
    return out


class Handler(http.server.BaseHTTPRequestHandler):
    site = "."
    server_version = "kelbo-static"
    sys_version = ""
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):  # one short line a request
        sys.stderr.write("%s %s\n" % (self.command, fmt % args))

    def resolve(self):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        path = http.server.urllib.parse.unquote(path)
        if path.endswith("/"):
            path += "index.html"
        full = os.path.realpath(os.path.join(self.site, path.lstrip("/")))
        root = os.path.realpath(self.site)
        if not (full == root or full.startswith(root + os.sep)) or not os.path.isfile(full):
            return None
        return full

    def do_HEAD(self):
        self.respond(False)

    def do_GET(self):
        self.respond(True)

    def respond(self, body):
        LINK.wait()
        full = self.resolve()
        if not full:
            self.send_error(404, "not found")
            return
        ext = os.path.splitext(full)[1]
        ctype = TYPES.get(ext, "application/octet-stream")
        send, encoding = full, None
        ok = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in ok and os.path.isfile(full + suffix):
                send, encoding = full + suffix, name
                break
        st = os.stat(send)
        etag = '"%s"' % hashlib.sha1(("%s:%d:%d" % (send, st.st_size, st.st_mtime_ns)).encode()).hexdigest()[:20]
        if self.headers.get("If-None-Match") == etag:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_header("Content-Length", "0")
            self.end_headers()
            log_sent(self.path, 304, 0)
            return
        self.send_response(200)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(st.st_size))
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(st.st_mtime, usegmt=True))
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if HASHED.search(os.path.basename(full)):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        sent = 0
        if body:
            with open(send, "rb") as f:
                while True:
                    chunk = f.read(1 << 14)
                    if not chunk:
                        break
                    LINK.send(len(chunk))
                    self.wfile.write(chunk)
                    sent += len(chunk)
        log_sent(self.path, 200, sent)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: static_host.py SITE_DIR PORT")
    Handler.site = sys.argv[1]
    port = int(sys.argv[2])
    host = os.environ.get("KELBO_SERVE_HOST", "127.0.0.1")
    server = http.server.ThreadingHTTPServer((host, port), Handler)
    print("serving %s at http://%s:%d/ (Ctrl+C stops)" % (sys.argv[1], host, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
