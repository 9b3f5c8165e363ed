#!/usr/bin/env python3
"""Reads what Windows reads in the files of the Windows download.

windows_files.py version EXE     prints "FIXED PRODUCT FILE": the version numbers of the
                                 version resource and its ProductVersion and FileVersion texts
windows_files.py manifest EXE    prints the manifest resource
windows_files.py shortcut LNK    prints the shell link's target, working folder and icon
                                 ("path,index"), one a line
"""
import re
import struct
import subprocess
import sys

FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD

# Shell link flags and the order of the texts that follow the link's location.
HAS_ID_LIST, HAS_LINK_INFO, IS_UNICODE = 0x1, 0x2, 0x80
TEXTS = ((0x4, "name"), (0x8, "relative path"), (0x10, "working folder"), (0x20, "arguments"), (0x40, "icon"))


def resource(exe, kind):
    data = subprocess.run(["wrestool", "-x", "--raw", f"--type={kind}", exe], capture_output=True, check=True).stdout
    if not data:
        sys.exit(f"{exe}: no resource of type {kind}")
    return data


def version(exe):
    data = resource(exe, 16)
    at = data.find(struct.pack("<I", FIXED_FILE_INFO_SIGNATURE))
    if at < 0:
        sys.exit(f"{exe}: no fixed version information")
    product_high, product_low = struct.unpack_from("<II", data, at + 16)
    fixed = f"{product_high >> 16}.{product_high & 0xFFFF}.{product_low >> 16}.{product_low & 0xFFFF}"
    text = data.decode("utf-16-le", errors="replace")

    def value(key):
        match = re.search(key + "\0+([^\0]*)\0", text)
        return match.group(1) if match else "-"

    print(fixed, value("ProductVersion"), value("FileVersion"))


def manifest(exe):
    sys.stdout.write(resource(exe, 24).decode("utf-8"))


def zero_terminated(data, at, unicode):
    if unicode:
        end = at
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[at:end].decode("utf-16-le")
    return data[at:data.index(b"\0", at)].decode("latin-1")


def link_target(data, at):
    header_size, flags, _, local_base, _, suffix = struct.unpack_from("<6I", data, at + 4)
    if not flags & 1:
        sys.exit("the shortcut's target is not on a local volume")
    if header_size >= 0x24:
        local_base_unicode, suffix_unicode = struct.unpack_from("<2I", data, at + 28)
        return zero_terminated(data, at + local_base_unicode, True) + zero_terminated(data, at + suffix_unicode, True)
    return zero_terminated(data, at + local_base, False) + zero_terminated(data, at + suffix, False)


def shortcut(path):
    data = open(path, "rb").read()
    if struct.unpack_from("<I", data, 0)[0] != 0x4C:
        sys.exit(f"{path}: not a shell link")
    flags, = struct.unpack_from("<I", data, 0x14)
    icon_index, = struct.unpack_from("<i", data, 0x38)
    at = 0x4C
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    if not flags & HAS_LINK_INFO:
        sys.exit(f"{path}: the shortcut names its target only as an item list")
    target = link_target(data, at)
    at += struct.unpack_from("<I", data, at)[0]
    texts = {}
    width = 2 if flags & IS_UNICODE else 1
    for flag, name in TEXTS:
        if flags & flag:
            count, = struct.unpack_from("<H", data, at)
            raw = data[at + 2:at + 2 + count * width]
            # Some writers count the terminating zero too.
            texts[name] = raw.decode("utf-16-le" if width == 2 else "latin-1").rstrip("\0")
            at += 2 + count * width
    print(target)
    print(texts.get("working folder", "-"))
    print(f"{texts.get('icon', '-')},{icon_index}")


if __name__ == "__main__":
    commands = {"version": version, "manifest": manifest, "shortcut": shortcut}
    if len(sys.argv) != 3 or sys.argv[1] not in commands:
        sys.exit(__doc__)
    commands[sys.argv[1]](sys.argv[2])
