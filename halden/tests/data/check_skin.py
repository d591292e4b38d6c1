#!/usr/bin/python3
"""Checks that the test skin of this folder (skin/) is what the GUI
toolkit's skin script writes today, file for file.

Usage: check_skin.py <make_skin.py> <skin folder>
"""

import filecmp
import os
import subprocess
import sys
import tempfile


def main():
    script, kept = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([sys.executable, script, tmp], check=True)
        bad = []
        for root, _, files in os.walk(tmp):
            for name in files:
                made = os.path.join(root, name)
                rel = os.path.relpath(made, tmp)
                other = os.path.join(kept, rel)
                if not os.path.exists(other) or not filecmp.cmp(made, other, shallow=False):
                    bad.append(rel)
        if bad:
            print("the skin differs from what %s writes: %s" % (script, ", ".join(sorted(bad))))
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
