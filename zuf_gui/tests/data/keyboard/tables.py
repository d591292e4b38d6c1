#!/usr/bin/python3
"""Turns the on-screen keyboard's tables, written as text in tables.txt, into
the codes the library holds, one fact per line in table_codes.txt:

  table <language> <state> <index> <code>      (47 per language and state)
  none <language> <state>                      (a state without a table)
  dead <name> <code>                           (the accent of each dead key)
  comp <family> <name> <index> <base> <composed>

States: 0 normal, 1 Caps Lock, 2 Shift, 3 Caps Lock + Shift, 4 AltGr,
5 Caps Lock + AltGr. A state without a table is written as 47 zeros as well,
so that every language has 6 x 47 entries. A code is the character's UTF-8
bytes with the first byte in the lowest byte (ASCII is its own code).

With --check it writes nothing and fails when table_codes.txt differs.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
STATES = ["normal", "Caps Lock", "Shift", "Caps Lock + Shift", "AltGr", "Caps Lock + AltGr"]
KEYS = 47
ROWS = [13, 13, 11, 10]


def code(token):
    """The code of one character as the text writes it."""
    if token == "∅":
        return 0
    if token == "blank":
        return 32
    if token.startswith("U+") and len(token) > 2:
        token = chr(int(token[2:], 16))
    elif token.startswith("(") and token.endswith(")") and len(token) > 2:
        return int(token[1:-1])
    if len(token) != 1:
        raise ValueError("not one character: %r" % token)
    value = 0
    for i, b in enumerate(token.encode("utf-8")):
        value |= b << (8 * i)
    return value


def state_codes(text, where):
    rows = [r.split() for r in text.split("‖")]
    if [len(r) for r in rows] != ROWS:
        raise ValueError("%s: rows of %s keys, not %s" % (where, [len(r) for r in rows], ROWS))
    return [code(t) for r in rows for t in r]


def parse(path):
    languages = {}   # name -> [codes or None] * 6, in file order
    order = []
    dead = {}        # accent name -> code
    compositions = []  # (family, name, [(base, composed)])
    section = None
    with open(path, encoding="utf-8") as f:
        lines = [l.rstrip("\n") for l in f]
    for number, line in enumerate(lines, 1):
        where = "%s:%d" % (os.path.basename(path), number)
        if not line.strip() or line.startswith("#"):
            continue
        if not line.startswith("- "):
            if not line.endswith(":"):
                raise ValueError("%s: a heading ends with ':'" % where)
            section = line[:-1].split(" (")[0]
            if section.endswith(" compositions"):
                section = ("comp", section[:-len(" compositions")])
            elif section == "Dead keys":
                section = ("dead", None)
            else:
                if section in languages:
                    raise ValueError("%s: %s twice" % (where, section))
                languages[section] = [None] * len(STATES)
                order.append(section)
                section = ("lang", section)
            continue
        label, _, value = line[2:].partition(": ")
        kind, name = section
        if kind == "dead":
            dead[label] = code(value)
        elif kind == "comp":
            accent, _, count = label.partition(" (")
            pairs = []
            for item in value.split(", "):
                base, composed = item.split(" → ")
                pairs.append((code(base), code(composed)))
            if count != "%d entries)" % len(pairs):
                raise ValueError("%s: %s has %d entries" % (where, accent, len(pairs)))
            if accent not in dead:
                raise ValueError("%s: no dead key named %s" % (where, accent))
            compositions.append((name, accent, pairs))
        else:
            if label not in STATES:
                raise ValueError("%s: no state %r" % (where, label))
            tables = languages[name]
            state = STATES.index(label)
            if value == "none":
                tables[state] = "none"
            elif value.startswith("as "):
                other = value[3:]
                if other in STATES:
                    tables[state] = tables[STATES.index(other)]
                elif other in languages:
                    tables[state] = languages[other][state]
                else:
                    raise ValueError("%s: %r names nothing before it" % (where, value))
            else:
                tables[state] = state_codes(value, where)
    for name in order:
        if any(t is None for t in languages[name]):
            raise ValueError("%s lacks a state" % name)
    return order, languages, dead, compositions


def facts(path):
    order, languages, dead, compositions = parse(path)
    out = []
    for name in order:
        for state, table in enumerate(languages[name]):
            if table == "none":
                out.append("none %s %d" % (name, state))
                table = [0] * KEYS
            out.extend("table %s %d %d %d" % (name, state, i, c) for i, c in enumerate(table))
    out.extend("dead %s %d" % (name, c) for name, c in dead.items())
    for family, accent, pairs in compositions:
        out.extend("comp %s %s %d %d %d" % (family.replace(" ", "_"), accent, i, b, c)
                   for i, (b, c) in enumerate(pairs))
    return "\n".join(out) + "\n"


def main():
    text = facts(os.path.join(HERE, "tables.txt"))
    target = os.path.join(HERE, "table_codes.txt")
    if "--check" in sys.argv[1:]:
        with open(target, encoding="utf-8") as f:
            if f.read() != text:
                print("table_codes.txt is out of date: run tables.py")
                return 1
        return 0
    with open(target, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
