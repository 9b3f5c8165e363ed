#!/usr/bin/python3
"""At the editors' own sizes the server's BMP is the editor's save byte for
byte, and its PNG at any size is qq-avatar-render's.
Usage: identity_test.py <qq-avatar-server> <qq-avatar-render> <avatar saver>"""

import os
import subprocess
import sys
import tempfile
import unittest

import running_server
from running_server import RunningServer, target

RENDER = ""
SAVER = ""

# kind, text, colour, background (None: the editor's), size (None: the editor's)
CASES = [
    ("heart", "爱", "9000ff", None, None),
    ("heart", "木", None, None, None),
    ("heart", "中国", "red", None, None),
    ("text", "王", "ffffff", "ff0000", None),
    ("text", "Q字", "#0000ff", "yellow", None),
    ("text", "禾", None, None, None),
    ("heart", "爱", "9000ff", None, 640),
    ("text", "王", "fff", "f00", 100),
]


def with_hash(colour):
    """The renderer takes hex digits after a '#' only; the server either way."""
    digits = all(c in "0123456789abcdefABCDEF" for c in colour) and len(colour) in (3, 6)
    return "#" + colour if digits else colour


class Identity(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = RunningServer().__enter__()
        cls.folder = tempfile.TemporaryDirectory()

    @classmethod
    def tearDownClass(cls):
        cls.server.__exit__(None, None, None)
        cls.folder.cleanup()

    def rendered(self, kind, text, colour, background, size, extension):
        output = os.path.join(self.folder.name, "avatar." + extension)
        command = [RENDER, kind, "--text", text, "-o", output]
        if colour:
            command += ["--colour", with_hash(colour)]
        if background:
            command += ["--background", with_hash(background)]
        if size:
            command += ["--size", str(size)]
        environment = dict(os.environ, XDG_RUNTIME_DIR=self.folder.name)
        subprocess.run(command, check=True, env=environment)
        with open(output, "rb") as file:
            return file.read()

    def served(self, kind, text, colour, background, size, extension):
        parameters = {"text": text}
        if colour:
            parameters["colour"] = colour
        if background:
            parameters["background"] = background
        if size:
            parameters["size"] = str(size)
        response = self.server.get(target(f"/{kind}.{extension}", **parameters))
        self.assertEqual(response.status, 200, response.body)
        return response.body

    def test_files_are_the_renderers(self):
        for case in CASES:
            for extension in ("bmp", "png"):
                with self.subTest(case=case, format=extension):
                    self.assertEqual(self.served(*case, extension), self.rendered(*case, extension))

    def test_the_text_editors_own_save_is_served_byte_for_byte(self):
        saved = os.path.join(self.folder.name, "saved.bmp")
        environment = dict(os.environ, XDG_RUNTIME_DIR=self.folder.name)
        subprocess.run([SAVER, "once", saved], check=True, env=environment)
        with open(saved, "rb") as file:
            self.assertEqual(self.served("text", "禾", None, None, None, "bmp"), file.read())


if __name__ == "__main__":
    running_server.SERVER = sys.argv.pop(1)
    RENDER = sys.argv.pop(1)
    SAVER = sys.argv.pop(1)
    unittest.main(verbosity=2)
