#!/usr/bin/python3
"""A saved result of the contrast program as an earlier build saved a traced
local region that encloses no pixel, and what a result saved lists:

  zero_pixel_result.py stroke FOLDER INDEX
  zero_pixel_result.py values FOLDER

FOLDER holds the result's VaveAnalyzeResult.vave (the data tree) and
VaveAnalyzeResult.bin (its raw data). "stroke" turns the saved local region
of index INDEX, a trace, into the straight stroke an earlier build took and
saved: its outline's points all put on the row of its first point (as many
points, their columns as traced), its box that of their middles, its curves
and every value 0. Each byte is changed in place, so the pair stays one
save. It prints the row. "values" prints, for each local region, its index,
its curve's length and its values as "type value" pairs, in the order
saved.

The tree file is read from its own layout: "UDTREE\\r\\n", a uint32 version,
then the root node: its name, a uint32 child count and the children, each a
kind byte, a name and its value. A name or a text is a uint32 length and its
bytes; numbers are little-endian.
"""
import struct
import sys

# The kinds of the tree file's children and the byte sizes of the fixed ones.
SUBTREE, INT32, BOOL, FLOAT, INT64, TEXT, LARGE = 0, 1, 2, 3, 4, 5, 6
UINT32, INT16, INT8, DOUBLE, INT32S, UINT32S = 7, 8, 9, 10, 11, 12
FIXED = {INT32: 4, BOOL: 1, FLOAT: 4, INT64: 8, LARGE: 16, UINT32: 4, INT16: 2, INT8: 1, DOUBLE: 8}


class Node:
    """A sub-tree: its children by name, each (kind, place of its value in
    the file, the value read, or a Node)."""

    def __init__(self):
        self.children = {}

    def value(self, name):
        return self.children[name][2]

    def place(self, name):
        return self.children[name][1]


def read_text(data, at):
    (n,) = struct.unpack_from("<I", data, at)
    return data[at + 4:at + 4 + n].decode("utf-8"), at + 4 + n


def read_node(data, at):
    node = Node()
    (count,) = struct.unpack_from("<I", data, at)
    at += 4
    for _ in range(count):
        kind = data[at]
        name, at = read_text(data, at + 1)
        place = at
        if kind == SUBTREE:
            value, at = read_node(data, at)
        elif kind == TEXT:
            value, at = read_text(data, at)
        elif kind in (INT32S, UINT32S):
            (n,) = struct.unpack_from("<I", data, at)
            value = struct.unpack_from("<%d%s" % (n, "i" if kind == INT32S else "I"), data, at + 4)
            at += 4 + 4 * n
        elif kind in FIXED:
            form = {INT32: "<i", BOOL: "<?", FLOAT: "<f", INT64: "<q", LARGE: "<QQ", UINT32: "<I",
                    INT16: "<h", INT8: "<b", DOUBLE: "<d"}[kind]
            value = struct.unpack_from(form, data, at)
            value = value if kind == LARGE else value[0]
            at += FIXED[kind]
        else:
            sys.exit("unknown kind %d of %s" % (kind, name))
        node.children[name] = (kind, place, value)
    return node, at


def read_tree(path):
    with open(path, "rb") as f:
        data = bytearray(f.read())
    if data[:8] != b"UDTREE\r\n":
        sys.exit("no tree file: " + path)
    _, at = read_text(data, 12)
    root, _ = read_node(data, at)
    return data, root


def local_regions(root):
    locals_ = root.value("LocalROIStudy")
    for i in range(locals_.value("LocalROICount")):
        yield locals_.value("LocalROI%d" % i)


def stroke(folder, index):
    tree_path, raw_path = folder + "/VaveAnalyzeResult.vave", folder + "/VaveAnalyzeResult.bin"
    data, root = read_tree(tree_path)
    region = next(r for r in local_regions(root) if r.value("LocalRoiIndex") == index)
    with open(raw_path, "r+b") as raw:
        offset, length = region.value("TraceROIPointArray")
        raw.seek(offset)
        xy = list(struct.unpack("<%dh" % (length // 2), raw.read(length)))
        row = xy[1]
        xs = xy[0::2]
        for i in range(1, len(xy), 2):
            xy[i] = row
        raw.seek(offset)
        raw.write(struct.pack("<%dh" % len(xy), *xy))
        for curve in ("ArrayForTIC", "ArrayForTICFitted"):
            offset, length = region.value(curve)
            raw.seek(offset)
            raw.write(bytes(length))
    box = {"BoundingRectX": min(xs) + 0.5, "BoundingRectY": row + 0.5,
           "BoundingRectWidth": float(max(xs) - min(xs)), "BoundingRectHeight": 0.0}
    for name, v in box.items():
        struct.pack_into("<f", data, region.place(name), v)
    params = region.value("ParamValuesInfo")
    for i in range(params.value("ParamValuesMapSize")):
        entry = params.value("ParamValuesMap%d" % i)
        struct.pack_into("<f", data, entry.place("Value"), 0.0)
    with open(tree_path, "r+b") as f:
        f.write(data)
    print(row)


def values(folder):
    _, root = read_tree(folder + "/VaveAnalyzeResult.vave")
    for region in local_regions(root):
        params = region.value("ParamValuesInfo")
        pairs = []
        for i in range(params.value("ParamValuesMapSize")):
            entry = params.value("ParamValuesMap%d" % i)
            pairs += [entry.value("Type"), repr(entry.value("Value"))]
        print(region.value("LocalRoiIndex"), region.value("ArraySize"), len(pairs) // 2, *pairs)


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "stroke":
        stroke(sys.argv[2], int(sys.argv[3]))
    elif len(sys.argv) == 3 and sys.argv[1] == "values":
        values(sys.argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
