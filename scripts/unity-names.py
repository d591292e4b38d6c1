#!/usr/bin/env python3
"""Checks that the test files of one program can share a translation unit.

With ZUF_UNITY_TESTS the test files of a program are compiled in batches,
several files in one translation unit. A name a file keeps to itself (a
helper in an anonymous namespace, a static, a fixture, a constant) is then
seen by the files after it in the same batch: the same name twice either
fails to compile or, worse, quietly calls the other file's overload. Which
files share a batch changes as files come and go, so every file-local name
must be distinct across the whole program, not only across today's batch.
A macro a file defines leaks into the files after it the same way, and must
be #undef'd by the end of the file.

  unity-names.py <stamp file> <program> <test files...>

Reads each file, lists the names it declares at namespace scope (outside
function bodies and classes), the GoogleTest suite and test names, and the
macros left defined at its end; prints every name found in more than one
file and every leaking macro, and exits 1 if there is any. On success it
writes the stamp file, so the build runs it again only when a file changes.

The reading is deliberately simple (no preprocessing, no templates beyond
skipping their argument lists): it understands the way this project's test
files are written, not every C++ program.
"""
import re
import sys
from collections import defaultdict

TEST_MACROS = {"TEST", "TEST_F", "TEST_P", "TYPED_TEST", "TYPED_TEST_P"}
KEYWORDS = {
    "const", "constexpr", "constinit", "static", "inline", "extern", "volatile", "thread_local", "unsigned",
    "signed", "typename", "template", "auto", "void", "int", "bool", "char", "double", "float", "long", "short",
    "operator", "noexcept", "override", "final", "mutable", "friend", "virtual", "explicit", "decltype",
    "return", "if", "for", "while", "switch", "sizeof", "alignas", "struct", "class", "enum", "union", "using",
    "namespace", "typedef", "static_assert", "requires", "concept", "default", "delete", "new", "this",
}


def strip_code(text):
    """Blanks comments, string and character literals; keeps line breaks.
    Preprocessor lines are returned separately."""
    out = []
    directives = []
    i = 0
    n = len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if at_line_start and c == "#":
            j = i
            line = []
            while j < n:
                if text[j] == "\\" and j + 1 < n and text[j + 1] == "\n":
                    line.append(" ")
                    out.append("\n")
                    j += 2
                    continue
                if text[j] == "\n":
                    break
                line.append(text[j])
                j += 1
            directives.append("".join(line))
            i = j
            continue
        at_line_start = False
        if c == "\n":
            at_line_start = True
            out.append(c)
            i += 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c == "R" and i + 1 < n and text[i + 1] == '"' and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = ")" + m.group(1) + '"'
            j = text.find(end, i + m.end())
            j = n if j < 0 else j + len(end)
            out.append('""' + "\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            # A digit separator (1'000) is no character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                if text[j] == "\\":
                    j += 1
                j += 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out), directives


TOKEN = re.compile(r"[A-Za-z_][A-Za-z0-9_]*|::|->|\.\.\.|[0-9][0-9A-Za-z_.']*|\S")


def skip_angles(tokens, k):
    """tokens[k] is '<'; returns the index after the matching '>'."""
    depth = 0
    while k < len(tokens):
        t = tokens[k]
        if t == "<":
            depth += 1
        elif t == ">":
            depth -= 1
            if depth == 0:
                return k + 1
        elif t in "({[":
            k = skip_group(tokens, k)
            continue
        elif t == ";":
            return k
        k += 1
    return k


