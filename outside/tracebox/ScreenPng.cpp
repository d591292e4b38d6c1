#include "ScreenPng.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <zlib.h>

#ifdef TRACEBOX_WITH_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace
{
struct Rgb
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // rows top-down, 3 bytes a pixel
};

void PutBig32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    PutBig32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutBig32(out, static_cast<uint32_t>(crc));
}

bool EncodePng(const Rgb& image, std::vector<uint8_t>& out)
{
    std::vector<uint8_t> raw;
    const size_t row = static_cast<size_t>(image.width) * 3;
    raw.reserve((row + 1) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
    {
        raw.push_back(0); // no filter
        const uint8_t* p = image.pixels.data() + row * static_cast<size_t>(y);
        raw.insert(raw.end(), p, p + row);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK)
        return false;
    packed.resize(packedSize);

    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.assign(kSignature, kSignature + sizeof(kSignature));
    std::vector<uint8_t> header;
    PutBig32(header, static_cast<uint32_t>(image.width));
    PutBig32(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return true;
}

Rgb Placeholder()
{
    Rgb image;
    image.width = 16;
    image.height = 16;
    image.pixels.assign(16 * 16 * 3, 0x80);
    return image;
}

#ifdef TRACEBOX_WITH_X11
bool CaptureDisplay(Rgb& image)
{
    if (std::getenv("DISPLAY") == nullptr)
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    bool done = false;
    if (XGetWindowAttributes(display, root, &attributes) && attributes.width > 0 && attributes.height > 0)
    {
        XImage* shot = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                                 static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (shot != nullptr)
        {
            image.width = attributes.width;
            image.height = attributes.height;
            image.pixels.resize(static_cast<size_t>(image.width) * image.height * 3);
            uint8_t* out = image.pixels.data();
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x)
                {
                    const unsigned long pixel = XGetPixel(shot, x, y);
                    *out++ = static_cast<uint8_t>((pixel & shot->red_mask) * 255 / (shot->red_mask ? shot->red_mask : 1));
                    *out++ = static_cast<uint8_t>((pixel & shot->green_mask) * 255 / (shot->green_mask ? shot->green_mask : 1));
                    *out++ = static_cast<uint8_t>((pixel & shot->blue_mask) * 255 / (shot->blue_mask ? shot->blue_mask : 1));
                }
            XDestroyImage(shot);
            done = true;
        }
    }
    XCloseDisplay(display);
    return done;
}
#else
bool CaptureDisplay(Rgb&)
{
    return false;
}
#endif
} // namespace

bool WriteScreenPng(const std::string& path)
{
    Rgb image;
    if (!CaptureDisplay(image))
        image = Placeholder();
    std::vector<uint8_t> png;
    if (!EncodePng(image, png))
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    return std::fclose(file) == 0 && written;
}
