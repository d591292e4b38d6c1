"""Conversions between the framework's straight-alpha 0xAARRGGBB words and
cairo's premultiplied ones, each channel rounded to the nearest value, as
the framework's vector painter converts them. Shared by the reference
scripts of the test areas."""


def premultiplied(c):
    a = c >> 24
    if a in (0, 255):
        return c if a else 0
    out = a << 24
    for shift in (0, 8, 16):
        out |= ((((c >> shift) & 255) * a + 127) // 255) << shift
    return out


def straight(c):
    a = c >> 24
    if a in (0, 255):
        return c if a else 0
    out = a << 24
    for shift in (0, 8, 16):
        out |= min(255, (((c >> shift) & 255) * 255 + a // 2) // a) << shift
    return out
