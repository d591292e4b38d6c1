#!/usr/bin/python3
"""Lists the settings the suite's programs read that the settings template lacks.

Usage: settings_keys.py SOURCE_FOLDER

Reads the sources of the programs and of the libraries only they use
(MODULES below, without their tests, benchmarks and fuzz targets) for the
keys they look up in the environment configuration (GetLocation("KEY", ...),
GetKeyValue("KEY"), the modules' own Location("KEY") helpers,
ReadConfiguredThreshold("KEY", ...) and key constants such as
kTempFolderKey = "KEY" where GetLocation reads them), and prints each key that
StoreSvc/data/envconfig.ini does not hold, with the file that reads it.
Exits 1 when there is one, 0 when the template holds them all. OPTIONAL
names the keys a program may go without, and why.
"""

import os
import re
import sys

MODULES = ("Vave", "Velmora_Platform", "StoreSvc", "StoreSvcMate", "FinegrainAnalysis", "MotionLock",
           "outside/brisk")
TEMPLATE = "StoreSvc/data/envconfig.ini"
OPTIONAL = {
    "LayoutInfo": "no layout file is shipped: the framework keeps its built-in layout",
    "ColorRoleLib": "no colour-role file is shipped: the colour roles keep their defaults",
}
SKIPPED_FOLDERS = ("tests", "bench", "fuzz")

CALL = re.compile(r"\b(?:GetLocation|GetKeyValue|Location|ReadConfiguredThreshold)\(\s*\"([A-Za-z_][A-Za-z0-9_]*)\"")
CONSTANT = re.compile(r"\b((?:k|s_sz)[A-Za-z0-9_]*Key[A-Za-z0-9_]*)(?:\[\])?\s*=\s*\"([A-Za-z_][A-Za-z0-9_]*)\"")


def template_keys(path):
    keys = set()
    section = None
    with open(path, encoding="utf-8") as ini:
        for raw in ini:
            line = raw.strip()
            if line.startswith("[") and line.endswith("]"):
                section = line[1:-1]
            elif section == "CONFIG" and "=" in line and not line.startswith((";", "#")):
                keys.add(line.split("=", 1)[0].strip())
    return keys


def keys_read(root):
    """Every key the modules read, with the first file that reads it."""
    found = {}
    for module in MODULES:
        top = os.path.join(root, module)
        for folder, dirs, files in os.walk(top):
            dirs[:] = sorted(d for d in dirs if d not in SKIPPED_FOLDERS)
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                keys = CALL.findall(text)
                # A constant counts where the file looks it up, in this
                # file or in the one of the same name beside it.
                partner = os.path.splitext(path)[0] + ".cpp"
                lookups = text
                if partner != path and os.path.exists(partner):
                    with open(partner, encoding="utf-8", errors="replace") as f:
                        lookups += f.read()
                for constant, key in CONSTANT.findall(text):
                    if re.search(r"GetLocation\(\s*" + re.escape(constant) + r"\b", lookups):
                        keys.append(key)
                for key in keys:
                    found.setdefault(key, os.path.relpath(path, root))
    return found


def missing(root):
    held = template_keys(os.path.join(root, TEMPLATE))
    return sorted((key, path) for key, path in keys_read(root).items() if key not in held and key not in OPTIONAL)


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    lacking = missing(root)
    for key, path in lacking:
        print("settings: %s reads \"%s\", which %s lacks" % (path, key, TEMPLATE))
    return 1 if lacking else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
