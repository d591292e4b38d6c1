#!/usr/bin/env python3
"""Checks which source files of a target can share a translation unit.

Test files and library files are compiled in batches, several files in one
translation unit. A name a file keeps to itself (a helper in an anonymous
namespace, a static, a fixture, a constant) is then seen by the files after
it in the same batch: the same name twice either fails to compile or, worse,
quietly calls the other file's overload. Which files share a batch changes
as files come and go, so a file-local name must be distinct across the
whole target, not only across today's batch. A macro a file defines leaks
into the files after it the same way, and must be #undef'd by the end of the
file.

Test programs (the authors keep their names distinct):

  unity-names.py <stamp file> <program> <test files...>

  Reads each file, lists the names it declares at namespace scope (outside
  function bodies and classes), the GoogleTest suite and test names, and the
  macros left defined at its end; prints every name found in more than one
  file and every leaking macro, and exits 1 if there is any. On success it
  writes the stamp file, so the build runs it again only when a file
  changes.

Libraries (nobody renames anything: the script arranges the batches):

  unity-names.py --library <batch size> <folder> <target>...

  For each target reads <folder>/<target>.sources (the files that may share
  batches, one a line) and <folder>/<target>.headers (the project's headers
  its files can include) and writes <folder>/<target>.batches: which files
  go into which batch and which are compiled alone, and why (see
  plan_text). Two files that declare the same name at namespace scope
  never share a batch. A file is compiled alone when it keeps a name to
  itself that a header also declares, or defines a macro a header also
  defines; leaves a macro defined at its end, #undef's one it did not
  define, defines one before an #include (it may be meant for that header,
  which an earlier file of a batch may have included already); carries a
  using-directive at namespace scope; leaves a #pragma in force; or
  includes a file that is no header (a moc file, say). Files are batched
  folder by folder, so that a file added or changed moves only its own
  folder's batches. The file is rewritten only when its content changes.
  Run at configure time.

  unity-names.py --library-check <stamp file> <batch size> <folder> <target>

  Run at build time, before the target's files are compiled, whenever one
  of them (or a header) changed: works the batches out again. When they
  are the ones being built, writes the stamp file. Otherwise it writes the
  new batches, which makes the next build configure again and use them;
  when the batches being built no longer hold (a file in one must now be
  alone, or two files in one now share a name), it names the files and
  the reason and exits 1, so nothing is compiled in a batch that no longer
  holds; else it writes the stamp and succeeds.

The reading is deliberately simple (no preprocessing, no templates beyond
skipping their argument lists): it understands the way this project's files
are written, not every C++ program. Names a macro makes are not seen, nor
the names of system headers.
"""
import hashlib
import json
import os
import re
import sys
import tempfile
from collections import defaultdict

TEST_MACROS = {"TEST", "TEST_F", "TEST_P", "TYPED_TEST", "TYPED_TEST_P"}
KEYWORDS = {
    "const", "constexpr", "constinit", "static", "inline", "extern", "volatile", "thread_local", "unsigned",
    "signed", "typename", "template", "auto", "void", "int", "bool", "char", "double", "float", "long", "short",
    "operator", "noexcept", "override", "final", "mutable", "friend", "virtual", "explicit", "decltype",
    "return", "if", "for", "while", "switch", "sizeof", "alignas", "struct", "class", "enum", "union", "using",
    "namespace", "typedef", "static_assert", "requires", "concept", "default", "delete", "new", "this",
}
IDENT = re.compile(r"[A-Za-z_]\w*$")


def strip_code(text):
    """Blanks comments, string and character literals; keeps line breaks.
    Preprocessor lines are returned separately, as (line number, text)."""
    out = []
    directives = []
    i = 0
    n = len(text)
    line = 1
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if at_line_start and c == "#":
            j = i
            directive = []
            first = line
            while j < n:
                if text[j] == "\\" and j + 1 < n and text[j + 1] == "\n":
                    directive.append(" ")
                    out.append("\n")
                    line += 1
                    j += 2
                    continue
                if text[j] == "\n":
                    break
                directive.append(text[j])
                j += 1
            directives.append((first, "".join(directive)))
            i = j
            continue
        at_line_start = False
        if c == "\n":
            at_line_start = True
            out.append(c)
            line += 1
            i += 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            breaks = text.count("\n", i, j)
            out.append("\n" * breaks)
            line += breaks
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
            breaks = text.count("\n", i, j)
            out.append('""' + "\n" * breaks)
            line += breaks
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


