#!/usr/bin/python3
"""A second transcription of the keyboard and dead-key tables.

The engines' tables are written once as constant data in the library; this
script holds them again, in the notation they are specified in (key→char,
letters and digits for themselves, #N for any other ASCII code, anything
else as the character itself), and writes every record in one canonical
form so that the library's test can compare each registered record with it
entry by entry.

Characters are their UTF-8 bytes with the first byte in the lowest byte.

Writes keyboard_tables.txt beside this script, one fact per line:
  keymap <lang> <layout> <key> <char>          (one per key, by key)
  caps|altgr|altgrshift <lang> <layout> <i> <key> <char>   (in table order)
  capslist <lang> <layout> <i> <key>
  copy <lang> <layout> <flag>
  dead <lang> <layout> <kind> <key> <state,state...>
  comp <lang> <layout> <kind> <i> <key> <char>
  nodead <lang> <layout>                        (a keyboard record without dead keys)
Kinds: 0 GRAVE 1 TILDE 2 DIAERESIS 3 CIRCUMFLEX 4 ACUTE 5 CARON 6 BREVE
7 DEGREE 8 OGONEK 9 DOTABOVE 10 DOUBLEACUTE 11 CEDILLA.
With --check it writes nothing and fails when the file differs.
"""

import os
import sys

KINDS = ["GRAVE", "TILDE", "DIAERESIS", "CIRCUMFLEX", "ACUTE", "CARON", "BREVE", "DEGREE", "OGONEK",
         "DOTABOVE", "DOUBLEACUTE", "CEDILLA"]


def code(token):
    """The stored value of one notation token."""
    if token.startswith("#") and len(token) > 1:
        return int(token[1:])
    data = token.encode("utf-8")
    value = 0
    for i, b in enumerate(data):
        value |= b << (8 * i)
    return value


def keys(text):
    return [code(t) for t in text.split()]


def pairs(text):
    out = []
    for item in text.split(", "):
        k, c = item.strip().split("→")
        out.append((code(k), code(c)))
    return out


def key_map(key_list, changes=""):
    m = {k: k for k in key_list}
    for k, c in pairs(changes) if changes else []:
        m[k] = c
    return m


ENGLISH_KEYS = keys("1 2 3 4 5 6 7 8 9 0 #45 #61 a b c d e f g h i j k l m n o p q r s t u v w x y z #59 #44 "
                    "#46 #47 #91 #92 #93 #39 #96 A B C D E F G H I J K L M N O P Q R S T U V W X Y Z #33 #64 "
                    "#35 #36 #37 #94 #38 #42 #40 #41 #95 #43 #123 #125 #58 #34 #60 #62 #63 #126")

HUNGARIAN_KEYS = keys("#96 1 2 3 4 5 6 7 8 9 0 #45 #61 q w e r t y u i o p #91 #93 #92 a s d f g h j k l #59 "
                      "#39 z x c v b n m #44 #46 #47 #126 #33 #64 #35 #36 #37 #94 #38 #42 #40 #41 #95 #43 Q W E "
                      "R T Y U I O P #123 #125 #124 A S D F G H J K L #58 #34 Z X C V B N M #60 #62 #63")


