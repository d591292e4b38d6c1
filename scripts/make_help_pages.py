#!/usr/bin/env python3
"""Makes the launcher's help pages and the texts of its about pages into a
folder (the build makes them into UserData/Help beside the programs, where
the settings template's "HelpHomePage", "OpenSourceLicense" and
"OpenSourceInformation" name them):

- index.html: what each program does and where its data lives, from the
  README's sections on the programs, the settings and data, and sending
  files; the documents it links to become pages of their own beside it
  (<name>.html), with their links to one another kept.
- OpenSourceLicense.txt: the libraries the suite's programs use, each with
  the licences its Debian package names in /usr/share/doc/<package>/
  copyright.
- OpenSourceInformation.txt: the same libraries with the package and its
  version, and what the suite uses each for.

Usage: /usr/bin/python3 scripts/make_help_pages.py SOURCE_ROOT OUTPUT_FOLDER
Files are written beside their targets and renamed into place.
"""

import html
import os
import re
import subprocess
import sys

# The libraries the programs link (and the fonts they show), by the Debian
# package that holds each one's run-time files.
LIBRARIES = [
    ("Qt 5", "libqt5core5a", "windows, widgets and the local messages between the programs"),
    ("DCMTK", "libdcmtk17", "reading, writing and receiving DICOM files"),
    ("SQLite", "libsqlite3-0", "the patient archive's database"),
    ("Xerces-C++", "libxerces-c3.2", "XML settings and layouts"),
    ("FreeType", "libfreetype6", "the framework's text"),
    ("cairo", "libcairo2", "the framework's vector drawing and printed pages"),
    ("spdlog", "libspdlog1.10", "the logs"),
    ("fmt", "libfmt9", "the logs' formatting"),
    ("libjpeg-turbo", "libturbojpeg0", "JPEG frames and thumbnails"),
    ("OpenJPEG", "libopenjp2-7", "JPEG 2000 pictures"),
    ("zlib", "zlib1g", "compressed DICOM data sets and archives"),
    ("libpng", "libpng16-16", "PNG pictures"),
    ("LibTIFF", "libtiff6", "TIFF pictures"),
    ("giflib", "libgif7", "GIF pictures"),
    ("ICU", "libicu72", "time zones and character sets"),
    ("OpenSSL", "libssl3", "secured connections and ciphered files"),
    ("Lua", "liblua5.3-0", "the measurement package's formulas"),
    ("libzip", "libzip4", "slide files"),
    ("CUPS", "libcups2", "printing"),
    ("PulseAudio", "libpulse0", "sound"),
    ("Apache log4cxx", "liblog4cxx15", "the log tools"),
    ("libxcb", "libxcb1", "raising the launcher's window and embedding the programs' windows"),
    ("GNU OpenMP", "libgomp1", "parallel curve calculation"),
    ("JSON for Modern C++", "nlohmann-json3-dev", "patient and exam files in JSON"),
    ("RapidJSON", "rapidjson-dev", "JSON settings"),
    ("MuPDF", "libmupdf-dev", "showing PDF reports"),
    ("DejaVu fonts", "fonts-dejavu-core", "the standard font"),
    ("WenQuanYi Zen Hei", "fonts-wqy-zenhei", "Chinese text"),
]

# Licence phrases of copyright files that do not name their licences in
# the machine-readable form.
PHRASES = [
    (r"Lesser General Public\s+License[^.]*?version 2\.1", "LGPL-2.1"),
    (r"Mozilla Public\s+License[^.]*?version 1\.1", "MPL-1.1"),
    (r"GCC Runtime Library Exception", "GPL-3+ with GCC Runtime Library Exception"),
    (r"Permission is hereby granted, free of charge", "MIT (Expat)"),
    (r"Redistribution and use in source and binary forms", "BSD"),
]

README_SECTIONS = ["The programs", "Settings, data and logs", "Sending files with storescu"]


def write(path, text):
    temporary = path + ".part"
    with open(temporary, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)
    os.replace(temporary, path)