def tokenize(code):
    """The tokens of stripped code and the line of each."""
    tokens = []
    lines = []
    line = 1
    last = 0
    for m in TOKEN.finditer(code):
        line += code.count("\n", last, m.start())
        last = m.start()
        tokens.append(m.group(0))
        lines.append(line)
    return tokens, lines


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


def skip_heads(toks):
    """A declaration without its leading template heads and attributes, and
    without GCC's attributes anywhere in it."""
    k = 0
    while k < len(toks):
        if toks[k] == "__attribute__" and k + 1 < len(toks) and toks[k + 1] == "(":
            toks = toks[:k] + toks[skip_group(toks, k + 1):]
        else:
            k += 1
    while toks:
        if toks[0] == "template" and len(toks) > 1 and toks[1] == "<":
            toks = toks[skip_angles(toks, 1):]
        elif toks[0] == "[" and len(toks) > 1 and toks[1] == "[":
            toks = toks[skip_group(toks, 0):]
        else:
            break
    return toks


def declared_name(stmt):
    """The name a namespace-scope declaration (its tokens up to the body or
    the ';') introduces, or None."""
    toks = skip_heads(list(stmt))
    if not toks:
        return None
    if toks[0] in ("struct", "class", "union", "enum"):
        k = 1
        if k < len(toks) and toks[k] in ("class", "struct"):
            k += 1
        while k < len(toks) and toks[k] == "[":
            k = skip_group(toks, k)
        if k < len(toks) and re.match(r"[A-Za-z_]", toks[k]):
            # A qualified name (struct std::hash<X>) belongs to something
            # declared elsewhere.
            if k + 1 < len(toks) and toks[k + 1] == "::":
                return None
            # A specialisation is named with its arguments (hash<UPoint>).
            if k + 1 < len(toks) and toks[k + 1] == "<":
                return toks[k] + "".join(toks[k + 1:skip_angles(toks, k + 1)])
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
        names = [t for t in toks if IDENT.match(t)]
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
        if IDENT.match(t) and t not in KEYWORDS:
            # A qualified name (Foo::bar) defines a member of something
            # declared elsewhere, not a name of its own.
            qualified = (k + 1 < len(toks) and toks[k + 1] == "::") or (k > 0 and toks[k - 1] == "::")
            last = "::" if qualified else t
        k += 1
    if last in (None, "::"):
        return None
    return last


def part_names(toks, first=True):
    """The names each comma-separated part of toks (at the outer level)
    starts with, as (index, name); the first part's too when first."""
    names = []
    depth = 0
    expect = first
    for i, t in enumerate(toks):
        if t in ("(", "[", "{", "<"):
            depth += 1
        elif t in (")", "]", "}", ">"):
            depth -= 1
        elif t == "," and depth == 0:
            expect = True
            continue
        if expect and depth == 0:
            if IDENT.match(t) and t not in KEYWORDS:
                names.append((i, t))
            expect = False
    return names


def later_declarators(stmt):
    """The names of a declaration's declarators after its first one."""
    if not stmt or stmt[0] in ("using", "typedef", "template", "struct", "class", "enum", "union"):
        return []
    return [name for _, name in part_names(stmt, first=False)]


def keeps_to_itself(stmt, anonymous):
    """How a namespace-scope definition has internal linkage: "anonymous"
    (in an anonymous namespace), "static", "const" (a variable that is const
    and neither extern nor inline; a header may still declare it extern),
    or "" for none."""
    if anonymous:
        return "anonymous"
    toks = skip_heads(list(stmt))
    head = []
    for t in toks:
        if t in ("(", "=", "{", "[", ";"):
            break
        head.append(t)
    if "static" in head:
        return "static"
    if not toks or toks[0] in ("struct", "class", "union", "enum", "using", "typedef", "template"):
        return ""
    if "extern" in head or "inline" in head:
        return ""
    is_function = len(head) < len(toks) and toks[len(head)] == "("
    if is_function:
        return ""
    # const T x, T const x, T* const x: the variable itself is const.
    if "constexpr" in head or "const" in head and (
            len(head) >= 2 and head[-2] == "const" or ("*" not in head and "&" not in head)):
        return "const"
    return ""


