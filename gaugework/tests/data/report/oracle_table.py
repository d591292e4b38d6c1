"""The command line of the report tests' oracle scripts.

  <script> --write TABLE   writes the table the script works out
  <script> --check TABLE   fails when the table differs from it
"""

import sys


def main(argv, table, doc):
    if len(argv) != 3 or argv[1] not in ("--write", "--check"):
        print(doc)
        return 2
    wanted = table()
    if argv[1] == "--write":
        with open(argv[2], "w", encoding="utf-8") as out:
            out.write(wanted)
        return 0
    with open(argv[2], encoding="utf-8") as given:
        if given.read() != wanted:
            print(f"{argv[2]} differs from the rules; rewrite it with --write")
            return 1
    return 0
