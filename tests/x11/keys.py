#!/usr/bin/env python3
"""Binds each character outside ASCII in the arguments to a key of its own.

xdotool otherwise rebinds one spare key for each such character as it types,
and a client that has not yet seen the new binding gets the old character or
none. Bound before the program starts, the keys are in its keyboard map.
"""
import subprocess
import sys


def free_keycodes():
    table = subprocess.run(["xmodmap", "-pke"], capture_output=True, text=True, check=True).stdout
    # "keycode  93 =" has no symbols; keycode 8 is left out, as some clients ignore it.
    return [int(line.split()[1]) for line in table.splitlines() if len(line.split()) == 3 and line.split()[1] != "8"]


def main():
    characters = sorted({c for text in sys.argv[1:] for c in text if ord(c) > 0x7F})
    keycodes = free_keycodes()
    if len(characters) > len(keycodes):
        sys.exit(f"{len(characters)} characters but only {len(keycodes)} free keys")
    expressions = []
    for keycode, character in zip(keycodes, characters):
        expressions += ["-e", f"keycode {keycode} = U{ord(character):04X}"]
    if expressions:
        subprocess.run(["xmodmap", *expressions], check=True)


main()