def skip_group(tokens, k):
    """tokens[k] opens a (), [] or {} group; returns the index after it."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    stack = [pairs[tokens[k]]]
    k += 1
    while k < len(tokens) and stack:
        t = tokens[k]
        if t in pairs:
            stack.append(pairs[t])
        elif t == stack[-1]:
            stack.pop()
        k += 1
    return k


def declared_name(stmt):
    """The name a namespace-scope declaration (its tokens up to the body or
    the ';') introduces, or None."""
    toks = list(stmt)
    # Leading template heads and attributes.
    while toks:
        if toks[0] == "template" and len(toks) > 1 and toks[1] == "<":
            toks = toks[skip_angles(toks, 1):]
        elif toks[0] == "[" and len(toks) > 1 and toks[1] == "[":
            toks = toks[skip_group(toks, 0):]
        else:
            break
    if not toks:
        return None
    if toks[0] in ("struct", "class", "union", "enum"):
        k = 1
        if k < len(toks) and toks[k] in ("class", "struct"):
            k += 1
        while k < len(toks) and toks[k] == "[":
            k = skip_group(toks, k)
        if k < len(toks) and re.match(r"[A-Za-z_]", toks[k]):
            return toks[k]
        return None
    if toks[0] == "using":
        # An alias may be repeated for the same type.
        if len(toks) > 2 and toks[2] == "=":
            return toks[1] + "=" + "".join(toks[3:])
        # A using-declaration (using a::b;) brings b in under its own name.
        if len(toks) > 3 and toks[1] not in ("namespace", "enum") and toks[-2] == "::":
            return toks[-1] + "=" + "".join(toks[1:])
        return None
    if toks[0] in ("static_assert", "namespace", "extern", "friend"):
        return None
    if toks[0] == "typedef":
        names = [t for t in toks if re.match(r"[A-Za-z_]\w*$", t)]
        return names[-1] if names else None
    # A function or a variable: the last plain identifier before the first
    # '(' , '=', '{', '[' or ';' at the outer level (skipping template
    # argument lists and qualified names' scopes).
    last = None
    k = 0
    while k < len(toks):
        t = toks[k]
        if t == "<":
            k = skip_angles(toks, k)
            continue
        if t in ("(", "=", "{", "[", ";", ":"):
            break
        if t == "operator":
            return None
        if t == "::":
            last = "::"
            k += 1
            continue
        if re.match(r"[A-Za-z_]\w*$", t) and t not in KEYWORDS:
            # A qualified name (Foo::bar) defines a member of something
            # declared elsewhere, not a name of its own.
            qualified = (k + 1 < len(toks) and toks[k + 1] == "::") or (k > 0 and toks[k - 1] == "::")
            last = "::" if qualified else t
        k += 1
    if last in (None, "::"):
        return None
    return last


def later_declarators(stmt):
    """The names of a declaration's declarators after its first one."""
    if not stmt or stmt[0] in ("using", "typedef", "template", "struct", "class", "enum", "union"):
        return []
    names = []
    depth = 0
    after_comma = False
    for t in stmt:
        if t in ("(", "[", "{", "<"):
            depth += 1
        elif t in (")", "]", "}", ">"):
            depth -= 1
        elif t == "," and depth == 0:
            after_comma = True
            continue
        if after_comma and depth == 0:
            if re.match(r"[A-Za-z_]\w*$", t) and t not in KEYWORDS:
                names.append(t)
            after_comma = False
    return names