class FileScan:
    """What one file declares at namespace scope.

    names: keys "<scope>|<name>" (aliases "<scope>|<name>=<what>") as the
        test check compares them, test and instantiation names included;
    decls: (name, key, how it is kept to itself, line) of every
        definition (see keeps_to_itself);
    prototypes: names only declared (functions, forward declarations,
        extern variables), for reading headers;
    externs: names declared extern;
    using_directives: lines of using-directives at namespace scope;
    directives: (line, text) of the preprocessor lines.
    """

    def __init__(self):
        self.names = set()
        self.decls = []
        self.prototypes = set()
        self.externs = set()
        self.using_directives = []
        self.directives = []

    def macros_left(self):
        """The macros still defined at the end of the file."""
        macros = {}
        for _, d in self.directives:
            m = re.match(r"\s*#\s*define\s+([A-Za-z_]\w*)", d)
            if m:
                macros[m.group(1)] = True
                continue
            m = re.match(r"\s*#\s*undef\s+([A-Za-z_]\w*)", d)
            if m:
                macros.pop(m.group(1), None)
        return sorted(macros)


def scan_text(text):
    code, directives = strip_code(text)
    tokens, lines = tokenize(code)
    scan = FileScan()
    scan.directives = directives

    def add(scope, name, stmt, line):
        where = "::".join(s for s in scope if s)
        scan.names.add(where + "|" + name)
        bare = name.partition("=")[0]
        scan.decls.append((bare, where + "|" + name, keeps_to_itself(stmt, "" in scope), line))

    # Namespace scopes: a list of names ("" for an anonymous one).
    scope = []
    stmt = []
    stmt_line = 0
    k = 0
    while k < len(tokens):
        t = tokens[k]
        if not stmt:
            stmt_line = lines[k]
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
                add(scope, name[0] + "=" + "".join(tokens[start + 1:j]), ["using"], lines[k])
            k = j + 1
            continue
        if t == 'extern' and k + 1 < len(tokens) and tokens[k + 1] == '""' and k + 2 < len(tokens) and tokens[k + 2] == "{":
            scope.append(scope[-1] if scope else "")
            k += 3
            continue
        if t == ";":
            if stmt[:2] == ["using", "namespace"]:
                scan.using_directives.append(stmt_line)
            # Declarations of things defined elsewhere (class X; void f(int);)
            # may repeat; only definitions clash.
            # (An extern declaration may follow an export macro.)
            head = stmt[:next((i for i, x in enumerate(stmt) if x in ("(", "=", "{", "[")), len(stmt))]
            is_extern = "extern" in head and "=" not in stmt
            forward = (len(stmt) in (2, 3) and stmt[0] in ("struct", "class", "union", "enum")) or (
                "(" in stmt and "=" not in stmt and stmt[-1] == ")") or is_extern
            if forward:
                declared = [x for x in stmt if x not in ("extern", '""')]
                if len(declared) in (2, 3) and declared[0] in ("struct", "class", "union", "enum"):
                    name = declared[-1]
                else:
                    name = declared_name(declared)
                if name and IDENT.match(name):
                    scan.prototypes.add(name)
                    if is_extern:
                        scan.externs.add(name)
            name = None if forward else declared_name(stmt)
            if name:
                add(scope, name, stmt, stmt_line)
                # More declarators after a comma (int W = 1, H = 2;).
                for extra in later_declarators(stmt):
                    add(scope, extra, stmt, stmt_line)
            stmt = []
            k += 1
            continue
        if t == "(" and len(stmt) == 1 and stmt[0] in TEST_MACROS:
            j = skip_group(tokens, k)
            args = [a for a in tokens[k + 1:j - 1] if a != ","]
            if len(args) >= 2:
                scan.names.add("test|%s.%s" % (args[0], args[1]))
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
                    scan.names.add("instantiation|%s/%s" % (args[0], args[1]))
            stmt = []
            k = j
            if k < len(tokens) and tokens[k] == ";":
                k += 1
            continue
        if t == "{":
            name = declared_name(stmt)
            if name:
                add(scope, name, stmt, stmt_line)
            j = skip_group(tokens, k)
            # The enumerators of an unscoped enumeration are names of the
            # enclosing scope.
            declared = skip_heads([x for x in stmt if x != "typedef"])
            if declared[:1] == ["enum"] and declared[1:2] not in (["class"], ["struct"]):
                for i, enumerator in part_names(tokens[k + 1:j - 1]):
                    add(scope, enumerator, ["enum"], lines[k + 1 + i])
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
    return scan


