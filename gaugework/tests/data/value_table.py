"""The command line the expected-value scripts share: each works out a table
from published forms and writes it, or checks the checked-in copy.

  <script> --write TABLE...   writes the tables
  <script> --check TABLE...   fails when a table differs from the forms
"""

import sys


def run(argv, text, doc):
    """Writes or checks TABLE against text; the exit status."""
    return run_tables(argv, [lambda: text], doc, "forms")


def run_tables(argv, makers, doc, source):
    """Writes or checks each TABLE of the command line (one per maker, in
    order) against the text its maker gives; every table is checked, and a
    line names each that differs from the script's source (its "forms" or
    "rules"). The exit status."""
    if len(argv) != 2 + len(makers) or argv[1] not in ("--write", "--check"):
        sys.stderr.write(doc)
        return 2
    texts = [make() for make in makers]
    failed = 0
    for path, text in zip(argv[2:], texts):
        if argv[1] == "--write":
            with open(path, "w", encoding="utf-8", newline="\n") as out:
                out.write(text)
            continue
        with open(path, encoding="utf-8", newline="") as checked_in:
            if checked_in.read() != text:
                sys.stderr.write("%s differs from the %s of %s; run it with --write\n" % (path, source, argv[0]))
                failed = 1
    return failed
