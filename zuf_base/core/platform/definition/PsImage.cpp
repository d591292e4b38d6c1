/*
 * Turns the caller's pixels into a cairo surface, along one of two paths. Opaque images wrap the
 * caller's memory directly, so that memory must outlive the surface. Transparent ones go through a
 * cached surface and a snapshot of its source pixels, which are replaced together so that
 * comparing the snapshot vouches for the surface.
 */
#include "PsImage.h"

#include "PremultipliedAlpha.h"

#include <cairo.h>

#include <cstring>

_ps_image::~_ps_image()
{
    if (m_pPremultiplied)
        cairo_surface_destroy(m_pPremultiplied);
}

cairo_surface_t* _ps_image::MakeSurface()
{
    if (allowTransparent)
        return MakePremultiplied();
    cairo_surface_t* surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, width, height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        // On failure cairo returns an error surface rather than null, hence the status test.
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

bool _ps_image::PremultipliedIsCurrent() const
{
    // The size must match before the loop indexes m_MadeFrom, which holds exactly width x height
    // words.
    if (!m_pPremultiplied || cairo_image_surface_get_width(m_pPremultiplied) != width ||
        cairo_image_surface_get_height(m_pPremultiplied) != height)
        return false;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // Row by row, because the caller's stride may include padding that the snapshot lacks.
    for (int y = 0; y < height; ++y)
        if (std::memcmp(data + static_cast<size_t>(y) * stride, &m_MadeFrom[static_cast<size_t>(y) * width],
                        rowBytes) != 0)
            return false;
    return true;
}

cairo_surface_t* _ps_image::MakePremultiplied()
{
    if (PremultipliedIsCurrent())
        return cairo_surface_reference(m_pPremultiplied);
    // A surface that may still be a painter's source is never written again:
    // that painter keeps drawing what it was given.
    if (m_pPremultiplied)
        cairo_surface_destroy(m_pPremultiplied);
    // Cleared first, so a failure below leaves no cache and the next call starts afresh.
    m_pPremultiplied = nullptr;
    m_MadeFrom.clear();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    m_MadeFrom.resize(static_cast<size_t>(width) * height);
    cairo_surface_flush(surface);
    unsigned char* to = cairo_image_surface_get_data(surface);
    const int toStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
    {
        uint32_t* kept = &m_MadeFrom[static_cast<size_t>(y) * width];
        std::memcpy(kept, data + static_cast<size_t>(y) * stride, static_cast<size_t>(width) * 4);
        unsigned char* toRow = to + static_cast<size_t>(y) * toStride;
        for (int x = 0; x < width; ++x)
        {
            // For example, 0x80FF0000 becomes 0x80800000: (255 * 128 + 127) / 255 = 128.
            const uint32_t c = PremultipliedAlpha::FromStraight(kept[x]);
            std::memcpy(toRow + 4 * x, &c, 4);
        }
    }
    cairo_surface_mark_dirty(surface);
    m_pPremultiplied = surface;
    // The second reference is the caller's; the first stays with m_pPremultiplied.
    return cairo_surface_reference(surface);
}
