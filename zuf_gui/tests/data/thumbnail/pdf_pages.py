#!/usr/bin/python3
"""The PDF page thumbnails' fixtures and their model.

make <file>: writes a three-page PDF whose pages measure 144 x 72, 72 x 108
and 216 x 144 points, each with a filled square, through cairo.

zoom <mode> <view width> <view height> <bar> <margin> <page width>
<page height> <resolution>: prints the resolution the fit-page (0) or
fit-width (2) zoom gives for a page rendered at that size and resolution.
"""
import sys

PAGES = [(144, 72), (72, 108), (216, 144)]


def make(path):
    import cairo

    surface = cairo.PDFSurface(path, *PAGES[0])
    context = cairo.Context(surface)
    for number, (width, height) in enumerate(PAGES):
        if number:
            surface.set_size(width, height)
        context.set_source_rgb(0.2 * number, 0.4, 0.8)
        context.rectangle(10, 10, 30, 30)
        context.fill()
        context.show_page()
    surface.finish()


def zoom(mode, view_w, view_h, bar, margin, page_w, page_h, resolution):
    usable = view_w - bar
    if mode == 0:
        return int(min(view_h / page_h, usable / page_w) * resolution)
    return int((view_w - margin) / page_w * resolution)


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    else:
        print(zoom(*[int(a) for a in sys.argv[2:10]]))
