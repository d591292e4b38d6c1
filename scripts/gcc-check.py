#!/usr/bin/env python3
"""Keeps the tree building with GCC at little cost.

The test build compiles with clang; users and the optimized build use
Debian's GCC, which rejects some code clang takes (an ambiguous braced
argument, a missing include that a clang header brings along). This check
compiles with GCC, for syntax and warnings only (-fsyntax-only, through the
compiler cache), every C++ translation unit that the changes since the last
whole-tree GCC check can affect: the files changed since the commit in
.ci/gcc-checked, in commits or in the work tree, and every file that
includes one of them, as the clang build's dependency records tell.

    python3 scripts/gcc-check.py            # after the clang build in build/
    python3 scripts/gcc-check.py --all      # every translation unit; on
                                            # success records HEAD as checked

The GCC tree, build-gcc/, is only configured: each unit is compiled from
its command there, with what only a build makes (form builders, moc and uic
output) taken from the clang build. Run it after `cmake --build build`: it
reads build/'s dependency records and generated files.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

# The checkout and its trees; main() sets them from its arguments.
TOP = CLANG_BUILD = GCC_BUILD = CHECKED = ""


def run(args, **kw):
    return subprocess.run(args, check=True, text=True, **kw)


def git(*args):
    return subprocess.run(["git", "-C", TOP, *args], check=True, text=True, capture_output=True).stdout


def checked_base():
    try:
        with open(CHECKED, encoding="utf-8") as f:
            base = f.read().strip()
    except OSError:
        return None
    ok = subprocess.run(["git", "-C", TOP, "cat-file", "-e", base + "^{commit}"], capture_output=True)
    return base if base and ok.returncode == 0 else None


def changed_files(base):
    names = set(git("diff", "--name-only", base, "HEAD").split())
    names |= set(git("diff", "--name-only", "HEAD").split())
    names |= set(git("ls-files", "--others", "--exclude-standard").split())
    return {os.path.normpath(os.path.join(TOP, n)) for n in names}


def absolute(path, directory):
    return os.path.normpath(path if os.path.isabs(path) else os.path.join(directory, path))


def compile_entries(build):
    """(object, source) of every C++ compile of a build tree, both absolute."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    result = []
    for entry in entries:
        words = shlex.split(entry["command"])
        if "-o" not in words or not entry["file"].endswith((".cpp", ".cc", ".cxx")):
            continue
        output = words[words.index("-o") + 1]
        result.append((absolute(output, entry["directory"]), absolute(entry["file"], entry["directory"])))
    return result


INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def members(source, build):
    """The project files a translation unit compiles: a batch of the build's
    own (a file that only includes others) stands for the files it includes."""
    if not source.startswith(build + os.sep):
        return [source]
    found = []
    try:
        with open(source, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = INCLUDE.match(line)
                if m:
                    found.append(absolute(m.group(1), os.path.dirname(source)))
    except OSError:
        pass
    inside = [m for m in found if m.startswith(TOP + os.sep) and not m.startswith(build + os.sep)]
    # Any other file the build made (moc output, form builders) is known by
    # its place in the clang tree.
    if inside:
        return inside
    other = os.path.join(CLANG_BUILD, os.path.relpath(source, build))
    return [other if os.path.exists(other) else source]


def clang_dependencies():
    """Project source file -> every file its clang compile read, precompiled
    headers expanded into the files they were made from."""
    text = subprocess.run(["ninja", "-C", CLANG_BUILD, "-t", "deps"], check=True, text=True,
                          capture_output=True).stdout
    per_output = {}
    current = None
    for line in text.splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            current = absolute(line.split(":", 1)[0], CLANG_BUILD)
            per_output[current] = set()
        elif current is not None:
            per_output[current].add(absolute(line.strip(), CLANG_BUILD))

    def expanded(deps, seen):
        out = set(deps)
        for d in deps:
            if d.endswith((".pch", ".gch")) and d not in seen and d in per_output:
                seen.add(d)
                out |= expanded(per_output[d], seen)
        return out

    per_source = {}
    for output, source in compile_entries(CLANG_BUILD):
        deps = expanded(per_output.get(output, set()), set())
        for member in members(source, CLANG_BUILD):
            per_source.setdefault(member, set()).update(deps)
    return per_source


def configure_gcc():
    run(["cmake", "-S", TOP, "-B", GCC_BUILD, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
         "-DCMAKE_C_COMPILER=gcc", "-DCMAKE_CXX_COMPILER=g++", "-DZUF_TESTS=ON", "-DZUF_BENCH=ON"], stdout=subprocess.DEVNULL)


def in_clang_tree(path):
    """A file of the GCC tree that only a build would make (form builders,
    moc and uic output) is taken from the clang build, which made it from
    the same sources; files the configuration made are the tree's own."""
    if path.startswith(GCC_BUILD + os.sep) and not os.path.exists(path):
        other = os.path.join(CLANG_BUILD, os.path.relpath(path, GCC_BUILD))
        if os.path.exists(other):
            return other
    return path


def gcc_words(entry):
    """The compile as the GCC tree gives it, with nothing written and what
    only a build makes taken from the clang tree."""
    words = shlex.split(entry["command"])
    out = []
    i = 0
    while i < len(words):
        w = words[i]
        if w in ("-o", "-MT", "-MF", "-MQ"):
            i += 2
            continue
        if w in ("-MD", "-MMD"):
            i += 1
            continue
        if w == "-include" and i + 1 < len(words) and not os.path.isabs(words[i + 1]):
            # A bare name is looked for along the include path.
            out += [w, words[i + 1]]
            i += 2
            continue
        if w in ("-I", "-isystem", "-include", "-c") and i + 1 < len(words):
            out += [w, in_clang_tree(absolute(words[i + 1], entry["directory"]))]
            i += 2
            continue
        if w.startswith("-I") and len(w) > 2:
            out.append("-I" + in_clang_tree(absolute(w[2:], entry["directory"])))
        else:
            out.append(w)
        i += 1
    return out


def syntax_command(entry):
    """For syntax and warnings only, a warning failing it."""
    return ["ccache", *gcc_words(entry), "-fsyntax-only", "-Werror"]


def project_dependencies(entry):
    """The project files a unit the clang build does not compile (the
    benchmarks) includes, as GCC's preprocessor finds them."""
    result = subprocess.run([*gcc_words(entry), "-MM", "-MG"], cwd=entry["directory"], capture_output=True,
                            text=True)
    if result.returncode != 0:
        return None
    names = result.stdout.replace("\\\n", " ").split()[1:]
    return {absolute(n, entry["directory"]) for n in names}


def compile_all(entries, jobs, verbose):
    def one(entry):
        result = subprocess.run(syntax_command(entry), cwd=entry["directory"], capture_output=True, text=True)
        return entry, result

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for entry, result in pool.map(one, entries):
            if verbose:
                print("gcc-check: compiled " + os.path.relpath(entry["file"], TOP))
            if result.returncode != 0:
                failed += 1
                sys.stderr.write(f"gcc-check: {entry['file']}\n{result.stdout}{result.stderr}")
    return failed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--all", action="store_true", help="check every translation unit and record HEAD")
    parser.add_argument("--top", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the checkout (default: this script's)")
    parser.add_argument("--verbose", action="store_true", help="name every unit compiled")
    args = parser.parse_args()
    global TOP, CLANG_BUILD, GCC_BUILD, CHECKED
    TOP = os.path.abspath(args.top)
    CLANG_BUILD = os.path.join(TOP, "build")
    GCC_BUILD = os.path.join(TOP, "build-gcc")
    CHECKED = os.path.join(TOP, ".ci", "gcc-checked")

    base = None if args.all else checked_base()
    if not args.all and base is None:
        print("gcc-check: no checked commit in .ci/gcc-checked; checking every translation unit")
    changed = None if base is None else changed_files(base)
    dependencies = {} if changed is None else clang_dependencies()

    configure_gcc()
    with open(os.path.join(GCC_BUILD, "compile_commands.json"), encoding="utf-8") as f:
        entries = [e for e in json.load(f) if e["file"].endswith((".cpp", ".cc", ".cxx"))]
    jobs = len(os.sched_getaffinity(0))
    sources = [in_clang_tree(absolute(e["file"], e["directory"])) for e in entries]
    asked = {}
    if changed is not None:
        unknown = [i for i, source in enumerate(sources)
                   if source not in dependencies and members(source, GCC_BUILD) == [source]]
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            for i, deps in zip(unknown, pool.map(lambda i: project_dependencies(entries[i]), unknown)):
                asked[sources[i]] = deps
    chosen = []
    for entry, source in zip(entries, sources):
        if changed is None:
            chosen.append(entry)
            continue
        for member in members(source, CLANG_BUILD if source.startswith(CLANG_BUILD + os.sep) else GCC_BUILD):
            deps = dependencies.get(member)
            if deps is None and member == source:
                deps = asked.get(source)
            # A file the clang build does not compile has no record: its
            # includes are asked of GCC, and without an answer it is checked
            # whenever there is a change at all.
            if member in changed or deps is None or not deps.isdisjoint(changed):
                chosen.append(entry)
                break
    what = "every" if changed is None else f"{len(changed)} changed files since {base[:8]}:"
    print(f"gcc-check: {what} {len(chosen)} translation units to compile with GCC")
    failed = compile_all(chosen, jobs, args.verbose) if chosen else 0
    if failed:
        print(f"gcc-check: GCC rejects {failed} translation units above (clang takes them); mend them so that "
              "both compilers take the code", file=sys.stderr)
        return 1
    if args.all:
        os.makedirs(os.path.dirname(CHECKED), exist_ok=True)
        with open(CHECKED, "w", encoding="utf-8") as f:
            f.write(git("rev-parse", "HEAD").strip() + "\n")
        print(f"gcc-check: every translation unit compiles with GCC; {os.path.relpath(CHECKED, TOP)} "
              "records HEAD (commit it)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
