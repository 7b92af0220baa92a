#!/usr/bin/env python3
"""Stand-in application server for Trophycheck tests and local runs.

Serves a folder over HTTPS (or plain HTTP) on 127.0.0.1 with GET and HEAD,
Last-Modified and Content-Length, answers with scripted faults, logs every
request as one JSON line, and stops by itself after an idle period.

Application endpoints: "/awardprecheck.php?call=C" answers with the file
awardprecheck/C.json under the root ("/" of the call as "_") ("[]" when there is none); a POST to
"/awdapp/process.php" answers with a confirmation that names the applied-for
award, unless the script says otherwise.

Optional listeners: more HTTPS listeners of the same site ("--listeners N",
the application servers; each logs its name "listener1".."listenerN" as
"via", and a script rule keyed "listenerK /path" applies to that listener
before one keyed "/path"), an HTTP proxy (CONNECT tunnels and absolute-URI GET) and a
SOCKS4/SOCKS5 proxy, both forwarding to 127.0.0.1 only.

Award check: "/awardcheck.php?call=C&club=K" answers with the file
awardcheck/K/C.xml under the root (K "KRV" for the empty club of KRV, "/" of
the call as "_"), or with "<awards/>" (no granted awards) when there is none.
The file may hold a reply word of the server ("Could not connect the
database!") or a page in place of the XML.

The first line on stdout names the ports: "port=N proxy=M socks=K" (0 = off),
followed by " listeners=P1,P2,..." when listeners were asked for.

Fault script: a JSON object, read again for every request, mapping a URL path
to a rule. Rule members (all optional):
  status        reply with this status (body: "body" or a small HTML page)
  redirect      Location of a redirect; the status defaults to 302
  body          text served instead of the file
  html          true: 200 with an HTML error page instead of the file
  truncate      send only this many bytes of the body, then close
  no_length     true: no Content-Length; the body ends when the connection closes
  last_modified the Last-Modified value ("" leaves the header out)
  delay         seconds to wait before answering (bounded)
  stall         seconds to wait after half of the body (bounded), then close
  trickle       send the body at this many bytes a second (for a bounded time)
  endless       true: no Content-Length, and after the body filler bytes without
                end until the client leaves (for a bounded time)
  only          "GET", "HEAD" or "POST": the rule applies to that method only
  drop          true: close the connection without any reply
"""
import argparse
import email.utils
import http.server
import json
import os
import select
import socket
import socketserver
import ssl
import struct
import sys
import threading
import time
import urllib.parse

MAX_WAIT = 60.0          # upper bound of any scripted delay or stall
RELAY_CHUNK = 65536

STATE = {"last": time.monotonic(), "lock": threading.Lock(), "log": None,
         "root": ".", "script": None, "proxy_auth": None, "requests": 0,
         "max_requests": 100000}


def touch():
    STATE["last"] = time.monotonic()


def record(entry):
    touch()
    with STATE["lock"]:
        STATE["requests"] += 1
        if STATE["log"]:
            with open(STATE["log"], "a", encoding="utf-8") as f:
                f.write(json.dumps(entry) + "\n")


def load_script():
    path = STATE["script"]
    if not path or not os.path.exists(path):
        return {}
    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        return doc if isinstance(doc, dict) else {}
    except (OSError, ValueError):
        return {}


def bounded(seconds):
    try:
        return max(0.0, min(float(seconds), MAX_WAIT))
    except (TypeError, ValueError):
        return 0.0


