#include "PsImage.h"

#include "PremultipliedAlpha.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>

cairo_surface_t* _ps_image::MakeSurface() const
{
    cairo_surface_t* surface = nullptr;
    if (!allowTransparent)
        surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, width, height, stride);
    else
    {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
        {
            cairo_surface_flush(surface);
            unsigned char* to = cairo_image_surface_get_data(surface);
            const int toStride = cairo_image_surface_get_stride(surface);
            for (int y = 0; y < height; ++y)
            {
                const unsigned char* fromRow = data + static_cast<size_t>(y) * stride;
                unsigned char* toRow = to + static_cast<size_t>(y) * toStride;
                for (int x = 0; x < width; ++x)
                {
                    uint32_t c = 0;
                    std::memcpy(&c, fromRow + 4 * x, 4);
                    c = PremultipliedAlpha::FromStraight(c);
                    std::memcpy(toRow + 4 * x, &c, 4);
                }
            }
            cairo_surface_mark_dirty(surface);
        }
    }
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}
