#!/usr/bin/env python3
"""A stand-in for the web service, on loopback, for tests.

Listens for HTTPS (certificate signed by a test CA it makes itself), HTTPS with a
self-signed certificate nobody trusts, and plain HTTP. Every request (and every
failed TLS handshake, or TLS connection closed without a request) is appended as one JSON line to DIR/requests.jsonl before the
answer goes out. Answers come from DIR/script.json, read afresh for each request:
  {"https": [reply, ...], "http": [reply, ...]}
each reply {"status": 200, "body": "...", "content_type": "...", "headers": {...},
"silent": false, "repeat": 1, "gzip": ""}; "repeat" sends the body that many
times over, "gzip" "good" compresses it, "broken" sends a damaged gzip stream; the n-th request of a scheme gets the n-th reply, the last one
repeats; a new "generation" value starts the count again. Without a script the answer is 200 with an empty body.
Records carry "scheme" (https or http) and "listener" (https, https_untrusted, http).
Prints {"https": port, "https_untrusted": port, "http": port, "ca": path} once ready.
"""
import argparse
import gzip
import http.server
import json
import os
import socket
import ssl
import subprocess
import threading
import urllib.parse

lock = threading.Lock()
counters = {}
generation = [None]


def openssl(*args, cwd):
    subprocess.run(["openssl", *args], cwd=cwd, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_certificates(folder):
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    san = "subjectAltName=IP:127.0.0.1,DNS:localhost"
    openssl("req", "-x509", *ec, "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
            "-subj", "/CN=Loopback Test CA",
            "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign", cwd=folder)
    openssl("req", *ec, "-keyout", "server.key", "-out", "server.csr",
            "-subj", "/CN=127.0.0.1", cwd=folder)
    with open(os.path.join(folder, "server.ext"), "w") as f:
        f.write(san + "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n")
    openssl("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
            "-CAcreateserial", "-out", "server.pem", "-days", "2", "-extfile", "server.ext",
            cwd=folder)
    openssl("req", "-x509", *ec, "-keyout", "self.key", "-out", "self.pem", "-days", "2",
            "-subj", "/CN=127.0.0.1", "-addext", san, cwd=folder)


def record(folder, entry):
    with lock:
        with open(os.path.join(folder, "requests.jsonl"), "a", encoding="utf-8") as f:
            f.write(json.dumps(entry) + "\n")
            f.flush()


def next_reply(folder, scheme):
    try:
        with open(os.path.join(folder, "script.json"), encoding="utf-8") as f:
            script = json.load(f)
    except (OSError, ValueError):
        script = {}
    replies = script.get(scheme) or [{}]
    with lock:
        if script.get("generation") != generation[0]:
            generation[0] = script.get("generation")
            counters.clear()
        n = counters.get(scheme, 0)
        counters[scheme] = n + 1
    return replies[min(n, len(replies) - 1)]


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self):
        self.answered = True
        folder, scheme = self.server.folder, self.server.scheme
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        text = body.decode("latin-1")
        record(folder, {
            "scheme": scheme, "listener": self.server.listener, "event": "request", "method": self.command, "path": self.path,
            "headers": {k.lower(): v for k, v in self.headers.items()},
            "body": text,
            "fields": urllib.parse.parse_qsl(text, keep_blank_values=True, encoding="utf-8"),
        })
        reply = next_reply(folder, scheme)
        if reply.get("silent"):
            # Hold the connection without a word until the client gives up.
            self.connection.settimeout(60)
            try:
                self.connection.recv(1)
            except OSError:
                pass
            self.close_connection = True
            return
        payload = reply.get("body", "").encode(reply.get("encoding", "utf-8")) * reply.get("repeat", 1)
        compression = reply.get("gzip", "")
        if compression:
            payload = gzip.compress(payload)
            if compression == "broken":
                # A valid header, then a stream that ends in garbage.
                payload = payload[:len(payload) // 2] + bytes(range(256)) * 4
        self.send_response(reply.get("status", 200))
        self.send_header("Content-Type", reply.get("content_type", "text/html; charset=UTF-8"))
        if compression:
            self.send_header("Content-Encoding", "gzip")
        for name, value in reply.get("headers", {}).items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(payload)))
        self.send_header("Connection", "close")
        self.end_headers()
        try:
            self.wfile.write(payload)
        except OSError:
            pass  # the client stopped reading (a reply past its cap)

    do_POST = answer
    do_GET = answer


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, listener, port, folder, context=None):
        super().__init__(("127.0.0.1", port), Handler)
        self.listener, self.folder, self.context = listener, folder, context
        self.scheme = "https" if context is not None else "http"

    def finish_request(self, request, client_address):
        if self.context is not None:
            try:
                request = self.context.wrap_socket(request, server_side=True)
            except (ssl.SSLError, OSError) as e:
                record(self.folder, {"scheme": self.scheme, "listener": self.listener,
                                     "event": "tls-failed", "error": str(e)})
                request.close()
                return
        handler = self.RequestHandlerClass(request, client_address, self)
        # A client that checks the certificate only once the handshake is done (as
        # Windows' TLS does) leaves without a request and without an alert.
        if self.context is not None and not getattr(handler, "answered", False):
            record(self.folder, {"scheme": self.scheme, "listener": self.listener, "event": "tls-failed",
                                 "error": "closed after the handshake without a request"})


def tls_context(folder, cert, key):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(folder, cert), os.path.join(folder, key))
    return context


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--https-port", type=int, default=0)
    parser.add_argument("--https-untrusted-port", type=int, default=0)
    parser.add_argument("--http-port", type=int, default=0)
    args = parser.parse_args()
    folder = os.path.abspath(args.dir)
    make_certificates(folder)
    servers = {
        "https": Server("https", args.https_port, folder, tls_context(folder, "server.pem", "server.key")),
        "https_untrusted": Server("https_untrusted", args.https_untrusted_port, folder,
                                  tls_context(folder, "self.pem", "self.key")),
        "http": Server("http", args.http_port, folder),
    }
    for server in servers.values():
        threading.Thread(target=server.serve_forever, daemon=True).start()
    ready = {name: server.server_address[1] for name, server in servers.items()}
    ready["ca"] = os.path.join(folder, "ca.pem")
    print(json.dumps(ready), flush=True)
    # Serves until the process is stopped.
    threading.Event().wait()


if __name__ == "__main__":
    main()
