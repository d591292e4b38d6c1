#!/usr/bin/python3
"""Small input-method dictionaries for the dictionary services' tests, and
what the searches must find in them.

    make_dicts.py OUT_DIR                 the small dictionaries
    make_dicts.py OUT_DIR --large MB      also eng_large.db, about MB MiB
    make_dicts.py OUT_DIR --bench ROWS    only py_bench.db, ROWS single words

Writes SQLite files (English, pinyin and WuBi, with their user versions) and
expected.txt: one case a line, the case name, then tab-separated values.
A case "<name>" lists candidates, "<name>.codes" the stored codes beside
them and "<name>.count" the number a search returns. The expectations come
from the rows below through plain Python (filtering, grouping, ordering,
duplicates), never from running the SQL; ties in an ordering are refused so
that the database cannot choose an order of its own.
"""

import os
import random
import re
import sqlite3
import string
import sys

LETTERS = string.ascii_uppercase

# ---- English -------------------------------------------------------------
# (LETTERS, WORD, CONTENT, COUNT, TYPE, CLICK)
ENGLISH = [
    ("h", "hello", "hello", 10, 2, 0),
    ("h", "hello", "hello", 5, 2, 1),     # same group: counts and clicks add up
    ("h", "hell", "hello", 2, 2, 9),      # another group with the same content
    ("h", "help", "help", 30, 2, 0),
    ("h", "helm", "Helm", 1, 3, 0),       # a higher type comes first
    ("h", "hex", "hex", 50, 0, 0),        # type 0: never offered
    ("h", "heap", "heap", 7, 2, 2),
    ("h", "herb", "", 3, 2, 0),           # no content: offers nothing
    ("hw", "helloworld", "hello world", 4, 2, 0),
    ("h", "world", "world", 1, 2, 0),     # letters h, but another word
]
# Many words of one letter for the limit and offset cases.
ENGLISH += [("z", "zeta%02d" % n, "Zeta%02d" % n, 100 - n, 2, 0) for n in range(35)]
ENGLISH_USER_WORD = ("u", "userword", "userword", 0, 1, 0)


def like(value, pattern):
    """SQLite's LIKE: % any run, _ one byte, ASCII letters without case."""
    expr = "".join(".*" if c == "%" else "." if c == "_" else re.escape(c) for c in pattern)
    return re.fullmatch(expr, value, re.IGNORECASE | re.DOTALL | re.ASCII) is not None


def refuse_ties(keys, what):
    if len(set(keys)) != len(keys):
        raise SystemExit("make_dicts.py: tie in the order of " + what)


def first_upper(text, upper):
    if not text:
        return text
    return (text[0].upper() if upper else text[0].lower()) + text[1:] if text[0].isascii() else text


def english_search(keys, fuzzy, caps, limit=0, offset=0):
    keys = [k for k in keys if k]
    letters = "".join(k[0] for k in keys)
    pattern = "".join(k + ("%" if fuzzy else "") for k in keys)
    groups = {}
    for (l, w, c, count, typ, click) in ENGLISH:
        if typ == 0 or not like(l, letters) or not like(w, pattern):
            continue
        g = groups.setdefault((l, w, c), [0, 0, 0])
        g[0] = max(g[0], typ)
        g[1] += click
        g[2] += count
    order = sorted(groups.items(), key=lambda kv: (-kv[1][0], -kv[1][1], -kv[1][2]))
    refuse_ties([tuple(v) for _, v in order], "English " + pattern)
    order = page(order, limit, offset)
    words, codes = [], []
    for (l, w, c), _ in order:
        if not c:
            continue
        cand = first_upper(c, caps)
        if cand in words:
            continue
        words.append(cand)
        codes.append(w)
    return words, codes


# ---- Pinyin --------------------------------------------------------------
# (LETTERS, PINYIN, WORDS, COUNT) per dictionary.
PINYIN = {
    "user": [
        ("zg", "zhongguo", "中国", 5),
        ("zg", "zhongguo", "种果", 1),
        ("ng", "nihao", "你好", 2),
    ],
    "domain": [
        ("zg", "zhongguo", "中国", 9),     # also in the user dictionary
        ("zg", "zhongguo", "中锅", 3),
        ("zg", "zhongaguo", "钟阿国", 4),  # only the fuzzy pattern reaches it
    ],
    "words": [
        ("zg", "zhongguo", "中国", 100),
        ("zg", "zhongguo", "众国", 50),
        ("zgr", "zhongguoren", "中国人", 80),
        ("zgr", "zhongguoren", "中国人民", 60),
        ("zgx", "zhongguoxian", "中国线", 70),
        ("zg", "zhonggong", "中共", 20),
        ("nh", "nihao", "你好", 90),
        ("nhm", "nihaoma", "你好吗", 40),
    ],
    "word": [
        ("zg", "zhongguo", "中國", 7),
        ("zg", "zhongguo", "中国", 1),     # listed already by a phrase dictionary
        ("z", "zhong", "中", 500),
        ("z", "zhong", "种", 300),
        ("g", "guo", "国", 400),
        ("zgr", "zhongguoren", "中国人", 3),
        ("zgrm", "zhongguorenmin", "中国人民", 2),
        ("n", "ni", "你", 600),
        ("h", "hao", "好", 550),
    ],
}
PINYIN_ORDER = ["user", "domain", "words"]


