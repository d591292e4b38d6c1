"""An independent reader and writer of the preset package layout.

read PACKAGE         prints the header and every file (stored name, bytes
                     in hex), after checking the checksum and the structure
write FOLDER PACKAGE packs the files below FOLDER with an all-presets header
                     (law 5)
"""
import os
import struct
import sys

HEADER = struct.Struct("<iiii32s1024s")
BLOCK = 1081
HEAD = struct.Struct(">iI")
GROUP = 0xFFFFFFFF


def read(path):
    data = open(path, "rb").read()
    size, version, kind, law, title, _ = HEADER.unpack_from(data, 0)
    assert HEADER.size == 1072 and data[1072:BLOCK] == bytes(9)
    (stored,) = struct.unpack_from("<I", data, BLOCK)
    body = data[BLOCK + 4:]
    assert stored == sum(body) % (1 << 32), "checksum"
    pos = 0

    def head():
        nonlocal pos
        tag, length = HEAD.unpack_from(body, pos)
        pos += 8
        return tag, length

    def element(expected_tag):
        nonlocal pos
        tag, length = head()
        assert tag == expected_tag and length not in (0, GROUP)
        value = body[pos:pos + length]
        pos += length
        return value

    assert head() == (0, GROUP)
    print("header", size, version, kind, law, title.rstrip(b"\0").decode())
    next_tag = 4096
    while True:
        tag, length = head()
        if length == 0:
            assert tag == 0
            break
        assert (tag, length) == (next_tag, GROUP)
        name = element(1)
        assert name.endswith(b"\0")
        content = element(2)
        assert head() == (next_tag, 0)
        print("file", name[:-1].decode(), content.hex())
        next_tag += 1
    assert pos == len(body), "trailing bytes"


def write(folder, path):
    files = []
    for root, _, names in os.walk(folder):
        for name in names:
            full = os.path.join(root, name)
            files.append(full)
    body = bytearray(HEAD.pack(0, GROUP))
    tag = 4096
    for full in sorted(files):
        content = open(full, "rb").read()
        if not content:
            continue
        stored = "\\" + os.path.relpath(full, folder).replace("/", "\\")
        name = stored.encode() + b"\0"
        body += HEAD.pack(tag, GROUP)
        body += HEAD.pack(1, len(name)) + name
        body += HEAD.pack(2, len(content)) + content
        body += HEAD.pack(tag, 0)
        tag += 1
    body += HEAD.pack(0, 0)
    header = HEADER.pack(BLOCK, 1, 0, 5, b"$All$", b"") + bytes(9)
    with open(path, "wb") as out:
        out.write(header + struct.pack("<I", sum(body) % (1 << 32)) + body)


if __name__ == "__main__":
    if sys.argv[1] == "read":
        read(sys.argv[2])
    else:
        write(sys.argv[2], sys.argv[3])