def names_in(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    code, directives = strip_code(text)
    tokens = TOKEN.findall(code)
    found = set()
    # Namespace scopes: a list of names ("" for an anonymous one).
    scope = []
    stmt = []
    k = 0
    while k < len(tokens):
        t = tokens[k]
        if t == "}":
            if scope:
                scope.pop()
            stmt = []
            k += 1
            continue
        if t == "namespace" and not stmt:
            j = k + 1
            name = []
            while j < len(tokens) and tokens[j] not in ("{", ";", "="):
                name.append(tokens[j])
                j += 1
            if j < len(tokens) and tokens[j] == "{":
                scope.append("".join(name))
                k = j + 1
                continue
            # A namespace alias may be repeated for the same namespace.
            start = j
            while j < len(tokens) and tokens[j] != ";":
                j += 1
            if tokens[start:start + 1] == ["="] and name:
                found.add("::".join(s for s in scope if s) + "|" + name[0] + "=" + "".join(tokens[start + 1:j]))
            k = j + 1
            continue
        if t == 'extern' and k + 1 < len(tokens) and tokens[k + 1] == '""' and k + 2 < len(tokens) and tokens[k + 2] == "{":
            scope.append(scope[-1] if scope else "")
            k += 3
            continue
        if t == ";":
            # Declarations of things defined elsewhere (class X; void f(int);)
            # may repeat; only definitions clash.
            forward = (len(stmt) in (2, 3) and stmt[0] in ("struct", "class", "union", "enum")) or (
                "(" in stmt and "=" not in stmt and stmt[-1] == ")") or (stmt and stmt[0] == "extern")
            name = None if forward else declared_name(stmt)
            if name:
                found.add("::".join(s for s in scope if s) + "|" + name)
                # More declarators after a comma (int W = 1, H = 2;).
                for extra in later_declarators(stmt):
                    found.add("::".join(s for s in scope if s) + "|" + extra)
            stmt = []
            k += 1
            continue
        if t == "(" and len(stmt) == 1 and stmt[0] in TEST_MACROS:
            j = skip_group(tokens, k)
            args = [a for a in tokens[k + 1:j - 1] if a != ","]
            if len(args) >= 2:
                found.add("test|%s.%s" % (args[0], args[1]))
            # The test's body.
            if j < len(tokens) and tokens[j] == "{":
                j = skip_group(tokens, j)
            stmt = []
            k = j
            continue
        if t == "(" and len(stmt) == 1 and stmt[0].startswith("INSTANTIATE_") or (
                t == "(" and len(stmt) == 1 and stmt[0] in ("TYPED_TEST_SUITE", "REGISTER_TYPED_TEST_SUITE_P",
                                                           "TYPED_TEST_SUITE_P")):
            j = skip_group(tokens, k)
            if stmt[0].startswith("INSTANTIATE_"):
                args = [a for a in tokens[k + 1:j - 1] if a != ","]
                if len(args) >= 2:
                    found.add("instantiation|%s/%s" % (args[0], args[1]))
            stmt = []
            k = j
            if k < len(tokens) and tokens[k] == ";":
                k += 1
            continue
        if t == "{":
            name = declared_name(stmt)
            if name:
                found.add("::".join(s for s in scope if s) + "|" + name)
            j = skip_group(tokens, k)
            stmt = []
            k = j
            # A class or an initialised variable ends with ';' after its body.
            continue
        if t in ("(", "["):
            j = skip_group(tokens, k)
            stmt.extend(tokens[k:j])
            k = j
            continue
        stmt.append(t)
        k += 1

    macros = {}
    for d in directives:
        m = re.match(r"\s*#\s*define\s+([A-Za-z_]\w*)", d)
        if m:
            macros[m.group(1)] = True
            continue
        m = re.match(r"\s*#\s*undef\s+([A-Za-z_]\w*)", d)
        if m:
            macros.pop(m.group(1), None)
    return found, sorted(macros)


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    stamp, program, files = argv[0], argv[1], argv[2:]
    where = defaultdict(list)
    problems = []
    for path in files:
        found, macros = names_in(path)
        for name in found:
            where[name].append(path)
        for macro in macros:
            problems.append("%s: the macro %s is still defined at the end of the file (#undef it there)" % (path, macro))
    # The same alias twice is no clash; an alias and another name, or two
    # aliases of different things, are.
    by_name = defaultdict(list)
    for name, paths in where.items():
        by_name[name.partition("=")[0]].append((name, paths))
    for plain, entries in sorted(by_name.items()):
        paths = sorted({p for _, ps in entries for p in ps})
        if len(paths) < 2 or (len(entries) == 1 and "=" in entries[0][0]):
            continue
        kind, _, what = plain.partition("|")
        if kind == "test":
            label = "the test %s" % what
        elif kind == "instantiation":
            label = "the instantiation %s" % what
        else:
            label = "the name %s%s" % (kind + "::" if kind else "", what)
        problems.append("%s is declared in %d test files of %s: %s" % (label, len(paths), program, ", ".join(paths)))
    if problems:
        print("Test files of %s that cannot share a batch (give each file-local name a distinct one, "
              "or fold true duplicates into tests/support):" % program, file=sys.stderr)
        for p in problems:
            print("  " + p, file=sys.stderr)
        return 1
    with open(stamp, "w") as f:
        f.write("\n".join(files) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
