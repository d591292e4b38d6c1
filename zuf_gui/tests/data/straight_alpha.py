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


def draw_over(kept, w, h, draw):
    """Draws with draw(cairo context) over a picture of straight-alpha words
    (a list of w x h, rows top-down) as the framework's vector painter does:
    premultiplied for the drawing, grey antialiasing, and back to straight
    alpha only where the drawing changed a pixel. Changes kept in place."""
    import struct

    import cairo

    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    stride = surface.get_stride()
    data = surface.get_data()
    for y in range(h):
        for x in range(w):
            struct.pack_into("<I", data, y * stride + 4 * x, premultiplied(kept[y * w + x]))
    surface.mark_dirty()
    cr = cairo.Context(surface)
    cr.set_antialias(cairo.ANTIALIAS_GRAY)
    draw(cr)
    surface.flush()
    for y in range(h):
        for x in range(w):
            c = struct.unpack_from("<I", data, y * stride + 4 * x)[0]
            if c != premultiplied(kept[y * w + x]):
                kept[y * w + x] = straight(c)


def set_source_word(cr, colour):
    """Sets a framework colour word as cairo's source; alpha 0 counts as
    opaque, as in the framework's vector painter."""
    alpha = (colour >> 24) & 255
    cr.set_source_rgba(((colour >> 16) & 255) / 255, ((colour >> 8) & 255) / 255, (colour & 255) / 255,
                       alpha / 255 if alpha else 1.0)