def scan_file(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return scan_text(f.read())


def names_in(path):
    """The test check's view of a file: its namespace-scope names and the
    macros it leaves defined."""
    scan = scan_file(path)
    return scan.names, scan.macros_left()


def check_tests(argv):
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


# Library mode.

# Readings of an earlier version of this script are read again.
with open(os.path.abspath(__file__), "rb") as _self:
    SCRIPT_VERSION = hashlib.sha256(_self.read()).hexdigest()

class ScanCache:
    """The library check's readings of files, kept in the build folder by
    path, modification time and size: a build re-checks a target whenever
    one of its files changes, and reads only the files that did."""

    def __init__(self, path):
        self.path = path
        self.entries = {}
        self.changed = False
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
            if data.get("version") == SCRIPT_VERSION:
                self.entries = data.get("files", {})
        except (OSError, ValueError, AttributeError):
            self.entries = {}

    def get(self, path, kind, read):
        try:
            st = os.stat(path)
        except OSError:
            return None
        stamp = [st.st_mtime_ns, st.st_size]
        key = kind + ":" + path
        entry = self.entries.get(key)
        if entry and entry[0] == stamp:
            return entry[1]
        value = read(path)
        self.entries[key] = [stamp, value]
        self.changed = True
        return value

    def save(self):
        if not self.changed:
            return
        # Several targets are checked at once: each writes a whole new file
        # and renames it into place, so no reader sees half of one.
        folder = os.path.dirname(self.path) or "."
        fd, tmp = tempfile.mkstemp(dir=folder, prefix=".names-cache.")
        try:
            with os.fdopen(fd, "w", encoding="utf-8") as f:
                json.dump({"version": SCRIPT_VERSION, "files": self.entries}, f)
            os.chmod(tmp, 0o644)
            os.replace(tmp, self.path)
        except OSError:
            try:
                os.unlink(tmp)
            except OSError:
                pass


def read_source(path):
    """What the library check needs of a source file, as plain data."""
    scan = scan_file(path)
    pragmas = []
    defines = []
    foreign_undefs = []
    defined = set()
    includes = [line for line, d in scan.directives if re.match(r"\s*#\s*include\b", d)]
    last_include = includes[-1] if includes else 0
    depth = 0
    sources_included = []
    for line, d in scan.directives:
        m = re.match(r'\s*#\s*include\s*[<"]([^>"]+)[>"]', d)
        if m and re.search(r"\.(moc|c|cc|cpp|cxx)$", m.group(1)):
            sources_included.append([m.group(1), line])
            continue
        m = re.match(r"\s*#\s*define\s+([A-Za-z_]\w*)", d)
        if m:
            defined.add(m.group(1))
            defines.append([m.group(1), line, line < last_include])
            continue
        m = re.match(r"\s*#\s*undef\s+([A-Za-z_]\w*)", d)
        if m and m.group(1) not in defined:
            foreign_undefs.append([m.group(1), line])
            continue
        m = re.match(r"\s*#\s*pragma\s+(.*)", d)
        if m:
            words = re.findall(r"\w+", m.group(1))
            # Pushed and popped state ends with its pop; a pragma between
            # them ends there too. OpenMP's apply to the next statement.
            if not words or words[0] in ("once", "omp"):
                continue
            if "push" in words:
                depth += 1
            elif "pop" in words:
                depth = max(depth - 1, 0)
            elif depth == 0:
                pragmas.append(["#pragma " + m.group(1).strip(), line])
    if depth:
        pragmas.append(["#pragma ... push without its pop", last_include])
    return {
        "decls": [list(d) for d in scan.decls],
        "using": scan.using_directives,
        "macros_left": scan.macros_left(),
        "defines": defines,
        "foreign_undefs": foreign_undefs,
        "pragmas": pragmas,
        "sources_included": sources_included,
    }


def read_header(path):
    """The names a header declares at namespace scope and its macros, and
    which of the names it declares extern."""
    scan = scan_file(path)
    names = {d[0] for d in scan.decls} | scan.prototypes
    for _, d in scan.directives:
        m = re.match(r"\s*#\s*define\s+([A-Za-z_]\w*)", d)
        if m:
            names.add(m.group(1))
    return {"names": sorted(n for n in names if IDENT.match(n)), "externs": sorted(scan.externs)}


def read_list(path):
    try:
        with open(path, encoding="utf-8") as f:
            return [line.rstrip("\n") for line in f if line.strip()]
    except OSError:
        return []


class Judgement:
    """What the readings of a library's files say about batching them.

    alone: {file: [reasons]} of the files that share no batch at all;
    names: {file: set of names} it declares at namespace scope that another
        file of the library also declares: two files with a name in common
        never share a batch;
    apart: {file: [reasons]}, the same in words.
    """

    def __init__(self):
        self.alone = defaultdict(list)
        self.names = defaultdict(set)
        self.apart = defaultdict(list)

    def clash(self, path, members):
        """The first name path shares with one of members, and that member."""
        for other in members:
            common = self.names.get(path, set()) & self.names.get(other, set())
            if common:
                return min(common), other
        return None


def judge(sources, headers, cache):
    judgement = Judgement()
    readings = {}
    for path in sources:
        reading = cache.get(path, "source", read_source)
        if reading is None:
            # A file that vanished stays out of the batches until the next
            # configuration drops it.
            judgement.alone[path].append("cannot be read")
            continue
        readings[path] = reading

    header_names = {}
    header_externs = set()
    for path in headers:
        reading = cache.get(path, "header", read_header) or {}
        for name in reading.get("names", []):
            header_names.setdefault(name, path)
        header_externs.update(reading.get("externs", []))

    # A name declared at namespace scope in two files, whatever namespace
    # each is in (a function inside one namespace calls a name of an
    # enclosing one as readily as its own): the same alias twice is no
    # clash.
    where = defaultdict(lambda: defaultdict(list))
    for path, reading in readings.items():
        for name, key, _, line in reading["decls"]:
            where[name][path].append((key, line))
    for name, files in sorted(where.items()):
        if len(files) < 2:
            continue
        keys = {key for entries in files.values() for key, _ in entries}
        if len(keys) == 1 and "=" in next(iter(keys)):
            continue
        for path, entries in files.items():
            others = sorted(p for p in files if p != path)
            named = ", ".join(others[:3])
            if len(others) > 3:
                named += " and %d more" % (len(others) - 3)
            judgement.names[path].add(name)
            judgement.apart[path].append("declares %s (line %d), as %s %s" % (
                name, entries[0][1], "does" if len(others) == 1 else "do", named))

    for path, reading in readings.items():
        alone = judgement.alone[path]
        for name, _, local, line in reading["decls"]:
            # A constant the header declares extern is that constant.
            if local and name in header_names and not (local == "const" and name in header_externs):
                alone.append("keeps %s (line %d) to itself, a name %s also declares" % (
                    name, line, header_names[name]))
        for macro in reading["macros_left"]:
            alone.append("leaves the macro %s defined at its end" % macro)
        for macro, line, before_include in reading["defines"]:
            if before_include:
                alone.append("defines the macro %s (line %d) before an #include" % (macro, line))
            elif macro in header_names:
                alone.append("defines the macro %s (line %d), a name %s also declares" % (
                    macro, line, header_names[macro]))
        for macro, line in reading["foreign_undefs"]:
            alone.append("#undef's %s (line %d), which it did not define" % (macro, line))
        for line in reading["using"]:
            alone.append("has a using-directive at namespace scope (line %d)" % line)
        for pragma, line in reading["pragmas"]:
            alone.append("leaves %s (line %d) in force" % (pragma, line))
        for included, line in reading["sources_included"]:
            alone.append("includes %s (line %d), which is no header" % (included, line))
    for table in (judgement.alone, judgement.apart):
        for path in list(table):
            if table[path]:
                table[path] = sorted(set(table[path]))
            else:
                del table[path]
    return judgement


def make_plan(sources, judgement, batch_size):
    """The batches of a library's files: [(folder, index, file)] of the
    batched files and [(folder, file)] of those compiled alone.

    Folder by folder, so that a file added or changed moves only its own
    folder's batches: the files that may share batches go, in order, into
    the first batch with room that holds no file they have a name in common
    with; ceil(n / batch_size) batches of even size when no names clash."""
    folders = defaultdict(list)
    for path in sorted(set(sources)):
        folders[os.path.dirname(path)].append(path)
    batched = []
    alone = []
    for folder, files in sorted(folders.items()):
        fit = [p for p in files if p not in judgement.alone]
        alone.extend((folder, p) for p in files if p in judgement.alone)
        if not fit:
            continue
        count = -(-len(fit) // batch_size)
        room = -(-len(fit) // count)
        batches = []
        for path in fit:
            for members in batches:
                if len(members) < room and not judgement.clash(path, members):
                    members.append(path)
                    break
            else:
                batches.append([path])
        # A file that had to open a batch of its own takes a file from the
        # largest batch that has one it may share a batch with.
        for single in [b for b in batches if len(b) == 1]:
            for donor in sorted((b for b in batches if len(b) > 2), key=len, reverse=True):
                movable = [p for p in donor if not judgement.clash(p, single)]
                if movable:
                    donor.remove(movable[-1])
                    single.append(movable[-1])
                    single.sort()
                    break
        index = 0
        for members in batches:
            if len(members) == 1:
                alone.append((folder, members[0]))
                continue
            batched.extend((folder, index, p) for p in members)
            index += 1
    return batched, alone


def plan_text(plan, judgement):
    """The plan as CMake reads it, one file a line: "batch", its folder, the
    batch's number in the folder, the file and, when it has names in common
    with other files of the library, those; or "alone", its folder, "-", the
    file and why. (No ';' in it: CMake would read one as a list's end.)"""
    batched, alone = plan

    def words(reasons):
        return " | ".join(reasons).replace(";", ",")

    lines = []
    for folder, index, path in batched:
        lines.append("batch\t%s\t%d\t%s\t%s\n" % (folder, index, path, words(judgement.apart.get(path, []))))
    for folder, path in sorted(alone):
        reasons = judgement.alone.get(path) or ["no other file of its folder can share a batch with it"]
        lines.append("alone\t%s\t-\t%s\t%s\n" % (folder, path, words(reasons + judgement.apart.get(path, []))))
    return "".join(lines)


def read_plan(path):
    """The batches of a plan file: {(folder, index): [files]}."""
    batches = defaultdict(list)
    for line in read_list(path):
        fields = line.split("\t")
        if len(fields) >= 4 and fields[0] == "batch":
            batches[(fields[1], fields[2])].append(fields[3])
    return batches


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return False
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return True


def target_files(folder, target):
    return (read_list(os.path.join(folder, target + ".sources")),
            read_list(os.path.join(folder, target + ".headers")))


def batch_size_of(text):
    try:
        size = int(text)
    except ValueError:
        size = 0
    if size < 1:
        raise SystemExit("unity-names.py: the batch size must be a whole number above 0, not %r" % text)
    return size


def decide_libraries(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    size, folder, targets = batch_size_of(argv[0]), argv[1], argv[2:]
    cache = ScanCache(os.path.join(folder, "names-cache.json"))
    for target in targets:
        sources, headers = target_files(folder, target)
        judgement = judge(sources, headers, cache)
        text = plan_text(make_plan(sources, judgement, size), judgement)
        write_if_changed(os.path.join(folder, target + ".batches"), text)
    cache.save()
    return 0


def check_library(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    stamp, size, folder, target = argv[0], batch_size_of(argv[1]), argv[2], argv[3]
    cache = ScanCache(os.path.join(folder, "names-cache.json"))
    sources, headers = target_files(folder, target)
    judgement = judge(sources, headers, cache)
    cache.save()
    plan_path = os.path.join(folder, target + ".batches")
    text = plan_text(make_plan(sources, judgement, size), judgement)
    try:
        with open(plan_path, encoding="utf-8") as f:
            current = f.read()
    except OSError:
        current = ""
    if text != current:
        # Whether the batches being built still hold: no file in one that
        # must be alone, no two files in one with a name in common.
        unfit = []
        for members in read_plan(plan_path).values():
            for k, path in enumerate(members):
                if path in judgement.alone:
                    unfit.append("%s %s" % (path, " | ".join(judgement.alone[path])))
                    continue
                clash = judgement.clash(path, members[k + 1:])
                if clash:
                    unfit.append("%s and %s, in one batch, both declare %s" % (path, clash[1], clash[0]))
        # The next build configures again with the new batches.
        write_if_changed(plan_path, text)
        if unfit:
            print("Files of %s that can no longer share their batch:" % target, file=sys.stderr)
            for line in unfit:
                print("  " + line, file=sys.stderr)
            print("The next build configures again first and batches them anew: run the build again. "
                  "Nothing needs renaming.", file=sys.stderr)
            return 1
    with open(stamp, "w", encoding="utf-8") as f:
        f.write(target + "\n")
    return 0


def main(argv):
    if argv[:1] == ["--library"]:
        return decide_libraries(argv[1:])
    if argv[:1] == ["--library-check"]:
        return check_library(argv[1:])
    return check_tests(argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