def keyboards():
    kb = {}
    english = {
        "keymap": key_map(ENGLISH_KEYS),
        "altgr": pairs("1→¡, 2→², 3→³, 4→£, 5→€, Q→ä, q→ä, W→å, w→å, E→é, e→é, R→®, r→®, T→þ, t→þ, Y→ü, "
                       "y→ü, U→ú, u→ú, I→í, i→í, O→ó, o→ó, P→ö, p→ö, A→á, a→á, S→ß, s→ß, D→ð, d→ð, F→š, "
                       "f→š, G→ž, g→ž, H→œ, h→œ, J→ÿ, j→ÿ, L→ø, l→ø, Z→æ, z→æ, C→©, c→©, N→ñ, n→ñ, M→µ, "
                       "m→µ, #45→¥, #61→×, #91→«, #93→», #92→¬, #59→¶, #47→¿, #44→ç, #60→ç"),
        "altgrshift": pairs("1→¹, #33→¹, Q→Ä, q→Ä, W→Å, w→Å, E→É, e→É, T→Þ, t→Þ, Y→Ü, y→Ü, U→Ú, u→Ú, "
                            "I→Í, i→Í, O→Ó, o→Ó, P→Ö, p→Ö, A→Á, a→Á, S→§, s→§, D→Ð, d→Ð, F→Š, f→Š, G→Ž, "
                            "g→Ž, H→Œ, h→Œ, J→Ÿ, j→Ÿ, L→Ø, l→Ø, Z→Æ, z→Æ, C→¢, c→¢, N→Ñ, n→Ñ, #61→÷, "
                            "#43→÷, #59→º, #58→º, #44→Ç, #60→Ç"),
        "capslist": keys("Q q W w E e T t Y y U u I i O o P p A a D d F f G g H h J j L l Z z N n #44 #60"),
        "caps": [],
        "copy": 0,
    }
    kb[(1, 15)] = english
    for lang in (12, 11, 2, 3, 14, 5, 15, 6, 4, 16):
        kb[(lang, 15)] = dict(english, copy=1)

    kb[(7, 5)] = {
        "keymap": key_map(
            keys("#96 q w e r t y u i o p #91 #93 a s d f g h j k l #59 #39 z x c v b n m #44 #46 #47 #126 #33 "
                 "#64 #35 #36 #37 #94 #38 #42 #40 #41 #95 #43 #124 Q W E R T Y U I O P #123 #125 A S D F G H J "
                 "K L #58 #34 Z X C V B N M #60 #62 #63"),
            "#96→ё, q→й, w→ц, e→у, r→к, t→е, y→н, u→г, i→ш, o→щ, p→з, #91→х, #93→ъ, a→ф, s→ы, d→в, f→а, "
            "g→п, h→р, j→о, k→л, l→д, #59→ж, #39→э, z→я, x→ч, c→с, v→м, b→и, n→т, m→ь, #44→б, #46→ю, "
            "#47→#46, #126→Ё, #64→#34, #35→№, #36→#59, #94→#58, #38→#63, #124→#47, Q→Й, W→Ц, E→У, R→К, "
            "T→Е, Y→Н, U→Г, I→Ш, O→Щ, P→З, #123→Х, #125→Ъ, A→Ф, S→Ы, D→В, F→А, G→П, H→Р, J→О, K→Л, L→Д, "
            "#58→Ж, #34→Э, Z→Я, X→Ч, C→С, V→М, B→И, N→Т, M→Ь, #60→Б, #62→Ю, #63→#44"),
        "caps": pairs("#96→#126, #91→#123, #93→#125, #59→#58, #39→#34, #44→#60, #46→#62, #126→#96, #123→#91, "
                      "#125→#93, #58→#59, #34→#39, #60→#44, #62→#46"),
        "altgr": [], "altgrshift": [], "capslist": [], "copy": 0,
    }

    kb[(8, 2)] = {
        "keymap": key_map(ENGLISH_KEYS),
        "altgr": pairs("A→ą, a→ą, C→ć, c→ć, E→ę, e→ę, L→ł, l→ł, N→ń, n→ń, O→ó, o→ó, S→ś, s→ś, U→€, u→€, "
                       "X→ź, x→ź, Z→ż, z→ż"),
        "altgrshift": pairs("A→Ą, C→Ć, E→Ę, L→Ł, N→Ń, O→Ó, S→Ś, X→Ź, Z→Ż"),
        "capslist": keys("A a C c E e L l N n O o S s X x Z z"),
        "caps": [], "copy": 0,
    }

    kb[(9, 2)] = {
        "keymap": key_map(
            keys("#96 1 2 3 4 5 6 7 8 9 0 #45 q w e r t y u i o p #91 #93 a s d f g h j k l #59 #39 z x c v b n "
                 "m #44 #46 #47 #126 #33 #64 #35 #36 #37 #94 #38 #42 #40 #41 #95 #124 Q W E R T Y U I O P #123 "
                 "#125 A S D F G H J K L #58 #34 Z X C V B N M #60 #62 #63 #204 #169 #200 #216 #174 #221 #193 "
                 "#205 #201 #218 #217"),
            "#96→#59, 1→#43, 2→ě, 3→š, 4→č, 5→ř, 6→ž, 7→ý, 8→á, 9→í, 0→é, #45→#61, y→z, #91→ú, #93→#41, "
            "#59→ů, #39→§, z→y, #47→#45, #126→#124, #33→1, #64→2, #35→3, #36→4, #37→5, #94→6, #38→7, "
            "#42→8, #40→9, #41→0, #95→#37, #124→#39, Y→Z, #123→#47, #125→#40, #58→#34, #34→#33, Z→Y, "
            "#60→#63, #62→#58, #63→#95, #204→Ě, #169→Š, #200→Č, #216→Ř, #174→Ž, #221→Ý, #193→Á, #205→Í, "
            "#201→É, #218→Ú, #217→Ů"),
        "caps": pairs("2→#204, 3→#169, 4→#200, 5→#216, 6→#174, 7→#221, 8→#193, 9→#205, 0→#201, #91→#218, "
                      "#59→#217"),
        "altgr": [], "altgrshift": [], "capslist": [], "copy": 0,
    }

    kb[(10, 9)] = {
        "keymap": key_map(
            keys("#96 1 2 3 4 5 6 7 8 9 0 #45 #61 q w e r t y u i o p #91 #93 #92 a s d f g h j k l #59 #39 z x "
                 "c v b n m #44 #46 #47 #126 #33 #64 #35 #36 #37 #94 #38 #42 #40 #41 #95 #43 Q W E R T Y U I O "
                 "P #123 #125 #124 A S D F G H J K L #58 #34 Z X C V B N M #60 #62 #63")),
        "caps": pairs("#95→#45, #43→#61, #123→#91, #125→#93, #124→#92, #58→#59, #34→#39, #60→#44, #62→#46, "
                      "#63→#47"),
        "altgr": pairs("1→¡, 2→², 3→³, 4→£, #45→¥, #61→×, q→ä, w→å, e→é, r→®, y→ü, u→ú, i→í, o→ó, p→ö, "
                       "#91→«, #93→», #92→¬, a→á, s→ß, k→ş, l→ø, #59→¶, #39→ı, z→æ, c→©, n→ñ, m→µ, #44→ç, "
                       "#46→ğ, #47→¿, #33→¡, #64→², #35→³, #36→£, #95→¥, #43→×, Q→ä, W→å, E→é, R→®, Y→ü, "
                       "U→ú, I→í, O→ó, P→ö, #123→«, #125→», #124→¬, A→á, S→ß, K→ş, L→ø, #58→¶, #34→ı, "
                       "Z→æ, C→©, N→ñ, M→µ, #60→ç, #62→ğ, #63→¿"),
        "altgrshift": pairs("1→¹, #61→÷, q→Ä, w→Å, e→É, y→Ü, u→Ú, i→Í, o→Ó, p→Ö, a→Á, s→§, k→Ş, l→Ø, "
                            "#59→º, #39→İ, z→Æ, c→¢, n→Ñ, #44→Ç, #46→Ğ, #33→¹, #43→÷, Q→Ä, W→Å, E→É, "
                            "Y→Ü, U→Ú, I→Í, O→Ó, P→Ö, A→Á, S→§, K→Ş, L→Ø, #58→º, #34→İ, Z→Æ, C→¢, N→Ñ, "
                            "#60→Ç, #62→Ğ"),
        "capslist": keys("Q W E Y U I O P A K L #34 Z N #44 #46 q w e y u i o p a k l #39 z n #60 #62"),
        "copy": 0,
    }

    kb[(17, 2)] = {
        "keymap": key_map(
            HUNGARIAN_KEYS,
            "#96→0, 0→ö, #45→ü, #61→ó, y→z, #91→ő, #93→ú, #92→ű, #59→é, #39→á, z→y, #47→#45, #126→§, "
            "#33→#39, #64→#34, #35→#43, #36→#33, #94→#47, #38→#61, #42→#40, #40→#41, #41→Ö, #95→Ü, "
            "#43→Ó, Y→Z, #123→Ő, #125→Ú, #124→Ű, #58→É, #34→Á, Z→Y, #60→#63, #62→#58, #63→#95"),
        "caps": pairs("0→#41, #45→#95, #61→#43, #91→#123, #93→#125, #92→#124, #59→#58, #39→#34, #41→0, "
                      "#95→#45, #43→#61, #123→#91, #125→#93, #124→#92, #58→#59, #34→#39"),
        "altgr": pairs("1→#126, 7→#96, Q→#92, W→#124, E→Ä, I→Í, #91→÷, #93→×, #92→¤, A→ä, S→đ, D→Đ, F→#91, "
                       "G→#93, J→í, K→ł, L→Ł, #59→#36, #39→ß, Z→#62, X→#35, C→#38, V→#64, B→#123, N→#125, "
                       "M→#60, #44→#59, #46→#62, #47→#42"),
        "altgrshift": [], "capslist": [], "copy": 0,
    }

    kb[(18, 2)] = {
        "keymap": key_map(
            HUNGARIAN_KEYS,
            "#96→#44, #45→#39, #61→#43, #91→š, #93→đ, #92→ž, #59→č, #39→ć, #47→#45, #64→#34, #94→#38, "
            "#38→#47, #42→#40, #40→#41, #41→#61, #95→#63, #43→#42, #123→Š, #125→Đ, #124→Ž, #58→Č, "
            "#34→Ć, #60→#59, #62→#58, #63→#95"),
        "caps": pairs("#91→#123, #93→#125, #92→#124, #59→#58, #39→#34, #123→#91, #125→#93, #124→#92, "
                      "#58→#59, #34→#39"),
        "altgr": pairs("#38→#96, Q→#92, W→#124, #91→÷, #93→×, #92→¤, F→#91, G→#93, K→ł, L→Ł, #39→ß, V→#64, "
                       "B→#123, N→#125, M→§, #44→#60, #46→#62, q→#92, w→#124, f→#91, g→#93, k→ł, l→Ł, "
                       "v→#64, b→#123, n→#125, m→§"),
        "altgrshift": [], "capslist": [], "copy": 0,
    }
    return kb


