#!/usr/bin/python3
"""Debian's nginx in front of qq-avatar-server as a cache: the second request
for an avatar is served from nginx's cache and never reaches the server.
Usage: nginx_cache_test.py <qq-avatar-server>"""

import http.client
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

import running_server
from running_server import RunningServer, target

NGINX = shutil.which("nginx") or "/usr/sbin/nginx"

# Everything nginx writes lies in the test's own folder, so that it runs as
# any user and beside any other nginx.
CONFIG = """
daemon off;
master_process off;
worker_processes 1;
pid {folder}/nginx.pid;
error_log {folder}/error.log warn;
events {{ worker_connections 64; }}
http {{
    access_log off;
    client_body_temp_path {folder}/body;
    proxy_temp_path {folder}/proxy;
    fastcgi_temp_path {folder}/fastcgi;
    uwsgi_temp_path {folder}/uwsgi;
    scgi_temp_path {folder}/scgi;
    proxy_cache_path {folder}/cache levels=1:2 keys_zone=avatars:1m max_size=64m inactive=1d use_temp_path=off;
    server {{
        listen 127.0.0.1:{port};
        location / {{
            proxy_pass http://127.0.0.1:{upstream};
            proxy_http_version 1.1;
            proxy_set_header Connection "";
            proxy_cache avatars;
            proxy_cache_lock on;
            add_header X-Cache-Status $upstream_cache_status always;
        }}
    }}
}}
"""


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class NginxCache(unittest.TestCase):
    def start_nginx(self, folder, upstream):
        """nginx on a free port; another process may take the port between the
        probe and nginx's bind, so a few ports are tried."""
        for _ in range(5):
            port = free_port()
            with open(os.path.join(folder, "nginx.conf"), "w") as config:
                config.write(CONFIG.format(folder=folder, port=port, upstream=upstream))
            nginx = subprocess.Popen([NGINX, "-p", folder, "-e", os.path.join(folder, "error.log"),
                                      "-c", os.path.join(folder, "nginx.conf")], stderr=subprocess.DEVNULL)
            for _ in range(100):
                if nginx.poll() is not None:
                    break
                try:
                    socket.create_connection(("127.0.0.1", port), timeout=1).close()
                    return nginx, port
                except OSError:
                    time.sleep(0.05)
            nginx.kill()
            nginx.wait()
        raise RuntimeError("nginx did not start: " + open(os.path.join(folder, "error.log")).read())

    def test_the_second_request_is_a_cache_hit_the_server_never_sees(self):
        path = target("/heart.png", text="爱", colour="9000ff", size="640")
        with tempfile.TemporaryDirectory() as folder, RunningServer(quiet=False) as server:
            nginx, port = self.start_nginx(folder, server.port)
            try:
                answers = []
                for _ in range(2):
                    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
                    connection.request("GET", path)
                    response = connection.getresponse()
                    answers.append((response.status, response.getheader("X-Cache-Status"), response.read(),
                                    response.getheader("ETag")))
                    connection.close()
            finally:
                nginx.terminate()
                nginx.wait()
            self.assertEqual(server.stop(), 0)
            log = server.access_log()
        (first_status, first_cache, first_body, first_tag), (status, cache, body, tag) = answers
        self.assertEqual((first_status, first_cache), (200, "MISS"))
        self.assertEqual((status, cache), (200, "HIT"))
        self.assertEqual((body, tag), (first_body, first_tag))
        self.assertEqual(first_body[:8], b"\x89PNG\r\n\x1a\n")
        requests = [line for line in log.splitlines() if "/heart.png" in line]
        self.assertEqual(len(requests), 1, log)


if __name__ == "__main__":
    running_server.SERVER = sys.argv.pop(1)
    unittest.main(verbosity=2)
