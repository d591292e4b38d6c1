#pragma once

typedef struct _cairo_surface cairo_surface_t;

// A painter image: the caller's straight-alpha pixels, which stay the
// caller's. cairo reads premultiplied pixels, so a transparent image is
// handed to cairo as a premultiplied copy made when it becomes a source;
// an opaque one is read in place with its alpha bytes ignored.
struct _ps_image
{
    // A new cairo surface of the pixels (one reference for the caller);
    // null when cairo refuses it.
    cairo_surface_t* MakeSurface() const;

    unsigned char* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0; // bytes
    bool allowTransparent = true;
};
