#!/usr/bin/python3
"""Checks that the README names only what exists.

Usage: check_readme.py [SOURCE_FOLDER]   (default: the folder above scripts/)

Reads SOURCE_FOLDER/README.md and fails, listing every finding, when
- a file or folder of the tree it names (scripts/..., docs/..., a module's
  path) is missing, or a page of docs/ is linked from nowhere;
- a command of its code blocks starts with a script that is missing, a
  program that is not installed, or builds or runs a target that no
  CMakeLists.txt defines;
- it is longer than a user reads in five minutes (MAX_LINES lines);
- a settings key of its table is not in the settings template
  StoreSvc/data/envconfig.ini, or the place it gives is not the template's
  default under build-run/bin/UserData, or a key of the template is named
  nowhere in the README.
"""

import os
import re
import shlex
import shutil
import sys

TEMPLATE = "StoreSvc/data/envconfig.ini"
# The page a user reads in five minutes; detail and measured times go to
# docs/.
MAX_LINES = 280
USER_FOLDER = "build-run/bin/UserData"
# Folders a build makes: named in the README, never in the tree.
GENERATED = ("build-run/", "build/", "build-tsan/", "build-bench/", "build-fuzz/", ".ci/")


def read_template(path):
    """The keys and values of the template's CONFIG section, in order."""
    keys = {}
    section = None
    with open(path, encoding="utf-8") as ini:
        for raw in ini:
            line = raw.strip()
            if not line or line.startswith(";") or line.startswith("#"):
                continue
            if line.startswith("[") and line.endswith("]"):
                section = line[1:-1]
                continue
            if section == "CONFIG" and "=" in line:
                key, value = line.split("=", 1)
                keys[key.strip()] = value.strip()
    return keys


def cmake_targets(root):
    """Every target name an add_executable, add_library or add_custom_target of the tree defines."""
    targets = set()
    pattern = re.compile(r"add_(?:executable|library|custom_target)\(\s*([A-Za-z0-9_.+-]+)")
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith(".") and not d.startswith("build")]
        for name in files:
            if name == "CMakeLists.txt" or name.endswith(".cmake"):
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    targets.update(pattern.findall(f.read()))
    return targets


def code_lines(text):
    """The lines of the indented code blocks."""
    lines = []
    previous_blank = True
    in_block = False
    for line in text.split("\n"):
        if line.startswith("    ") and (in_block or previous_blank):
            in_block = True
            lines.append(line.strip())
        elif line.strip():
            in_block = False
        previous_blank = not line.strip()
    return lines


def check_command(line, root, targets, findings):
    """One shell line of a code block: each command of it, split at & ; | and &&."""
    for part in re.split(r"\s*(?:&&|\|\||[;&|])\s*", line):
        try:
            words = shlex.split(part)
        except ValueError:
            findings.append("command cannot be read: %s" % line)
            continue
        # Assignments before the command and redirections are not commands.
        while words and re.match(r"^[A-Za-z_][A-Za-z0-9_]*=", words[0]):
            words.pop(0)
        words = [w for w in words if not re.match(r"^\d*[<>]", w)]
        if not words:
            continue
        first = words[0]
        if first in ("bash", "sh", "python3", "/usr/bin/python3") and len(words) > 1:
            first = words[1]
            words = words[1:]
        if first.startswith(GENERATED):
            program = first.split("/")[-1]
            if first.startswith("build-run/bin/") and "/" not in first[len("build-run/bin/"):] \
                    and program not in targets:
                findings.append("no target builds the program %s" % first)
            continue
        if "/" in first:
            if not os.path.exists(os.path.join(root, first)):
                findings.append("script %s is missing" % first)
            continue
        if first == "cmake" and "--target" in words:
            for target in words[words.index("--target") + 1:]:
                if target.startswith("-"):
                    break
                if target not in targets:
                    findings.append("target %s of `%s` is defined nowhere" % (target, line))
            continue
        if shutil.which(first) is None and first not in ("cd", "export", "printf", "echo"):
            findings.append("program %s of `%s` is not installed" % (first, line))


def check(root):
    findings = []
    readme_path = os.path.join(root, "README.md")
    with open(readme_path, encoding="utf-8") as f:
        text = f.read()
    template = read_template(os.path.join(root, TEMPLATE))
    targets = cmake_targets(root)

    lines = len(text.splitlines())
    if lines > MAX_LINES:
        findings.append("README.md has %d lines, more than the %d a user reads in five minutes" % (lines, MAX_LINES))

    # Paths of the tree, in backticks or links.
    named = set(re.findall(r"`([^`\s]+)`", text)) | set(re.findall(r"\]\(([^)#\s]+)\)", text))
    for token in named:
        token = token.rstrip(".,")
        if token.startswith(GENERATED) or "://" in token or "<" in token or "%" in token:
            continue
        first = token.split("/")[0]
        if "/" in token and os.path.isdir(os.path.join(root, first)):
            if not os.path.exists(os.path.join(root, token)):
                findings.append("path %s is missing" % token)
    linked = set(re.findall(r"\]\((docs/[^)#\s]+)\)", text))
    docs = os.path.join(root, "docs")
    if os.path.isdir(docs):
        for page in sorted(os.listdir(docs)):
            if page.endswith(".md") and "docs/" + page not in linked:
                findings.append("docs/%s is linked from nowhere" % page)

    for line in code_lines(text):
        check_command(line, root, targets, findings)
    # Commands written inline: `bash scripts/...`, `scripts/...`.
    for command in re.findall(r"`((?:bash |taskset [^`]*?bash )?scripts/[^`]+)`", text):
        check_command(command, root, targets, findings)

    # The settings table: | `KEY` | `place` | what |
    rows = re.findall(r"^\|\s*`([A-Za-z_][A-Za-z0-9_]*)`\s*\|\s*`([^`]*)`\s*\|", text, re.M)
    for key, place in rows:
        if key not in template:
            findings.append("key %s of the settings table is not in %s" % (key, TEMPLATE))
            continue
        expected = ExpandedDefault(template[key])
        if place != expected:
            findings.append("key %s: the README says %s, the template gives %s" % (key, place, expected))
    for key in template:
        if "`%s`" % key not in text:
            findings.append("key %s of %s is named nowhere in the README" % (key, TEMPLATE))
    return findings


def ExpandedDefault(value):
    """A template value as a fresh set-up gives it: the launcher's basic
    settings file, which may move the patient data and temporary folders,
    does not exist yet, so they are the user folder and its "temporary"."""
    return (value.replace("%PatientDataDir%", "%UserBaseDir%")
            .replace("%BaseTempDir%", "%UserBaseDir%/temporary")
            .replace("%UserBaseDir%", USER_FOLDER))


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    findings = check(root)
    for finding in findings:
        print("README: " + finding)
    if findings:
        return 1
    print("README: every path, command, target and key it names exists")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