def dead_configs():
    hungarian_dead = [("DIAERESIS", "#45"), ("CIRCUMFLEX", "3"), ("ACUTE", "9"), ("CARON", "2"),
                      ("BREVE", "4"), ("DEGREE", "5"), ("OGONEK", "6"), ("DOTABOVE", "8"),
                      ("DOUBLEACUTE", "0"), ("CEDILLA", "#61")]
    hungarian_comp = {
        "DIAERESIS": "a→ä, e→ë, o→ö, u→ü, A→Ä, E→Ë, O→Ö, U→Ü, #32→¨",
        "CIRCUMFLEX": "a→â, i→î, o→ô, A→Â, I→Î, O→Ô, #32→#94",
        "BREVE": "a→ă, A→Ă, #32→˘",
        "DEGREE": "u→ů, U→Ů, #32→°",
        "OGONEK": "a→ą, e→ę, A→Ą, E→Ę, #32→˛",
        "DOUBLEACUTE": "o→ő, u→ű, O→Ő, U→Ű, #32→˝",
        "CEDILLA": "c→ç, s→ş, t→ţ, C→Ç, S→Ş, T→Ţ, #32→¸",
    }
    hu = dict(hungarian_comp)
    hu["ACUTE"] = ("a→á, c→ć, e→é, i→í, l→ĺ, n→ń, o→ó, r→ŕ, s→ś, u→ú, z→ý, y→ź, A→Á, C→Ć, E→É, I→Í, L→Ĺ, "
                   "N→Ń, O→Ó, R→Ŕ, S→Ś, U→Ú, Z→Ý, Y→Ź, #32→´")
    hu["CARON"] = "c→č, d→ď, e→ě, n→ň, r→ř, s→š, y→ž, t→ť, C→Č, D→Ď, E→Ě, N→Ň, R→Ř, S→Š, Y→Ž, T→Ť, #32→ˇ"
    hu["DOTABOVE"] = "y→ż, Y→Ż, #32→˙"
    sr = dict(hungarian_comp)
    sr["TILDE"] = "c→ç, s→ş, C→Ç, S→Ş, #32→#44"
    sr["ACUTE"] = ("a→á, c→ć, e→é, i→í, l→ĺ, n→ń, o→ó, r→ŕ, s→ś, u→ú, y→ý, z→ź, A→Á, C→Ć, E→É, I→Í, L→Ĺ, "
                   "N→Ń, O→Ó, R→Ŕ, S→Ś, U→Ú, Y→Ý, Z→Ź, #32→´")
    sr["CARON"] = ("c→č, d→ď, e→ě, l→ľ, n→ň, R→Ř, S→Š, T→Ť, Z→Ž, C→Č, D→Ď, E→Ě, L→Ľ, N→Ň, r→ř, s→š, t→ť, "
                   "z→ž, #32→ˇ")
    sr["DOTABOVE"] = "z→ż, Z→Ż, #32→˙"
    return {
        (9, 2): {
            "dead": [("TILDE", "#126", [0, 4, 2, 6]), ("DIAERESIS", "#92", [0, 4, 2, 6]),
                     ("CIRCUMFLEX", "#43", [0, 4, 2, 6]), ("ACUTE", "#61", [0, 4, 2, 6])],
            "comp": {
                "TILDE": "u→ů, U→Ů",
                "DIAERESIS": "a→ä, e→ë, o→ö, u→ü, A→Ä, E→Ë, O→Ö, U→Ü",
                "CIRCUMFLEX": "c→č, d→ď, e→ě, n→ň, r→ř, s→š, z→ž, t→ť, C→Č, D→Ď, E→Ě, N→Ň, R→Ř, S→Š, Z→Ž, "
                              "T→Ť",
                "ACUTE": "a→á, e→é, i→í, o→ó, u→ú, y→ý, c→ć, l→ĺ, n→ń, r→ŕ, s→ś, z→ź, A→Á, E→É, I→Í, O→Ó, "
                         "U→Ú, Y→Ý, C→Ć, L→Ĺ, N→Ń, R→Ŕ, S→Ś, Z→Ź",
            },
        },
        (17, 2): {"dead": [(k, key, [8, 12]) for k, key in hungarian_dead], "comp": hu},
        (18, 2): {"dead": [(k, key, [8, 12]) for k, key in hungarian_dead] + [("TILDE", "#96", [0, 4])],
                  "comp": sr},
    }


