# delay_imports.py EXE: the DLLs a Windows program loads on first use, by
# their delay-import descriptors, on one line.
import re, struct, sys
# Delay-import descriptors made by dlltool are not listed in the data
# directory, so they are found by their shape: attributes 1 (addresses are
# RVAs), then the RVAs of the DLL's name, its handle, its address table and
# its name table, all inside the image.
data = open(sys.argv[1], "rb").read()
header = struct.unpack_from("<I", data, 0x3C)[0]
sections_count = struct.unpack_from("<H", data, header + 6)[0]
optional_size = struct.unpack_from("<H", data, header + 20)[0]
sections = []
for index in range(sections_count):
    at = header + 24 + optional_size + 40 * index
    size, rva, raw_size, raw = struct.unpack_from("<IIII", data, at + 8)
    sections.append((rva, max(size, raw_size), raw, raw_size))
def offset(rva):
    for start, size, raw, raw_size in sections:
        if start <= rva < start + size:
            return raw + rva - start if rva - start < raw_size else None
    return None
def mapped(rva):
    return any(start <= rva < start + size for start, size, _, _ in sections)
names = set()
for start, size, raw, raw_size in sections:
    for at in range(raw, raw + raw_size - 32, 4):
        attributes, name, handle, table, names_table = struct.unpack_from("<5I", data, at)
        if attributes != 1 or not all(map(mapped, (name, handle, table, names_table))):
            continue
        text = offset(name)
        if text is None:
            continue
        match = re.match(rb"([A-Za-z0-9_.-]+\.dll)\0", data[text:text + 64], re.IGNORECASE)
        if match:
            names.add(match.group(1).decode())
print(" ".join(sorted(names, key=str.lower)))
