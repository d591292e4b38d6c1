"""Every double-byte code Python's gbk codec decodes, with the split Type 1
file and glyph that hold it.

Prints "code file glyph" per line (code in hex). Codes are numbered in GBK
order (lead bytes 0x81..0xFE, trail bytes 0x40..0x7E and 0x80..0xFE); file k
holds the numbers 256k to 256k + 255.
"""
TRAILS = [t for t in range(0x40, 0xFF) if t != 0x7F]


def main():
    number = 0
    for lead in range(0x81, 0xFF):
        for trail in TRAILS:
            try:
                bytes([lead, trail]).decode("gbk")
                print("%04X %d %d" % (lead << 8 | trail, number // 256, number % 256))
            except UnicodeDecodeError:
                pass
            number += 1


if __name__ == "__main__":
    main()