def render():
    lines = []
    kb = keyboards()
    for (lang, layout) in sorted(kb):
        r = kb[(lang, layout)]
        for k in sorted(r["keymap"]):
            lines.append("keymap %d %d %d %d" % (lang, layout, k, r["keymap"][k]))
        for name in ("caps", "altgr", "altgrshift"):
            for i, (k, c) in enumerate(r[name]):
                lines.append("%s %d %d %d %d %d" % (name, lang, layout, i, k, c))
        for i, k in enumerate(r["capslist"]):
            lines.append("capslist %d %d %d %d" % (lang, layout, i, k))
        lines.append("copy %d %d %d" % (lang, layout, r["copy"]))
    dead = dead_configs()
    for (lang, layout) in sorted(kb):
        if (lang, layout) not in dead:
            lines.append("nodead %d %d" % (lang, layout))
    for (lang, layout) in sorted(dead):
        d = dead[(lang, layout)]
        for kind, key, states in sorted(d["dead"], key=lambda e: KINDS.index(e[0])):
            lines.append("dead %d %d %d %d %s" % (lang, layout, KINDS.index(kind), code(key),
                                                  ",".join(map(str, states))))
        for kind in sorted(d["comp"], key=KINDS.index):
            for i, (k, c) in enumerate(pairs(d["comp"][kind])):
                lines.append("comp %d %d %d %d %d %d" % (lang, layout, KINDS.index(kind), i, k, c))
    return "\n".join(lines) + "\n"


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "keyboard_tables.txt")
    text = render()
    if "--check" in sys.argv:
        with open(path, encoding="utf-8") as f:
            if f.read() != text:
                sys.exit("keyboard_tables.txt differs from the transcription; run keyboard_tables.py")
        return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
