"""The command line the expected-value scripts share: each works out a table
from published forms and writes it, or checks the checked-in copy.

  <script> --write TABLE   writes the table
  <script> --check TABLE   fails when the table differs from the forms
"""

import sys


def run(argv, text, doc):
    """Writes or checks TABLE against text; the exit status."""
    if len(argv) != 3 or argv[1] not in ("--write", "--check"):
        sys.stderr.write(doc)
        return 2
    if argv[1] == "--write":
        with open(argv[2], "w", encoding="utf-8", newline="\n") as out:
            out.write(text)
        return 0
    with open(argv[2], encoding="utf-8", newline="") as checked_in:
        if checked_in.read() != text:
            sys.stderr.write("%s differs from the forms of %s; run it with --write\n" % (argv[2], argv[0]))
            return 1
    return 0
