#!/usr/bin/python3
"""qq-avatar-server's API as a page or a phone calls it: the images and their
headers, the words, the editors' data, the page, and every bad request.
Usage: api_test.py <qq-avatar-server> <source folder>"""

import json
import os
import re
import signal
import socket
import struct
import subprocess
import sys
import unittest

import running_server
from running_server import RunningServer, target

SOURCE = ""

LONG = "爱" * 257


def png_size(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n", data[:16]
    return struct.unpack(">II", data[16:24])


def bmp_size(data):
    assert data[:2] == b"BM", data[:16]
    width, height = struct.unpack("<ii", data[18:26])
    return width, abs(height)


def header_block(size):
    return {"X-Filler": "a" * size}


class Api(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = RunningServer().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.server.__exit__(None, None, None)

    def get(self, *args, **kwargs):
        return self.server.get(*args, **kwargs)

    def test_bad_requests_get_one_line_naming_the_problem(self):
        # (method, target, extra headers, status, words the line holds)
        cases = [
            ("GET", target("/heart.png"), {}, 400, "text is missing"),
            ("GET", target("/text.bmp", text=""), {}, 400, "text is empty"),
            ("GET", "/heart.png?text", {}, 400, "text is empty"),
            ("GET", target("/heart.png", text=LONG), {}, 400, "text is longer than 256"),
            ("GET", target("/heart.png", text="a\0b"), {}, 400, "NUL"),
            ("GET", target("/heart.png", text="a", colour="blurple"), {}, 400, "colour 'blurple' is not a colour"),
            ("GET", target("/heart.png", text="a", colour="ff000080"), {}, 400, "colour '#ff000080' has transparency"),
            ("GET", target("/text.png", text="a", background="#f008"), {}, 400, "background '#f008' has transparency"),
            ("GET", target("/text.png", text="a", colour="transparent"), {}, 400, "colour 'transparent' has transparency"),
            ("GET", target("/heart.png", text="a", size="15"), {}, 400, "size '15'"),
            ("GET", target("/heart.png", text="a", size="1025"), {}, 400, "size '1025'"),
            ("GET", target("/heart.png", text="a", size="64.5"), {}, 400, "size '64.5'"),
            ("GET", target("/heart.png", text="a", size="-40"), {}, 400, "size '-40'"),
            ("GET", target("/heart.png", text="a", size="1e3"), {}, 400, "size '1e3'"),
            ("GET", "/heart.png?text=%zz", {}, 400, "percent-encoding at '%zz'"),
            ("GET", "/heart.png?text=%E7%88", {}, 400, "text is not UTF-8"),
            ("GET", "/heart.png?text=a&colour=%FF", {}, 400, "colour is not UTF-8"),
            ("GET", "/text.png?text=a%", {}, 400, "percent-encoding"),
            ("GET", target("/heart.png", text="a", background="red"), {}, 400, "'background' is not a parameter"),
            ("GET", target("/heart.png", text="a", color="red"), {}, 400, "'color' is not a parameter"),
            ("GET", "/text.png?text=a&text=b", {}, 400, "text is given more than once"),
            ("GET", target("/heart.txt"), {}, 400, "text is missing"),
            ("GET", "/nowhere", {}, 404, "'/nowhere' is not a path"),
            ("GET", "/a%0Ab%0D", {}, 404, "'/a\\x0Ab\\x0D' is not a path"),
            ("GET", "/heart.png?text=a&colour=%0A", {}, 400, "colour '\\x0A' is not a colour"),
            ("GET", target("/heart.gif", text="a"), {}, 404, "is not a path"),
            ("GET", "/%FF", {}, 404, "not UTF-8"),
            ("POST", target("/heart.png", text="a"), {}, 405, "POST is not allowed"),
            ("DELETE", "/", {}, 405, "DELETE is not allowed"),
            ("PUT", "/healthz", {}, 405, "PUT is not allowed"),
        ]
        for method, path, headers, status, words in cases:
            with self.subTest(method=method, target=path[:60]):
                response = self.get(path, method=method, headers=headers)
                self.assertEqual(response.status, status, response.body)
                self.assertEqual(response.getheader("Content-Type"), "text/plain; charset=utf-8")
                self.assertEqual(response.getheader("X-Content-Type-Options"), "nosniff")
                line = response.body.decode("utf-8")
                self.assertTrue(line.endswith("\n") and "\n" not in line[:-1], line)
                self.assertIn(words, line)
                if status == 405:
                    self.assertEqual(response.getheader("Allow"), "GET, HEAD")
        self.assertEqual(self.get("/healthz").status, 200)

    def test_an_over_long_target_or_header_block_is_refused_by_the_library(self):
        cases = [
            (target("/heart.png", text="爱" * 6000), {}, 414),
            (target("/heart.png", text="a"), header_block(40000), 431),
        ]
        for path, headers, status in cases:
            with self.subTest(status=status):
                self.assertEqual(self.get(path, headers=headers).status, status)
        self.assertEqual(self.get("/healthz").status, 200)

    def test_images_carry_their_type_size_and_cache_headers(self):
        cases = [
            (target("/heart.png", text="爱", colour="9000ff", size="640"), "image/png", png_size, 640),
            (target("/heart.bmp", text="爱"), "image/bmp", bmp_size, 40),
            (target("/text.png", text="王", background="ff0000", colour="ffffff", size="100"), "image/png", png_size, 100),
            (target("/text.bmp", text="王", size="16"), "image/bmp", bmp_size, 16),
            (target("/text.png", text="王"), "image/png", png_size, 45),
            (target("/heart.png", text="心", size="1024"), "image/png", png_size, 1024),
        ]
        for path, kind, size_of, size in cases:
            with self.subTest(target=path):
                response = self.get(path)
                self.assertEqual(response.status, 200, response.body)
                self.assertEqual(response.getheader("Content-Type"), kind)
                self.assertEqual(int(response.getheader("Content-Length")), len(response.body))
                self.assertEqual(size_of(response.body), (size, size))
                self.assertEqual(response.getheader("Cache-Control"), "public, max-age=31536000, immutable")
                self.assertEqual(response.getheader("X-Content-Type-Options"), "nosniff")
                self.assertEqual(response.getheader("Access-Control-Allow-Origin"), "*")
                self.assertRegex(response.getheader("ETag"), r'^"[0-9a-f]{32}"$')
                self.assertIsNone(response.getheader("Set-Cookie"))
                head = self.get(path, method="HEAD")
                self.assertEqual(head.status, 200)
                self.assertEqual(head.body, b"")
                for name in ("Content-Type", "Content-Length", "ETag", "Cache-Control"):
                    self.assertEqual(head.getheader(name), response.getheader(name), name)

    def test_one_avatar_has_one_etag_however_its_colours_are_spelt(self):
        spellings = ["red", "f00", "#ff0000", "FF0000", "#F00", "%23ff0000"]
        tags = set()
        for colour in spellings:
            path = "/text.png?text=%E7%8E%8B&size=64&background=" + colour.replace("#", "%23")
            response = self.get(path)
            self.assertEqual(response.status, 200, (colour, response.body))
            tags.add((response.getheader("ETag"), response.body))
        self.assertEqual(len(tags), 1, tags)
        base = target("/text.png", text="王", size="64", background="red")
        others = [base.replace("png", "bmp"), base.replace("64", "65"), base.replace("red", "blue"),
                  target("/text.png", text="玉", size="64", background="red")]
        etags = {self.get(path).getheader("ETag") for path in others}
        self.assertEqual(len(etags), len(others))
        self.assertNotIn(next(iter(tags))[0], etags)

    def test_a_repeated_etag_gets_304_without_a_body(self):
        for path in [target("/heart.png", text="爱", size="200"), target("/text.bmp", text="王"),
                     target("/heart.txt", text="爱"), "/", "/editor.json", "/icon.png"]:
            with self.subTest(target=path):
                first = self.get(path)
                etag = first.getheader("ETag")
                self.assertIsNotNone(etag)
                for condition in [etag, f'"nothing", {etag}', "W/" + etag, "*"]:
                    again = self.get(path, headers={"If-None-Match": condition})
                    self.assertEqual(again.status, 304, condition)
                    self.assertEqual(again.body, b"")
                    self.assertEqual(again.getheader("ETag"), etag)
                    self.assertEqual(again.getheader("Cache-Control"), first.getheader("Cache-Control"))
                self.assertEqual(self.get(path, headers={"If-None-Match": '"other"'}).status, 200)

    def test_the_words_are_the_desktop_previews(self):
        heart = self.get(target("/heart.txt", text="爱", colour="9000ff"))
        self.assertEqual(heart.status, 200)
        self.assertEqual(heart.getheader("Content-Type"), "text/plain; charset=utf-8")
        self.assertEqual(heart.body.decode(), "红心上有五颗黄星，文字“爱”，文字颜色 紫罗兰色 #9000ff")
        text = self.get(target("/text.txt", text="王", background="ff0000", colour="ffffff")).body.decode()
        self.assertEqual(text, "文字“王”，文字颜色 白色 #ffffff，背景颜色 红色 #ff0000")
        near = self.get(target("/text.txt", text="王", background="fe0000")).body.decode()
        self.assertIn("背景颜色 接近红色 #fe0000", near)
        # A form's '+' is a space, its "%2B" a plus.
        plus = self.get("/heart.txt?text=a+b%2Bc").body.decode()
        self.assertIn("文字“a b+c”", plus)

    def test_the_editors_data_agrees_with_what_is_drawn(self):
        response = self.get("/editor.json")
        self.assertEqual(response.getheader("Content-Type"), "application/json; charset=utf-8")
        self.assertEqual(response.getheader("Cache-Control"), "no-cache")
        data = json.loads(response.body)
        self.assertTrue(data["forum"].startswith("https://"))
        self.assertEqual(len(data["colours"]), 20)
        self.assertEqual(data["colours"][0], {"name": "黑色", "value": "#000000"})
        self.assertEqual(data["colours"][4], {"name": "紫罗兰色", "value": "#9000ff"})
        self.assertEqual(data["heart"]["file"], "我的中国心")
        self.assertEqual(data["text"]["file"], "我的Q字")
        for kind in ("heart", "text"):
            editor = data[kind]
            defaults = self.get(target(f"/{kind}.bmp", text="木"))
            self.assertEqual(bmp_size(defaults.body), (editor["size"], editor["size"]))
            colours = {"colour": editor["colour"]}
            if kind == "text":
                colours["background"] = editor["background"]
            named = self.get(target(f"/{kind}.bmp", text="木", size=str(editor["size"]), **colours))
            self.assertEqual(named.body, defaults.body, kind)
            self.assertEqual(self.get(target(f"/{kind}.png", text="爱" * editor["maxLength"])).status, 200)
            self.assertEqual(self.get(target(f"/{kind}.png", text="爱" * (editor["maxLength"] + 1))).status, 400)

    def test_the_page_is_served_with_its_policy(self):
        icon_file = os.path.join(SOURCE, "resources/icon/hicolor/48x48/apps/qq-avatar-maker.png")
        with open(icon_file, "rb") as icon:
            icon_bytes = icon.read()
        for path, kind in [("/", "text/html; charset=utf-8"), ("/app.js", "text/javascript; charset=utf-8"),
                           ("/app.css", "text/css; charset=utf-8"), ("/icon.png", "image/png"),
                           ("/editor.json", "application/json; charset=utf-8")]:
            with self.subTest(path=path):
                response = self.get(path)
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Type"), kind)
                self.assertIn("default-src 'none'", response.getheader("Content-Security-Policy"))
                self.assertIn("frame-ancestors 'none'", response.getheader("Content-Security-Policy"))
                self.assertEqual(response.getheader("Referrer-Policy"), "no-referrer")
                self.assertEqual(response.getheader("X-Content-Type-Options"), "nosniff")
                self.assertIsNone(response.getheader("Set-Cookie"))
                if path == "/icon.png":
                    self.assertEqual(response.body, icon_bytes)
        for page in ("index.html", "app.js", "app.css"):
            with open(os.path.join(SOURCE, "server/page", page), "rb") as file:
                self.assertEqual(self.get("/" if page == "index.html" else "/" + page).body, file.read())

    def test_health(self):
        response = self.get("/healthz")
        self.assertEqual((response.status, response.body), (200, b"ok\n"))

    def test_keep_alive_serves_several_requests_on_one_connection(self):
        connection = self.server.connection()
        sockets = set()
        for path in ["/healthz", target("/heart.png", text="爱", size="300"), "/nowhere", "/editor.json"]:
            connection.request("GET", path)
            response = connection.getresponse()
            response.read()
            self.assertFalse(response.will_close)
            sockets.add(id(connection.sock))
        connection.close()
        self.assertEqual(len(sockets), 1)

    def test_a_client_reading_a_byte_at_a_time_gets_the_whole_response(self):
        path = target("/heart.png", text="爱", size="640")
        whole = self.get(path).body
        with socket.create_connection(("127.0.0.1", self.server.port), timeout=30) as client:
            client.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1024)
            client.sendall(f"GET {path} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n".encode())
            received = bytearray()
            while byte := client.recv(1):
                received += byte
        head, _, body = bytes(received).partition(b"\r\n\r\n")
        self.assertTrue(head.startswith(b"HTTP/1.1 200"), head)
        self.assertEqual(body, whole)


class CommandLine(unittest.TestCase):
    def test_a_bad_argument_is_named_with_status_2(self):
        cases = [
            (["--threads", "0"], "--threads '0'"),
            (["--max-size", "15"], "--max-size '15'"),
            (["--max-size", "4097"], "--max-size '4097'"),
            (["--queue", "many"], "--queue 'many'"),
            (["--idle-timeout", "0"], "--idle-timeout '0'"),
            (["--listen", "localhost:80"], "--listen 'localhost:80'"),
            (["--listen", "127.0.0.1:65536"], "--listen '127.0.0.1:65536'"),
            (["--listen", "127.0.0.1"], "--listen '127.0.0.1'"),
            (["--bogus"], "bogus"),
            (["extra"], "'extra'"),
        ]
        for arguments, named in cases:
            with self.subTest(arguments=arguments):
                run = subprocess.run([running_server.SERVER, *arguments], capture_output=True, timeout=30)
                self.assertEqual(run.returncode, 2)
                self.assertEqual(run.stdout, b"")
                lines = run.stderr.decode().splitlines()
                self.assertEqual(len(lines), 1, lines)
                self.assertIn(named, lines[0])

    def test_a_port_taken_is_told_with_status_1(self):
        with RunningServer() as server:
            run = subprocess.run([running_server.SERVER, "--listen", f"127.0.0.1:{server.port}"],
                                 capture_output=True, timeout=30)
            self.assertEqual(run.returncode, 1)
            self.assertIn(f"could not listen on 127.0.0.1:{server.port}", run.stderr.decode())
            self.assertEqual(server.get("/healthz").status, 200)


class AccessLog(unittest.TestCase):
    def test_one_common_log_format_line_per_request(self):
        paths = ["/healthz", target("/heart.png", text="爱"), "/nowhere", '/x"y']
        with RunningServer(quiet=False) as server:
            for path in paths:
                server.get(path)
            server.get("/healthz", method="HEAD")
            self.assertEqual(server.stop(), 0)
            lines = server.access_log().splitlines()
        pattern = re.compile(r'^127\.0\.0\.1 - - \[\d\d/[A-Z][a-z]{2}/\d{4}:\d\d:\d\d:\d\d \+0000\] '
                             r'"(GET|HEAD) (\S+) HTTP/1\.1" (\d{3}) (\d+|-)$')
        matches = [pattern.match(line) for line in lines]
        self.assertTrue(all(matches), lines)
        self.assertEqual([m.group(2) for m in matches], paths[:3] + ['/x\\x22y', "/healthz"])
        self.assertEqual([m.group(3) for m in matches], ["200", "200", "404", "404", "200"])
        self.assertEqual(matches[-1].group(4), "-")

    def test_quiet_writes_nothing_and_sigint_stops_it_too(self):
        with RunningServer() as server:
            server.get("/healthz")
            self.assertEqual(server.stop(sent=signal.SIGINT), 0)
            self.assertEqual(server.access_log(), "")


if __name__ == "__main__":
    running_server.SERVER = sys.argv.pop(1)
    SOURCE = sys.argv.pop(1)
    unittest.main(verbosity=2)
