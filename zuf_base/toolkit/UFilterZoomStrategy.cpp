/*
 * Resamples images and bitmaps with the Lanczos3 filter. The image form works at 32 bits through
 * ZoomImage; the bitmap form sends 1 and 8 bit sources through the image form and resizes other
 * depths directly; the buffer form has FillBuffer supply the memory and uses the gray tool for 8
 * bits. Where OutputSize is used, it must run before the result is allocated, since it sets the
 * final width and height.
 */
#include "UFilterZoomStrategy.h"

#include "UBufferHandler.h"
#include "UDIB.h"
#include "UException.h"
#include "UGrayImageResizeTool.h"
#include "UImageResizeTool.h"

#include <memory>

UImage* UFilterZoomStrategy::Zoom(UImage* destination, const UImage* source, short w, short h)
{
    // A local copy lets the callback capture the value instead of the strategy object.
    const int threshold = m_nThreshold;
    return ZoomImage(destination, source, w, h, false, IMG_RGB_OPAQUE,
                     [threshold](const unsigned char* src, int sw, int sh, int, unsigned char* dst, int dw, int dh) {
                         UImageResizeTool tool(src, static_cast<size_t>(sw), static_cast<size_t>(sh), 32,
                                               IMAGE_FILTER_LANCZOS3, threshold);
                         return tool.ResizeImage(dst, static_cast<size_t>(dw), static_cast<size_t>(dh), 32);
                     });
}

UDIB* UFilterZoomStrategy::Zoom(const UDIB& source, short w, short h, short& outW, short& outH, bool keepRatio)
{
    // Set before any check, so the caller gets the requested size back even when null is returned.
    outW = w;
    outH = h;
    const int bits = source.BitCount();
    if (!CheckArguments(w, h, source, bits == 1))
        return nullptr;
    if (bits == 1 || bits == 8)
    {
        // Palette indices cannot be blended like colours, so these depths go through an image and
        // come out with 24 bits. `keepRatio` plays no part here: a request for 100 by 50 gives
        // exactly 100 by 50.
        UImage picture;
        picture.InitFromDib(source);
        std::unique_ptr<UImage> scaled(Zoom(nullptr, &picture, outW, outH));
        if (!scaled)
            return nullptr;
        // The bitmap constructor takes the height before the width, the reverse of ResizeImage.
        auto* result = new UDIB(outH, outW, 24, nullptr);
        scaled->ToDIB(result, 3);
        return result;
    }
    OutputSize(source, w, h, outW, outH, keepRatio);
    auto* dest_pic = new UDIB(outH, outW, bits, nullptr);
    if (bits == 32 && source.IsTransparent())
        dest_pic->EnableTransparent(true);
    unsigned char* dst = dest_pic->GetImageData();
    ZUF_ASSERT(dest_pic->GetConstImageData());
    UImageResizeTool tool(source.GetConstImageData(), static_cast<size_t>(source.Width()),
                          static_cast<size_t>(source.Height()), static_cast<size_t>(bits), IMAGE_FILTER_LANCZOS3, 1);
    // The tool takes 24 and 32 bits only; other depths are refused.
    if (!dst || !tool.ResizeImage(dst, static_cast<size_t>(outW), static_cast<size_t>(outH), static_cast<size_t>(bits)))
    {
        ZUF_ASSERT_MSG(false, "bitmap depth the resize tool does not take");
        delete dest_pic;
        return nullptr;
    }
    // The caller owns the returned bitmap.
    return dest_pic;
}

void UFilterZoomStrategy::Zoom(UBufferHandler& buffer, const UDIB& source, short w, short h, short& outW,
                               short& outH, bool keepRatio)
{
    // A refused call leaves the buffer, `outW` and `outH` as they were, unlike the form that
    // returns a bitmap.
    if (!CheckArguments(w, h, source, false))
        return;
    OutputSize(source, w, h, outW, outH, keepRatio);
    const auto sw = static_cast<size_t>(source.Width());
    const auto sh = static_cast<size_t>(source.Height());
    FillBuffer(buffer, source, outW, outH, [&](unsigned char* dest_pic) {
        bool done = false;
        // The bytes are resized directly as gray levels and stay 8 bits wide, with no detour
        // through a 24 bit result.
        if (source.BitCount() == 8)
        {
            UGrayImageResizeTool tool(source.GetConstImageData(), sw, sh, IMAGE_FILTER_LANCZOS3);
            done = tool.ResizeImage(dest_pic, static_cast<size_t>(outW), static_cast<size_t>(outH));
        }
        else
        {
            UImageResizeTool tool(source.GetConstImageData(), sw, sh, static_cast<size_t>(source.BitCount()),
                                  IMAGE_FILTER_LANCZOS3, 1);
            done = tool.ResizeImage(dest_pic, static_cast<size_t>(outW), static_cast<size_t>(outH),
                                    static_cast<size_t>(source.BitCount()));
        }
        ZUF_ASSERT_MSG(done, "bitmap depth the resize tool does not take");
    });
}
