"""A qq-avatar-server of a test's own, on a free port, and plain HTTP calls to it."""

import http.client
import os
import re
import signal
import subprocess
import tempfile
import threading
import urllib.parse

SERVER = os.environ.get("QQAM_SERVER", "")


class RunningServer:
    """Starts the server on port 0 and reads the port it prints; stops it on exit."""

    def __init__(self, *options, quiet=True):
        self.options = list(options) + (["--quiet"] if quiet else [])
        self.log = tempfile.TemporaryFile()
        self.process = None
        self.port = 0

    def __enter__(self):
        self.runtime = tempfile.TemporaryDirectory()
        environment = dict(os.environ, XDG_RUNTIME_DIR=self.runtime.name)
        environment.pop("DISPLAY", None)
        self.process = subprocess.Popen([SERVER, "--listen", "127.0.0.1:0", *self.options],
                                        stdout=subprocess.PIPE, stderr=self.log, env=environment)
        line = self.process.stdout.readline().decode()
        match = re.fullmatch(r"http://127\.0\.0\.1:(\d+)/\n", line)
        if not match:
            self.process.kill()
            raise RuntimeError(f"the server printed {line!r}, not its address")
        self.port = int(match.group(1))
        return self

    def __exit__(self, *exception):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.process.stdout.close()
        self.log.close()
        self.runtime.cleanup()

    def stop(self, timeout=30, sent=signal.SIGTERM):
        """The signal, then the exit status."""
        self.process.send_signal(sent)
        return self.process.wait(timeout)

    def access_log(self):
        self.log.seek(0)
        return self.log.read().decode("utf-8", "replace")

    def connection(self, timeout=30):
        return http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)

    def get(self, target, method="GET", headers=None):
        """The response, its body read, on a connection of its own."""
        connection = self.connection()
        try:
            connection.request(method, target, headers=headers or {})
            response = connection.getresponse()
            response.body = response.read()
            return response
        finally:
            connection.close()


def target(path, **parameters):
    return path + ("?" + urllib.parse.urlencode(parameters) if parameters else "")


def run_in_threads(count, work):
    """Runs work(index) on `count` threads at once; the results in order."""
    results = [None] * count
    errors = []

    def run(index):
        try:
            results[index] = work(index)
        except Exception as error:  # reported below, with the others
            errors.append(error)

    threads = [threading.Thread(target=run, args=(index,)) for index in range(count)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    if errors:
        raise errors[0]
    return results