HTML_PAGE = (b"<!DOCTYPE html>\n<html><head><title>Error</title></head>"
             b"<body><h1>Something went wrong</h1></body></html>\n")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "standin/1"
    timeout = 30

    def log_message(self, fmt, *args):
        pass

    def _record(self, via):
        record({"method": self.command, "path": self.path, "via": via,
                "headers": {k.lower(): v for k, v in self.headers.items()}})

    def do_HEAD(self):
        self._serve(head=True)

    def do_GET(self):
        self._serve(head=False)

    _posted = ""

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(min(length, 1 << 20)) if length > 0 else b""
        self._posted = body.decode("utf-8", "replace")
        entry = {"method": "POST", "path": self.path, "via": self.server.via,
                 "headers": {k.lower(): v for k, v in self.headers.items()},
                 "body": body.decode("utf-8", "replace")}
        record(entry)
        self._serve(head=False, recorded=True)

    def _serve(self, head, recorded=False):
        if not recorded:
            self._record(self.server.via)
        if STATE["requests"] > STATE["max_requests"]:
            self.close_connection = True
            return
        parts = urllib.parse.urlsplit(self.path)
        path = parts.path
        script = load_script()
        rule = script.get(self.server.via + " " + path, script.get(path, {}))
        if not isinstance(rule, dict):
            rule = {}
        if rule.get("only") and rule["only"] != self.command:
            rule = {}
        if "delay" in rule:
            time.sleep(bounded(rule["delay"]))
        if rule.get("drop"):
            self.close_connection = True
            return

        status, body, mtime, ctype = 200, None, None, "application/octet-stream"
        extra = {}
        if "redirect" in rule:
            status = int(rule.get("status", 302))
            extra["Location"] = rule["redirect"]
            body = b"<html><body>Moved</body></html>\n"
            ctype = "text/html"
        elif "status" in rule:
            status = int(rule["status"])
            body = rule["body"].encode() if "body" in rule else HTML_PAGE
            ctype = "text/html"
        elif rule.get("html"):
            body, ctype = HTML_PAGE, "text/html"
        elif "body" in rule:
            body, ctype = rule["body"].encode("utf-8"), "text/plain"
        elif path == "/awdapp/process.php" and self.command == "POST":
            form = urllib.parse.parse_qs(self._posted, keep_blank_values=True)
            award = form.get("KRVAWARDS", [""])[0]
            body = ("Thank you, the application for %s has been received." % award).encode("utf-8")
            ctype = "text/plain"
        elif path == "/awardprecheck.php":
            call = urllib.parse.parse_qs(parts.query).get("call", [""])[0].replace("/", "_")
            local = self._local_file("/awardprecheck/%s.json" % call) if call else None
            if local is None:
                body = b"[]"
            else:
                with open(local, "rb") as f:
                    body = f.read()
            ctype = "application/json"
        elif path == "/awardcheck.php":
            body, ctype = self._award_check(), "text/xml"
        else:
            local = self._local_file(path)
            if local is None:
                status, body, ctype = 404, HTML_PAGE, "text/html"
            else:
                with open(local, "rb") as f:
                    body = f.read()
                mtime = os.path.getmtime(local)

        self.send_response(status)
        for k, v in extra.items():
            self.send_header(k, v)
        self.send_header("Content-Type", ctype)
        lm = rule.get("last_modified")
        if lm is None and mtime is not None:
            lm = email.utils.formatdate(mtime, usegmt=True)
        if lm:
            self.send_header("Last-Modified", lm)
        if rule.get("no_length") or rule.get("endless"):
            self.send_header("Connection", "close")
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(len(body)))
        if any(k in rule for k in ("truncate", "stall", "trickle")):
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        if head:
            return
        if "stall" in rule:
            self.wfile.write(body[:len(body) // 2])
            self.wfile.flush()
            time.sleep(bounded(rule["stall"]))
            return
        if "truncate" in rule:
            body = body[:max(0, int(rule["truncate"]))]
        try:
            if "trickle" in rule:
                self._trickle(body, max(1, int(rule["trickle"])))
            else:
                self.wfile.write(body)
            if rule.get("endless"):
                self._endless()
        except OSError:
            pass  # the client gave up, as it should
        touch()

    def _trickle(self, body, rate):
        until = time.monotonic() + MAX_WAIT
        for i in range(0, len(body), rate):
            if time.monotonic() > until:
                return
            self.wfile.write(body[i:i + rate])
            self.wfile.flush()
            touch()
            time.sleep(1.0)

    def _endless(self):
        filler = b"x" * RELAY_CHUNK
        until = time.monotonic() + MAX_WAIT
        while time.monotonic() < until:
            self.wfile.write(filler)
            touch()

    def _award_check(self):
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query, keep_blank_values=True)
        call = query.get("call", [""])[0].replace("/", "_")
        club = query.get("club", [""])[0] or "KRV"
        local = self._local_file("/awardcheck/%s/%s.xml" % (club, call))
        if local is None:
            return b"<awards/>"
        with open(local, "rb") as f:
            return f.read()

    def _local_file(self, path):
        root = os.path.realpath(STATE["root"])
        full = os.path.realpath(os.path.join(root, urllib.parse.unquote(path).lstrip("/")))
        if not full.startswith(root + os.sep) or not os.path.isfile(full):
            return None
        return full


def relay(a, b):
    """Copies bytes both ways until one side closes or nothing moves for 30 s."""
    socks_ = [a, b]
    idle_since = time.monotonic()
    while time.monotonic() - idle_since < 30:
        r, _, _ = select.select(socks_, [], [], 1.0)
        if not r:
            continue
        idle_since = time.monotonic()
        touch()
        for s in r:
            try:
                data = s.recv(RELAY_CHUNK)
            except OSError:
                return
            if not data:
                return
            (b if s is a else a).sendall(data)


def open_target(host, port):
    if host not in ("127.0.0.1", "localhost"):
        return None
    try:
        return socket.create_connection(("127.0.0.1", port), timeout=10)
    except OSError:
        return None


class ProxyHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    timeout = 30

    def log_message(self, fmt, *args):
        pass

    def _authorised(self):
        want = STATE["proxy_auth"]
        if not want:
            return True
        import base64
        got = self.headers.get("Proxy-Authorization", "")
        expect = "Basic " + base64.b64encode(want.encode()).decode()
        return got == expect

    def _deny(self):
        self.send_response(407)
        self.send_header("Proxy-Authenticate", 'Basic realm="standin"')
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_CONNECT(self):
        record({"method": "CONNECT", "path": self.path, "via": "http-proxy",
                "headers": {k.lower(): v for k, v in self.headers.items()}})
        if not self._authorised():
            return self._deny()
        host, _, port = self.path.rpartition(":")
        target = open_target(host, int(port or 0))
        if target is None:
            self.send_error(502)
            return
        self.send_response(200, "Connection established")
        self.end_headers()
        self.wfile.flush()
        try:
            relay(self.connection, target)
        finally:
            target.close()
            self.close_connection = True

    def do_GET(self):
        record({"method": "GET", "path": self.path, "via": "http-proxy",
                "headers": {k.lower(): v for k, v in self.headers.items()}})
        if not self._authorised():
            return self._deny()
        self.send_error(501, "only CONNECT is forwarded")

    do_HEAD = do_GET


class SocksHandler(socketserver.BaseRequestHandler):
    def _read(self, n):
        data = b""
        while len(data) < n:
            chunk = self.request.recv(n - len(data))
            if not chunk:
                raise OSError("closed")
            data += chunk
        return data

    def _read_until_nul(self, limit=512):
        data = b""
        while len(data) < limit:
            c = self._read(1)
            if c == b"\0":
                return data
            data += c
        raise OSError("overlong")

    def handle(self):
        self.request.settimeout(30)
        try:
            ver = self._read(1)[0]
            if ver == 4:
                self._socks4()
            elif ver == 5:
                self._socks5()
        except (OSError, IndexError, ValueError):
            pass

    def _socks4(self):
        cmd, port = struct.unpack(">BH", self._read(3))
        ip = socket.inet_ntoa(self._read(4))
        user = self._read_until_nul().decode("latin-1")
        if ip.startswith("0.0.0.") and ip != "0.0.0.0":
            ip = self._read_until_nul().decode("latin-1")
        self._forward("SOCKS4", ip, port, user, cmd == 1,
                      b"\0\x5a" + b"\0" * 6, b"\0\x5b" + b"\0" * 6)

    def _socks5(self):
        methods = self._read(self._read(1)[0])
        want = STATE["proxy_auth"]
        user = ""
        if want:
            if 2 not in methods:
                self.request.sendall(b"\x05\xff")
                return
            self.request.sendall(b"\x05\x02")
            self._read(1)
            user = self._read(self._read(1)[0]).decode("latin-1")
            password = self._read(self._read(1)[0]).decode("latin-1")
            ok = (user + ":" + password) == want
            self.request.sendall(b"\x01\x00" if ok else b"\x01\x01")
            if not ok:
                record({"method": "SOCKS5", "path": "", "via": "socks",
                        "headers": {"user": user, "auth": "refused"}})
                return
        else:
            self.request.sendall(b"\x05\x00")
        _, cmd, _, atyp = self._read(4)
        if atyp == 1:
            host = socket.inet_ntoa(self._read(4))
        elif atyp == 3:
            host = self._read(self._read(1)[0]).decode("latin-1")
        else:
            self._read(16)
            host = "::"
        port = struct.unpack(">H", self._read(2))[0]
        self._forward("SOCKS5", host, port, user, cmd == 1,
                      b"\x05\x00\x00\x01" + b"\0" * 6, b"\x05\x05\x00\x01" + b"\0" * 6)

    def _forward(self, kind, host, port, user, connect, granted, refused):
        record({"method": kind, "path": "%s:%d" % (host, port), "via": "socks",
                "headers": {"user": user}})
        target = open_target(host, port) if connect else None
        if target is None:
            self.request.sendall(refused)
            return
        self.request.sendall(granted)
        try:
            relay(self.request, target)
        finally:
            target.close()


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    ssl_context = None
    via = "direct"

    def finish_request(self, request, client_address):
        # The TLS handshake runs on the request's own thread so that a slow
        # client cannot hold up the accept loop.
        request.settimeout(30)
        if self.ssl_context is not None:
            try:
                request = self.ssl_context.wrap_socket(request, server_side=True)
            except (ssl.SSLError, OSError):
                return
        super().finish_request(request, client_address)


class SocksServer(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def process_alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        pass
    return True


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", required=True, help="folder served as /")
    ap.add_argument("--log", help="request log (one JSON line per request)")
    ap.add_argument("--script", help="fault script (JSON), read for every request")
    ap.add_argument("--cert", help="TLS certificate (PEM); with --key serves HTTPS")
    ap.add_argument("--key", help="TLS private key (PEM)")
    ap.add_argument("--port", type=int, default=0, help="port (0: ephemeral)")
    ap.add_argument("--listeners", type=int, default=0,
                    help="also run this many HTTPS listeners of the same site")
    ap.add_argument("--proxy", action="store_true", help="also run an HTTP proxy")
    ap.add_argument("--socks", action="store_true", help="also run a SOCKS4/5 proxy")
    ap.add_argument("--proxy-auth", help="user:password the proxies require")
    ap.add_argument("--idle-timeout", type=float, default=120.0,
                    help="stop after this many seconds without a request")
    ap.add_argument("--max-requests", type=int, default=100000)
    ap.add_argument("--watch-pid", type=int, default=0,
                    help="also stop when this process has ended")
    args = ap.parse_args()

    STATE.update(root=args.root, log=args.log, script=args.script,
                 proxy_auth=args.proxy_auth, max_requests=args.max_requests)

    servers = []
    main_srv = Server(("127.0.0.1", args.port), Handler)
    if args.cert and args.key:
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(args.cert, args.key)
        main_srv.ssl_context = ctx
    servers.append(main_srv)
    proxy_port = socks_port = 0
    listener_ports = []
    for k in range(max(0, min(args.listeners, 16))):
        extra = Server(("127.0.0.1", 0), Handler)
        extra.ssl_context = main_srv.ssl_context
        extra.via = "listener%d" % (k + 1)
        servers.append(extra)
        listener_ports.append(extra.server_address[1])
    if args.proxy:
        p = Server(("127.0.0.1", 0), ProxyHandler)
        p.via = "http-proxy"
        servers.append(p)
        proxy_port = p.server_address[1]
    if args.socks:
        s = SocksServer(("127.0.0.1", 0), SocksHandler)
        servers.append(s)
        socks_port = s.server_address[1]

    for srv in servers:
        threading.Thread(target=srv.serve_forever, kwargs={"poll_interval": 0.2},
                         daemon=True).start()
    line = "port=%d proxy=%d socks=%d" % (main_srv.server_address[1], proxy_port, socks_port)
    if listener_ports:
        line += " listeners=" + ",".join(str(p) for p in listener_ports)
    print(line, flush=True)

    touch()
    while time.monotonic() - STATE["last"] < args.idle_timeout:
        time.sleep(0.2)
        if args.watch_pid and not process_alive(args.watch_pid):
            break
    for srv in servers:
        srv.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