def licences(package):
    """The licence names of the package's copyright file: those of the
    paragraph for all its files first, then those of its other parts; or,
    in a file of free text, the licences it names."""
    path = "/usr/share/doc/%s/copyright" % package
    try:
        with open(path, encoding="utf-8", errors="replace") as source:
            text = source.read()
    except OSError:
        return None
    # The machine-readable form: paragraphs of "Files:" with "License:".
    # The answer: the names, and whether the file ranks them.
    names = []
    for paragraph in re.split(r"\n\s*\n", text):
        files = re.search(r"^Files:\s*(.*)$", paragraph, re.M)
        licence = re.search(r"^License:[ \t]*(\S.*)$", paragraph, re.M)
        if files is None or licence is None:
            continue
        name = licence.group(1).strip()
        main = files.group(1).strip().split()[:1] == ["*"]
        if main and name in names:
            names.remove(name)
        if name not in names:
            if main:
                names.insert(0, name)
            else:
                names.append(name)
    if names:
        return names, True
    flat = " ".join(text.split())
    return [name for pattern, name in PHRASES if re.search(pattern, flat, re.I)], False


def version(package):
    try:
        result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True, text=True,
                                check=False)
    except OSError:
        return ""
    return result.stdout.strip() if result.returncode == 0 else ""


def licence_text():
    lines = ["Open source licences", "", "The Velmora suite uses these libraries and fonts. Each is used under",
             "the licences its Debian package names (the first applies to the package",
             "as a whole, the others to parts of it); the whole texts are in",
             "/usr/share/doc/<package>/copyright and /usr/share/common-licenses.", ""]
    for name, package, _use in LIBRARIES:
        found = licences(package)
        names, ranked = found if found is not None else (None, False)
        if names is None:
            lines.append("%s (%s): the licence file /usr/share/doc/%s/copyright is not installed here" %
                         (name, package, package))
        elif not names:
            lines.append("%s (%s): see /usr/share/doc/%s/copyright" % (name, package, package))
        elif ranked:
            parts = " (parts of it: %s)" % "; ".join(names[1:]) if len(names) > 1 else ""
            lines.append("%s (%s): %s%s" % (name, package, names[0], parts))
        else:
            lines.append("%s (%s): as its copyright file says, %s" % (name, package, " / ".join(names)))
    return "\n".join(lines) + "\n"


def information_text():
    lines = ["Open source information", "", "The libraries and fonts of the Velmora suite, the Debian packages",
             "it takes them from and what it uses each for:", ""]
    for name, package, use in LIBRARIES:
        installed = version(package)
        lines.append("%s, package %s%s: %s" % (name, package, " " + installed if installed else "", use))
    return "\n".join(lines) + "\n"


# ---- Markdown, as far as the suite's documents use it ----------------------

def anchor(title):
    text = re.sub(r"[^\w\- ]", "", title.lower())
    return text.replace(" ", "-")


def link_target(target):
    """A document link as a help page's: "docs/X.md" and "X.md" become
    "X.html", the README the index; other links stay."""
    if re.match(r"^[a-z]+:", target) or target.startswith("#"):
        return target
    path, _sep, fragment = target.partition("#")
    base = os.path.basename(path)
    if base == "README.md":
        page = "index.html"
    elif base.endswith(".md"):
        page = base[:-3] + ".html"
    else:
        return target
    return page + ("#" + fragment if fragment else "")


def inline(text, linked):
    parts = re.split(r"(`[^`]*`)", text)
    out = []
    for part in parts:
        if part.startswith("`") and part.endswith("`") and len(part) > 1:
            out.append("<code>%s</code>" % html.escape(part[1:-1]))
            continue
        escaped = html.escape(part, quote=False)

        def replace_link(match):
            target = link_target(html.unescape(match.group(2)))
            if target.endswith(".html") or ".html#" in target:
                linked.add(target.split("#")[0])
            return '<a href="%s">%s</a>' % (html.escape(target), match.group(1))

        escaped = re.sub(r"\[([^\]]+)\]\(([^)\s]+)\)", replace_link, escaped)
        escaped = re.sub(r"\*\*([^*]+)\*\*", r"<strong>\1</strong>", escaped)
        out.append(escaped)
    return "".join(out)


