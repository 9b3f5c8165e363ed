#!/usr/bin/python3
"""qq-avatar-server under load: it refuses work past its bound with 503,
closes idle and slow connections, keeps serving beside a thousand idle
ones, and on SIGTERM answers every request it has accepted before it exits 0.
Usage: load_test.py <qq-avatar-server>"""

import resource
import socket
import sys
import threading
import time
import unittest

import running_server
from running_server import RunningServer, run_in_threads, target


def raw_request(port, path):
    """Connects and sends the request; the socket, to be read later."""
    client = socket.create_connection(("127.0.0.1", port), timeout=60)
    client.sendall(f"GET {path} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n".encode())
    return client


def read_response(client):
    received = bytearray()
    while chunk := client.recv(65536):
        received += chunk
    client.close()
    head, _, body = bytes(received).partition(b"\r\n\r\n")
    return head, body


def content_length(head):
    for line in head.split(b"\r\n"):
        name, _, value = line.partition(b":")
        if name.lower() == b"content-length":
            return int(value)
    return None


class Load(unittest.TestCase):
    def test_past_its_bound_the_work_is_refused_with_503_and_retry_after(self):
        with RunningServer("--threads", "1", "--queue", "2") as server:
            def fetch(index):
                response = server.get(target("/heart.png", text=f"爱{index}", size="1024"))
                return response.status, response.getheader("Retry-After"), response.body

            results = run_in_threads(48, fetch)
            statuses = [status for status, _, _ in results]
            self.assertEqual(set(statuses) - {200, 503}, set(), statuses)
            self.assertIn(503, statuses)
            self.assertIn(200, statuses)
            for status, retry, body in results:
                if status == 503:
                    self.assertEqual(retry, "1")
                    self.assertIn(b"try again", body)
            # Refused work leaves nothing behind: it serves as before.
            self.assertEqual(server.get(target("/heart.png", text="爱", size="1024")).status, 200)
            self.assertEqual(server.get("/healthz").status, 200)

    def test_sigterm_answers_every_accepted_request_then_exits_0(self):
        count = 32
        with RunningServer("--threads", "1") as server:
            clients = [raw_request(server.port, target("/text.png", text=f"王{index}", size="640"))
                       for index in range(count)]
            arrived_after_stop = []
            stopped = threading.Event()

            def read(index):
                head, body = read_response(clients[index])
                arrived_after_stop.append(stopped.is_set())
                if index == 0:
                    # The first answer is out: every connection has long been accepted.
                    stopped.set()
                    server.process.send_signal(15)
                return head, body

            # The first client is read before the others start, so that the signal follows it.
            first = read(0)
            results = [first] + run_in_threads(count - 1, lambda index: read(index + 1))
            self.assertEqual(server.process.wait(30), 0)
            for head, body in results:
                self.assertTrue(head.startswith(b"HTTP/1.1 200"), head[:80])
                self.assertEqual(content_length(head), len(body))
                self.assertEqual(body[:8], b"\x89PNG\r\n\x1a\n")
            self.assertTrue(any(arrived_after_stop), "every answer came before the signal: nothing was in flight")
            with self.assertRaises(ConnectionRefusedError):
                socket.create_connection(("127.0.0.1", server.port), timeout=5)

    def test_idle_and_slow_connections_time_out_and_a_thousand_leave_others_served(self):
        soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
        resource.setrlimit(resource.RLIMIT_NOFILE, (max(soft, min(hard, 4096)), hard))
        with RunningServer("--idle-timeout", "2") as server:
            idle = [socket.create_connection(("127.0.0.1", server.port), timeout=30) for _ in range(1000)]
            slow = socket.create_connection(("127.0.0.1", server.port), timeout=30)
            slow.sendall(b"GET /heal")
            try:
                opened = time.monotonic()
                response = server.get(target("/heart.png", text="爱", size="200"))
                self.assertEqual(response.status, 200)
                self.assertEqual(server.get("/healthz").status, 200)
                # Closed by the server: the read ends rather than waiting out its own timeout.
                for connection in [slow, idle[0], idle[-1]]:
                    self.assertEqual(connection.recv(1), b"")
                self.assertLess(time.monotonic() - opened, 25)
                self.assertEqual(server.get("/healthz").status, 200)
            finally:
                for connection in idle + [slow]:
                    connection.close()


if __name__ == "__main__":
    running_server.SERVER = sys.argv.pop(1)
    unittest.main(verbosity=2)
