#!/usr/bin/python3
"""Indexed dictionary images for the dictionary image's tests.

    make_images.py OUT_DIR

An image is a little-endian 16-bit count N, N index records of 12 bytes (an
8-byte zero-padded key, then the 32-bit offset of the key's first line in
the content), then the content: lines "key word word ...\\n".

Writes <name>.img files and images.txt, one search case a line, separated by
tabs: the image, the keys (joined by commas), how many words the list holds
before the search, whether the image loads (1 or 0), then the words the
search must add, in order. The words are those of the lines each case marks
as matching, taken in line order, each once.
"""

import os
import struct
import sys


def image(index, lines, count=None, tail=b""):
    """The bytes of an image; index entries are (key, line number) or
    (key, None, raw offset)."""
    content = b""
    starts = []
    for line in lines:
        starts.append(len(content))
        content += line.encode("utf-8")
    records = b""
    for entry in index:
        offset = starts[entry[1]] if entry[1] is not None else entry[2]
        records += struct.pack("<8sI", entry[0].encode("ascii"), offset)
    n = len(index) if count is None else count
    return struct.pack("<H", n) + records + content + tail


PINYIN_LINES = [
    "guo 国 果\n",
    "ni 你 尼\n",
    "ni'hao 你好 拟好\n",
    "zhong 中 钟\n",
    "zhong'guo 中国 中國\n",
    "zhong'guo'ren 中国人\n",
    "zhu 猪\n",
    "zuo 做\n",
    # Out of order on purpose: a scan that did not stop at zuo would find it.
    "zhong'guo 错\n",
]
PINYIN_INDEX = [("guo", 0), ("ni", 1), ("zh", 3), ("zhu", 6)]

MANY_A = ["w%d" % n for n in range(60)]
MANY_B = ["w%d" % n for n in range(60, 120)]


def cases():
    """(case image name, image bytes, [(keys, prefill, loads, words)])."""
    yield ("pinyin", image(PINYIN_INDEX, PINYIN_LINES), [
        (["zh", "g"], 0, 1, ["中国", "中國"]),
        (["zhong", "guo"], 0, 1, ["中国", "中國"]),
        (["zhong"], 0, 1, ["中", "钟"]),
        (["ni", "hao"], 0, 1, ["你好", "拟好"]),
        (["n"], 0, 1, ["你", "尼"]),
        (["guo"], 0, 1, ["国", "果"]),
        # Keys outside the index find nothing.
        (["a"], 0, 1, []),
        (["zz"], 0, 1, []),
        ([], 0, 1, []),
    ])
    # A count of 0: the image loads and every search finds nothing.
    yield ("count0", image([], ["zhong 中\n"]), [(["zhong"], 0, 1, [])])
    # The scan stops once the list holds 101 words, after the whole line.
    yield ("stop101", image([("a", 0)], ["a " + " ".join(MANY_A) + "\n", "a " + " ".join(MANY_B) + "\n",
                                          "a late\n"]), [
        (["a"], 0, 1, MANY_A + MANY_B),
        (["a"], 101, 1, []),
        (["a"], 50, 1, MANY_A),
    ])
    # Damaged images: nothing is read past the end.
    yield ("shortindex", image([("a", 0)], ["a x\n"], count=40), [(["a"], 0, 0, [])])
    yield ("offsetpast", image([("a", None, 0x7FFFFFF0)], ["a x\n"]), [(["a"], 0, 1, [])])
    yield ("nofeed", image([("a", 0)], ["a one two\n", "a three"]), [(["a"], 0, 1, ["one", "two"])])
    yield ("crlf", image([("a", 0)], ["a one two\r\n", "a  two  three\n"]), [(["a"], 0, 1, ["one", "two", "three"])])
    yield ("longkey", image([("a", 0)], ["a" * 80 + " x\n", "a y\n"]), [(["a"], 0, 1, ["y"])])
    yield ("countonly", struct.pack("<H", 0), [(["a"], 0, 1, [])])
    yield ("onebyte", b"\x01", [(["a"], 0, 0, [])])


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: make_images.py OUT_DIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    lines = []
    for name, data, searches in cases():
        with open(os.path.join(out, name + ".img"), "wb") as f:
            f.write(data)
        for keys, prefill, loads, words in searches:
            lines.append("\t".join([name, ",".join(keys), str(prefill), str(loads)] + words))
    with open(os.path.join(out, "images.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
