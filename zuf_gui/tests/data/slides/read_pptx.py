#!/usr/bin/python3
"""Reads a presentation with Python's zipfile and XML parser, following
its relationships from the presentation part to the slides and their
pictures. Prints "slides <n>", then one line per picture:

    <slide number> <description> <x> <y> <cx> <cy> <same>

(offsets and sizes in EMU; same is 1 when the embedded bytes equal those
of the file of that name in the picture folder).

Usage: read_pptx.py <file.pptx> <picture folder>
"""

import os
import posixpath
import sys
import xml.etree.ElementTree as ET
import zipfile

NS = {
    "a": "http://schemas.openxmlformats.org/drawingml/2006/main",
    "p": "http://schemas.openxmlformats.org/presentationml/2006/main",
    "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "rel": "http://schemas.openxmlformats.org/package/2006/relationships",
}
R_ID = "{%s}id" % NS["r"]
R_EMBED = "{%s}embed" % NS["r"]


def rels_of(archive, part):
    folder, name = posixpath.split(part)
    rels = ET.fromstring(archive.read(posixpath.join(folder, "_rels", name + ".rels")))
    return {r.get("Id"): posixpath.normpath(posixpath.join(folder, r.get("Target")))
            for r in rels.findall("rel:Relationship", NS)}


def main():
    path, pictures = sys.argv[1], sys.argv[2]
    with zipfile.ZipFile(path) as archive:
        assert archive.testzip() is None
        types = ET.fromstring(archive.read("[Content_Types].xml"))
        root = ET.fromstring(archive.read("_rels/.rels"))
        main_part = [r.get("Target") for r in root.findall("rel:Relationship", NS)
                     if r.get("Type").endswith("/officeDocument")][0]
        presentation = ET.fromstring(archive.read(main_part))
        rels = rels_of(archive, main_part)
        slide_parts = [rels[s.get(R_ID)] for s in presentation.findall("p:sldIdLst/p:sldId", NS)]
        overrides = {o.get("PartName") for o in types}
        print("slides", len(slide_parts))
        for number, part in enumerate(slide_parts, 1):
            assert "/" + part in overrides, part
            slide = ET.fromstring(archive.read(part))
            slide_rels = rels_of(archive, part)
            for pic in slide.iter("{%s}pic" % NS["p"]):
                descr = pic.find("p:nvPicPr/p:cNvPr", NS).get("descr")
                off = pic.find("p:spPr/a:xfrm/a:off", NS)
                ext = pic.find("p:spPr/a:xfrm/a:ext", NS)
                embedded = archive.read(slide_rels[pic.find("p:blipFill/a:blip", NS).get(R_EMBED)])
                with open(os.path.join(pictures, descr), "rb") as f:
                    same = int(f.read() == embedded)
                print(number, descr, off.get("x"), off.get("y"), ext.get("cx"), ext.get("cy"), same)


if __name__ == "__main__":
    main()