def markdown(text, linked):
    lines = text.replace("\r\n", "\n").split("\n")
    out = []
    i = 0
    while i < len(lines):
        line = lines[i]
        if not line.strip():
            i += 1
            continue
        heading = re.match(r"^(#{1,6})\s+(.*)$", line)
        if heading:
            level = len(heading.group(1))
            title = heading.group(2).strip()
            out.append('<h%d id="%s">%s</h%d>' % (level, anchor(title), inline(title, linked), level))
            i += 1
            continue
        if line.startswith("    "):
            block = []
            while i < len(lines) and (lines[i].startswith("    ") or not lines[i].strip()):
                block.append(lines[i][4:])
                i += 1
            while block and not block[-1].strip():
                block.pop()
            out.append("<pre><code>%s</code></pre>" % html.escape("\n".join(block)))
            continue
        if line.startswith("|"):
            rows = []
            while i < len(lines) and lines[i].startswith("|"):
                cells = [cell.strip() for cell in lines[i].strip().strip("|").split("|")]
                if not all(re.match(r"^:?-+:?$", cell) for cell in cells):
                    rows.append(cells)
                i += 1
            table = ["<table>"]
            for number, cells in enumerate(rows):
                tag = "th" if number == 0 else "td"
                table.append("<tr>%s</tr>" % "".join("<%s>%s</%s>" % (tag, inline(c, linked), tag) for c in cells))
            table.append("</table>")
            out.append("\n".join(table))
            continue
        if re.match(r"^- ", line):
            items = []
            while i < len(lines) and (re.match(r"^- ", lines[i]) or lines[i].startswith("  ")):
                if re.match(r"^- ", lines[i]):
                    items.append(lines[i][2:].strip())
                else:
                    items[-1] += " " + lines[i].strip()
                i += 1
            out.append("<ul>\n%s\n</ul>" % "\n".join("<li>%s</li>" % inline(item, linked) for item in items))
            continue
        paragraph = []
        while i < len(lines) and lines[i].strip() and not re.match(r"^(#|- |\||    )", lines[i]):
            paragraph.append(lines[i].strip())
            i += 1
        out.append("<p>%s</p>" % inline(" ".join(paragraph), linked))
    return "\n".join(out)


def page(title, body):
    return ("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>%s</title>\n"
            "<style>body{font-family:'DejaVu Sans',sans-serif;max-width:60em;margin:2em auto;line-height:1.4}"
            "code,pre{background:#f2f2f2}pre{padding:.5em;overflow:auto}table{border-collapse:collapse}"
            "td,th{border:1px solid #bbb;padding:.2em .5em;text-align:left}</style>\n</head>\n<body>\n%s\n"
            "</body>\n</html>\n") % (html.escape(title), body)


def readme_part(readme):
    """The README's title and opening paragraph and the sections for users."""
    sections = re.split(r"(?m)^## ", readme)
    kept = [sections[0]]
    for section in sections[1:]:
        title = section.split("\n", 1)[0].strip()
        if title in README_SECTIONS:
            kept.append("## " + section)
    return "".join(kept)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: make_help_pages.py SOURCE_ROOT OUTPUT_FOLDER\n")
        return 2
    root, folder = argv[1], argv[2]
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(root, "README.md"), encoding="utf-8") as source:
        readme = source.read()
    linked = set()
    write(os.path.join(folder, "index.html"), page("Velmora help", markdown(readme_part(readme), linked)))
    made = {"index.html"}
    # Every document a page links to becomes a page, and so on.
    while linked - made:
        name = sorted(linked - made)[0]
        made.add(name)
        document = os.path.join(root, "docs", name[:-5] + ".md")
        if not os.path.isfile(document):
            continue
        with open(document, encoding="utf-8") as source:
            text = source.read()
        title = text.split("\n", 1)[0].lstrip("# ").strip()
        write(os.path.join(folder, name), page(title, markdown(text, linked)))
    write(os.path.join(folder, "OpenSourceLicense.txt"), licence_text())
    write(os.path.join(folder, "OpenSourceInformation.txt"), information_text())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
