#!/usr/bin/python3
"""The news server of the news page tests, on loopback: serves the files of a folder as
http.server does and writes the path of every request, one a line, to a log file.

Files beside a served file change how it is served (NAME is the served file's name):
  NAME.location  answer 302 with this Location (NAME itself need not exist)
  NAME.type      send this Content-Type instead of the one guessed from the name (none if empty)
  NAME.trickle   send NAME one byte at a time, this many seconds apart

  news_peer.py PORT FOLDER LOG
"""
import functools
import http.server
import os
import sys
import threading
import time
import urllib.parse


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass

    def sidecar(self, path, ending):
        try:
            with open(path + ending, encoding="utf-8") as f:
                return f.read().strip()
        except OSError:
            return None

    def do_GET(self):
        with open(self.server.log, "a", encoding="utf-8") as log:
            log.write(urllib.parse.urlsplit(self.path).path + "\n")
        path = self.translate_path(self.path)
        location = self.sidecar(path, ".location")
        if location is not None:
            self.send_response(302)
            self.send_header("Location", location)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        kind = self.sidecar(path, ".type")
        trickle = self.sidecar(path, ".trickle")
        if kind is None and trickle is None:
            return super().do_GET()
        try:
            with open(path, "rb") as f:
                body = f.read()
        except OSError:
            self.send_error(404)
            return
        self.send_response(200)
        if kind is None:
            kind = self.guess_type(path)
        if kind:  # an empty NAME.type sends none
            self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            if trickle is None:
                self.wfile.write(body)
                return
            for byte in body:
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                time.sleep(float(trickle))
        except OSError:
            pass  # the client gave up


def end_with_parent(parent):
    """Stops the server once the test that started it is gone, however it ended."""
    while os.getppid() == parent:
        time.sleep(0.5)
    os._exit(0)


def main():
    port, folder, log = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    threading.Thread(target=end_with_parent, args=(os.getppid(),), daemon=True).start()
    handler = functools.partial(Handler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.daemon_threads = True
    server.log = log
    server.serve_forever()


if __name__ == "__main__":
    main()
