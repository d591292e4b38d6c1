#!/usr/bin/python3
"""The PDF view's documents.

make <file> <pages>: writes a PDF of that many pages, page n (from 1)
measuring 144 x (72 n) points, each with a filled square, through cairo.
"""
import sys


def make(path, pages):
    import cairo

    surface = cairo.PDFSurface(path, 144, 72)
    context = cairo.Context(surface)
    for number in range(1, pages + 1):
        surface.set_size(144, 72 * number)
        context.set_source_rgb(0.1 * number, 0.5, 0.7)
        context.rectangle(10, 10, 30, 30)
        context.fill()
        context.show_page()
    surface.finish()


if __name__ == "__main__":
    make(sys.argv[2], int(sys.argv[3]))
