#!/usr/bin/env python3
"""A reference of the framework's encrypted file format, written apart from
the library for its tests.

  enc_reference.py selftest
  enc_reference.py encfile SOURCE TARGET TYPE PASSPHRASE   (TYPE 1 or 2)
  enc_reference.py decfile SOURCE TARGET PASSPHRASE
  enc_reference.py teaenc SOURCE TARGET PASSPHRASE        (Base64 of one block)

A file is 03 1A, the type, then the body. Type 1: the plain bytes. Type 2:
the plain bytes cut into 204800-byte blocks, each padded with zeros to a
multiple of 4 and enciphered on its own with XXTEA (little-endian words).
The key is the first 16 characters of the upper-case MD5 hex digest of the
pass phrase.
"""
import base64
import hashlib
import struct
import sys

DELTA = 0x9E3779B9
MASK = 0xFFFFFFFF
BLOCK = 204800


def _mx(y, z, total, key, p, e):
    return ((((z >> 5) ^ ((y << 2) & MASK)) + ((y >> 3) ^ ((z << 4) & MASK))) & MASK) ^ \
        (((total ^ y) + (key[(p & 3) ^ e] ^ z)) & MASK)


def xxtea_encipher(v, key):
    n = len(v)
    if n < 2:
        return v
    v = list(v)
    z = v[n - 1]
    total = 0
    for _ in range(6 + 52 // n):
        total = (total + DELTA) & MASK
        e = (total >> 2) & 3
        for p in range(n):
            y = v[(p + 1) % n]
            v[p] = (v[p] + _mx(y, z, total, key, p, e)) & MASK
            z = v[p]
    return v


def xxtea_decipher(v, key):
    n = len(v)
    if n < 2:
        return v
    v = list(v)
    total = ((6 + 52 // n) * DELTA) & MASK
    y = v[0]
    while total != 0:
        e = (total >> 2) & 3
        for p in range(n - 1, -1, -1):
            z = v[(p - 1) % n]
            v[p] = (v[p] - _mx(y, z, total, key, p, e)) & MASK
            y = v[p]
        total = (total - DELTA) & MASK
    return v


def make_key(phrase):
    digest = hashlib.md5(phrase.encode("latin-1")).hexdigest().upper()
    return list(struct.unpack("<4I", digest[:16].encode("ascii")))


def crypt_block(data, key, encipher):
    data = data + b"\0" * (-len(data) % 4)
    words = list(struct.unpack(f"<{len(data) // 4}I", data))
    words = xxtea_encipher(words, key) if encipher else xxtea_decipher(words, key)
    return struct.pack(f"<{len(words)}I", *words)


def selftest():
    # The published vector of Corrected Block TEA: two zero words under the
    # zero key.
    if xxtea_encipher([0, 0], [0, 0, 0, 0]) != [0x053704AB, 0x575D8C80]:
        return 1
    key = make_key("vector")
    for words in ([1, 2], [0xFFFFFFFF] * 7, list(range(100))):
        if xxtea_decipher(xxtea_encipher(words, key), key) != words:
            return 1
    return 0


def main():
    cmd = sys.argv[1]
    if cmd == "selftest":
        return selftest()
    source, target = sys.argv[2], sys.argv[3]
    with open(source, "rb") as f:
        data = f.read()
    if cmd == "encfile":
        kind, phrase = int(sys.argv[4]), sys.argv[5]
        body = data
        if kind == 2:
            key = make_key(phrase)
            body = b"".join(crypt_block(data[i:i + BLOCK], key, True) for i in range(0, len(data), BLOCK))
        out = bytes([0x03, 0x1A, kind]) + body
    elif cmd == "decfile":
        key = make_key(sys.argv[4])
        if data[:2] != b"\x03\x1a":
            return 2
        body = data[3:]
        if data[2] == 1:
            out = body
        else:
            out = b"".join(crypt_block(body[i:i + BLOCK], key, False) for i in range(0, len(body), BLOCK))
    elif cmd == "teaenc":
        out = base64.b64encode(crypt_block(data, make_key(sys.argv[4]), True))
    else:
        return 2
    with open(target, "wb") as f:
        f.write(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
