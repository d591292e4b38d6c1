"""Expected results for the text file tool's tests, from Python's codecs.

usage: text_reference.py MODE SOURCE TARGET
  gbk     TARGET is SOURCE decoded as GBK, in UTF-8; a byte that cannot be
          decoded becomes U+FFFD. Code page 936 additions the codec makes
          (0x80 is the euro sign; FE50..FEA0 are private-use characters
          U+E815..U+E864) are taken as such.
  utf8ok  SOURCE holds two-byte codes one after another; TARGET holds '1'
          for each code that is well-formed UTF-8, else '0'.
  lines   TARGET holds the CR LF separated lines of the UTF-8 text SOURCE
          (a leading mark dropped), each followed by a zero byte.
"""
import codecs
import sys


def cp936_additions(error):
    data, at = error.object, error.start
    if data[at] == 0x80:
        return "\u20ac", at + 1
    if data[at] == 0xFE and at + 1 < len(data):
        trail = data[at + 1]
        if 0x50 <= trail <= 0xA0 and trail != 0x7F:
            return chr(0xE815 + trail - 0x50 - (1 if trail > 0x7F else 0)), at + 2
    return "\ufffd", at + 1


codecs.register_error("cp936_additions", cp936_additions)


def well_formed(code):
    try:
        code.decode("utf-8")
        return True
    except UnicodeDecodeError:
        return False


mode, source, target = sys.argv[1:4]
with open(source, "rb") as f:
    data = f.read()
if mode == "gbk":
    result = data.decode("gbk", "cp936_additions").encode("utf-8")
elif mode == "utf8ok":
    result = b"".join(b"1" if well_formed(data[i:i + 2]) else b"0" for i in range(0, len(data), 2))
elif mode == "lines":
    result = b"".join(line.encode("utf-8") + b"\0" for line in data.decode("utf-8-sig").split("\r\n"))
else:
    sys.exit("unknown mode " + mode)
with open(target, "wb") as f:
    f.write(result)