def page(rows, limit, offset):
    """The rows a LIMIT and OFFSET clause leaves (no clause for limit 0)."""
    if limit <= 0:
        return rows
    return rows[offset:offset + limit] if offset > 0 else rows[:limit]


def coded_run(rows, cond, words, codes, what, keep_empty=True, limit=0, offset=0):
    """One query over (LETTERS, code, WORDS, COUNT) rows: the rows that
    pass, by count highest first, paged; each new word (an empty one only
    when kept) and its code appended. The number appended."""
    rows = [r for r in rows if cond(r)]
    rows.sort(key=lambda r: -r[3])
    refuse_ties([r[3] for r in rows], what)
    rows = page(rows, limit, offset)
    n = 0
    for (_, code, w, _) in rows:
        if (not w and not keep_empty) or w in words:
            continue
        words.append(w)
        codes.append(code)
        n += 1
    return n


def pinyin_run(dict_name, cond, words, codes, limit=0, offset=0):
    return coded_run(PINYIN[dict_name], cond, words, codes, "pinyin " + dict_name, True, limit, offset)


def pinyin_search(keys, fuzzy, limit=0, offset=0):
    keys = [k for k in keys if k]
    letters = "".join(k[0] for k in keys)
    pattern = "".join(k + ("%" if fuzzy else "") for k in keys)
    match = (lambda py: like(py, pattern)) if fuzzy else (lambda py: py == pattern)
    words, codes = [], []
    for d in PINYIN_ORDER:
        pinyin_run(d, lambda r: r[0] == letters and match(r[1]), words, codes, limit, offset)
    count = pinyin_run("word", lambda r: match(r[1]), words, codes, limit, offset)
    return words, codes, count


def pinyin_prefix(keys):
    keys = [k for k in keys if k]
    letters = "".join(k[0] for k in keys)
    prefix = "".join(keys) + "%"
    words, codes = [], []
    for d in PINYIN_ORDER:
        pinyin_run(d, lambda r: like(r[0], letters) and like(r[1], prefix), words, codes)
    count = pinyin_run("word", lambda r: like(r[1], prefix), words, codes)
    return words, codes, count


def pinyin_remainder(pinyin, chosen):
    found, scratch = [], []
    for d in PINYIN_ORDER + ["word"]:
        pinyin_run(d, lambda r: like(r[1], pinyin + "%") and r[2].startswith(chosen), found, scratch)
    rest, phrases = [], []
    for w in found:
        if len(w.encode()) <= len(chosen.encode()):
            continue
        tail = w[len(chosen):]
        if tail in rest:
            continue
        rest.append(tail)
        phrases.append(w)
    return rest, phrases


# ---- WuBi ----------------------------------------------------------------
# (LETTERS, WUBI, WORDS, COUNT)
WUBI = {
    "user": [
        ("ggll", "ggll", "王王", 5),
        ("ggll", "ggll", "", 9),          # an empty word adds nothing
        ("ggl", "ggl", "王", 1),
        ("x", "gdgd", "夫夫", 1),           # same code and word as learned later, other letters
    ],
    "word": [
        ("ggll", "ggll", "王王", 50),       # listed already from the user dictionary
        ("ggll", "ggll", "丰丰", 30),
        ("ggll", "ggll", "五五", 20),
        ("ggall", "ggall", "甲", 4),
        ("gglla", "gglla", "乙", 6),
    ],
}


def wubi_run(dict_name, column, cond, words, codes):
    return coded_run(WUBI[dict_name], lambda r: cond(r[column]), words, codes, "WuBi " + dict_name, False)


def wubi_search(code, use_like):
    match = (lambda v: like(v, code)) if use_like else (lambda v: v == code)
    words, codes = [], []
    wubi_run("user", 0, match, words, codes)
    count = wubi_run("word", 1, match, words, codes)
    return words, codes, count


# ---- Files ---------------------------------------------------------------

def create(path, version, columns):
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    for letter in LETTERS:
        db.execute("CREATE TABLE %s (ID INTEGER PRIMARY KEY, %s)" % (columns[0] + letter, columns[1]))
    db.execute("PRAGMA user_version = %d" % version)
    return db


def english_file(path, version, extra=()):
    db = create(path, version, ("SysImeDict_", "LETTERS TEXT, WORD TEXT, CONTENT TEXT, COUNT INTEGER, "
                                               "TYPE INTEGER, CLICK INTEGER"))
    for row in list(ENGLISH) + list(extra):
        db.execute("INSERT INTO SysImeDict_%s (LETTERS, WORD, CONTENT, COUNT, TYPE, CLICK) VALUES (?,?,?,?,?,?)"
                   % row[0][0].upper(), row)
    db.commit()
    return db


