#!/usr/bin/python3
"""A model of the European and Russian engine's key handling.

It follows the engine's steps on its own, over the second transcription of
the keyboard tables (keyboard_tables.py): the waiting dead key and its
combination, the dead keys themselves, AltGr through the AltGr tables,
Alt, Caps Lock through the Caps Lock table, and the key map.

Usage: iso8859_model.py OUT_FILE
Writes one case a line:
  <lang> <layout> <caps> <keys> => <verdicts> <text>
where <keys> is a comma list of key:modifiers, <verdicts> a comma list of
the verdict of each key, and <text> the hex of the last result's bytes
("-" when empty). Each case starts from a new engine.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import keyboard_tables as kt  # noqa: E402
import functools  # noqa: E402

KEYBOARDS = kt.keyboards()
DEAD = kt.dead_configs()

KINDS = kt.KINDS
COMBINE = ["CIRCUMFLEX", "DIAERESIS", "GRAVE", "ACUTE", "TILDE", "CARON", "BREVE", "DEGREE", "OGONEK",
           "DOTABOVE", "DOUBLEACUTE", "CEDILLA"]
DEAD_TEST = ["CIRCUMFLEX", "DIAERESIS", "GRAVE", "TILDE", "ACUTE", "CARON", "BREVE", "DEGREE", "OGONEK",
             "DOTABOVE", "DOUBLEACUTE", "CEDILLA"]
SHIFT, ALT, ALTGR = 0x1, 0x2, 0x10


@functools.lru_cache(maxsize=None)
def composition(text):
    return kt.pairs(text) if text else []


def find(table, key):
    for k, c in table:
        if k == key:
            return c
    return 0


class Engine:
    def __init__(self, lang, layout, caps):
        self.kb = KEYBOARDS.get((lang, layout))
        d = DEAD.get((lang, layout))
        self.dead = d
        self.caps = caps
        self.pressed = None
        self.result = [0, 0, 0]

    def state(self, mods):
        return (4 if self.caps else 0) + (2 if mods & SHIFT else 0) + (8 if mods & ALTGR else 0)

    def dead_key(self, kind, mods):
        if self.dead is None:
            return 0
        for k, key, states in self.dead["dead"]:
            if k == kind and self.state(mods) in states:
                return kt.code(key)
        return 0

    def dead_kind(self, key, mods):
        if self.dead is None or key == 0:
            return None
        for kind in DEAD_TEST:
            if key == self.dead_key(kind, mods):
                return kind
        return None

    def put(self, c):
        if self.result[0] == 0:
            self.result[0] = c
        else:
            self.result[1] = c
        if self.result[1] != 0:
            self.pressed = None

    def key(self, key, mods):
        if self.pressed is None:
            self.result = [0, 0, 0]
        if self.pressed is not None:
            kind = self.pressed
            self.result[0] = self.dead_key(kind, mods)
            table = composition(self.dead["comp"].get(kind, ""))
            composed = find(table, key)
            if composed:
                self.result[0] = composed
                self.pressed = None
                return 2
            if self.dead_kind(key, mods) is not None:
                self.result[1] = key
                self.pressed = None
                return 2
            if key == 32:
                self.pressed = None
                return 2
        kind = self.dead_kind(key, mods)
        if kind is not None:
            self.pressed = kind
            return 1
        if mods & ALTGR and self.kb is not None:
            use_first = not (self.caps and key in self.kb["capslist"])
            table = self.kb["altgr"] if use_first != bool(mods & SHIFT) else self.kb["altgrshift"]
            found = find(table, key)
            if found:
                self.put(found)
                return 2
            # No AltGr dead keys are registered: the key is swallowed.
            return 1
        if mods & ALT:
            return 1
        if self.kb is None:
            return 0
        if self.caps:
            replaced = find(self.kb["caps"], key)
            if replaced:
                key = replaced
        if key in self.kb["keymap"]:
            c = self.kb["keymap"][key]
        elif key == 32:
            c = 32
        else:
            return 0
        self.put(c)
        return 2

    def text(self):
        out = b""
        for v in self.result:
            for i in range(4):
                b = (v >> (8 * i)) & 0xFF
                if b == 0:
                    break
                out += bytes([b])
        return out.hex() or "-"


def case(lang, layout, caps, keys):
    engine = Engine(lang, layout, caps)
    verdicts = [engine.key(k, m) for k, m in keys]
    return "%d %d %d %s => %s %s" % (lang, layout, caps, ",".join("%d:%d" % km for km in keys),
                                      ",".join(map(str, verdicts)), engine.text())


def main():
    lines = []
    languages = sorted(KEYBOARDS)
    for lang, layout in languages:
        keys = list(range(32, 127)) + (list(range(169, 222)) if lang == 9 else [])
        for caps in (0, 1):
            for mods in (0, SHIFT, ALT, ALTGR, ALTGR | SHIFT):
                for key in keys:
                    lines.append(case(lang, layout, caps, [(key, mods)]))
    for (lang, layout), d in sorted(DEAD.items()):
        for kind, key, states in d["dead"]:
            state = states[0]
            mods = (SHIFT if state & 2 else 0) | (ALTGR if state & 8 else 0)
            caps = 1 if state & 4 else 0
            for second in range(32, 127):
                for second_mods in sorted({mods, mods ^ SHIFT, 0}):
                    lines.append(case(lang, layout, caps, [(kt.code(key), mods), (second, second_mods)]))
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
