#pragma once

#include <cstdint>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

// A painter image: the caller's straight-alpha pixels, which stay the
// caller's. cairo reads premultiplied pixels, so a transparent image is
// handed to cairo as a premultiplied copy; an opaque one is read in place
// with its alpha bytes ignored.
//
// The premultiplied copy is kept between drawings together with the
// straight pixels it was made from: the caller may change its pixels at any
// time without telling, so each use compares them (far cheaper than
// premultiplying again) and makes a new copy only when they differ.
struct _ps_image
{
    _ps_image() = default;
    ~_ps_image();
    _ps_image(const _ps_image&) = delete;
    _ps_image& operator=(const _ps_image&) = delete;

    // A cairo surface of the pixels as they are now (one reference for the
    // caller); null when cairo refuses it.
    cairo_surface_t* MakeSurface();

    unsigned char* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0; // bytes
    bool allowTransparent = true;

private:
    // True when the kept copy was made from the pixels as they are now.
    bool PremultipliedIsCurrent() const;
    cairo_surface_t* MakePremultiplied();

    cairo_surface_t* m_pPremultiplied = nullptr; // owned reference, or null
    std::vector<uint32_t> m_MadeFrom;            // width x height straight pixels, no gap
};