def chinese_file(path, version, code_column, rows):
    db = create(path, version, ("SysChineseImeWords_", "LETTERS TEXT, %s TEXT, WORDS TEXT, COUNT INTEGER"
                                % code_column))
    for row in rows:
        table = "SysChineseImeWords_" + (row[0][0].upper() if code_column == "PINYIN" else row[1][0].upper())
        db.execute("INSERT INTO %s (LETTERS, %s, WORDS, COUNT) VALUES (?,?,?,?)" % (table, code_column), row)
    db.commit()
    db.close()


def write_small(out):
    english_file(os.path.join(out, "eng_sys.db"), 3).close()
    english_file(os.path.join(out, "eng_user_same.db"), 3, [ENGLISH_USER_WORD]).close()
    english_file(os.path.join(out, "eng_user_old.db"), 2, [ENGLISH_USER_WORD]).close()
    for name, rows in PINYIN.items():
        chinese_file(os.path.join(out, "py_%s.db" % name), 1, "PINYIN", rows)
    for name, rows in WUBI.items():
        chinese_file(os.path.join(out, "wb_%s.db" % name), 1, "WUBI", rows)

    lines = []

    def case(name, words, codes=None, count=None):
        lines.append("\t".join([name] + words))
        if codes is not None:
            lines.append("\t".join([name + ".codes"] + codes))
        if count is not None:
            lines.append("%s.count\t%d" % (name, count))

    for name, keys, fuzzy in [("eng.hello", ["hello"], False), ("eng.he", ["he"], True),
                              ("eng.hw", ["hello", "world"], False), ("eng.z", ["z"], True)]:
        for caps in (False, True):
            w, c = english_search(keys, fuzzy, caps)
            case(name + (".caps" if caps else ""), w, c, len(w))
    w, c = english_search(["z"], True, False, 10, 20)
    case("eng.z.page", w, c, len(w))
    w, c = english_search(["z"], True, False, 10)
    case("eng.z.first", w, c, len(w))

    for name, keys, fuzzy in [("py.zhongguo", ["zhong", "guo"], False), ("py.zhongguo.fuzzy", ["zhong", "guo"], True),
                              ("py.nihao", ["ni", "hao"], False)]:
        w, c, n = pinyin_search(keys, fuzzy)
        case(name, w, c, n)
    for offset in (0, 1):
        w, c, n = pinyin_search(["zhong", "guo"], False, 1, offset)
        case("py.zhongguo.limit1.offset%d" % offset, w, c, n)
    w, c, n = pinyin_prefix(["zhong", "guo"])
    case("py.zhongguo.prefix", w, c, n)
    rest, phrases = pinyin_remainder("zhongguo", "中国")
    case("py.remainder", rest, phrases)

    for name, code, use_like in [("wb.exact", "ggll", False), ("wb.fuzzy", "gg%ll%", True),
                                 ("wb.prefix", "ggll%", True)]:
        w, c, n = wubi_search(code, use_like)
        case(name, w, c, n)

    with open(os.path.join(out, "expected.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def write_large(out, mib):
    """An English dictionary padded with blobs, so that copying it takes a while."""
    db = english_file(os.path.join(out, "eng_large.db"), 3)
    db.execute("CREATE TABLE Padding (DATA BLOB)")
    block = 1 << 20
    for _ in range(mib):
        db.execute("INSERT INTO Padding VALUES (randomblob(?))", (block,))
    db.commit()
    db.close()


def write_bench(out, rows):
    """Single words spread over the letters: syllable pairs and their counts."""
    rng = random.Random(1217)
    path = os.path.join(out, "py_bench.db")
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    for letter in LETTERS:
        db.execute("CREATE TABLE SysChineseImeWords_%s (ID INTEGER PRIMARY KEY, LETTERS TEXT, PINYIN TEXT, "
                   "WORDS TEXT, COUNT INTEGER)" % letter)
        db.execute("CREATE INDEX Idx_%s ON SysChineseImeWords_%s (PINYIN)" % (letter, letter))
    db.execute("PRAGMA user_version = 1")
    syllables = ["a", "ai", "an", "ba", "bei", "chang", "da", "de", "er", "fa", "guo", "hao", "jia", "ke", "li",
                 "ma", "ni", "ou", "pa", "qi", "ren", "shi", "ta", "wo", "xi", "ya", "zhong"]
    for n in range(rows):
        first = rng.choice(syllables)
        second = rng.choice(syllables)
        word = chr(0x4E00 + rng.randrange(0x5000)) + chr(0x4E00 + rng.randrange(0x5000))
        db.execute("INSERT INTO SysChineseImeWords_%s (LETTERS, PINYIN, WORDS, COUNT) VALUES (?,?,?,?)"
                   % first[0].upper(), (first[0] + second[0], first + second, word, rng.randrange(1000000)))
    db.commit()
    db.close()


def main():
    if len(sys.argv) < 2:
        raise SystemExit("usage: make_dicts.py OUT_DIR [--large MB | --bench ROWS]")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    if len(sys.argv) >= 4 and sys.argv[2] == "--bench":
        write_bench(out, int(sys.argv[3]))
        return
    write_small(out)
    if len(sys.argv) >= 4 and sys.argv[2] == "--large":
        write_large(out, int(sys.argv[3]))


if __name__ == "__main__":
    main()
