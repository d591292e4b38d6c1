/*
 * Runs the steps that scaling strategies share and leaves the pixel arithmetic to a kernel passed
 * in. The bitmap and buffer forms take the same course: CheckArguments refuses bad input,
 * OutputSize settles the result's size, then the source is copied or handed to the kernel. The
 * image form checks for itself and takes w and h as they are. Nothing is kept between calls.
 */
#include "UAbstractZoomStrategy.h"

#include "LargeBufPool.h"
#include "UBufferHandler.h"
#include "UDIB.h"
#include "UException.h"

#include <cstring>

// Divides both image sides by the larger of the two ratios, so the tighter side fills its limit
// and the other is cut to a whole number. A 400 x 200 image in a 100 x 100 box has ratios 4 and 2,
// giving 100 x 50.
void UAbstractZoomStrategy::AdjustUnDistortionImageWidthHeightRatio(short image_w, short image_h, short user_set_w,
                                                                     short user_set_h, short& outW, short& outH)
{
    ZUF_ASSERT(image_h > 0 && image_w > 0);
    ZUF_ASSERT(user_set_h > 0 && user_set_w > 0);
    if (user_set_w <= 0 || user_set_h <= 0)
    {
        outW = user_set_w;
        outH = user_set_h;
        return;
    }
    const float rx = static_cast<float>(image_w) / static_cast<float>(user_set_w);
    const float ry = static_cast<float>(image_h) / static_cast<float>(user_set_h);
    if (rx > ry)
    {
        outW = user_set_w;
        outH = static_cast<short>(static_cast<float>(image_h) / rx);
    }
    else
    {
        outH = user_set_h;
        outW = static_cast<short>(static_cast<float>(image_w) / ry);
    }
}

UImage* UAbstractZoomStrategy::ZoomImage(UImage* p_img, const UImage* p_src_image, short w, short h,
                                         bool copyWhenLarger, IMG_RGB_FORMAT format, const Kernel& kernel)
{
    ZUF_ASSERT(w > 0 && h > 0);
    ZUF_ASSERT(p_src_image!=NULL);
    if (w <= 0 || h <= 0 || !p_src_image)
        return nullptr;
    const int src_w = p_src_image->Width();
    const int src_h = p_src_image->Height();
    ZUF_ASSERT(src_w > 0 && src_h > 0);
    const auto* src = reinterpret_cast<const unsigned char*>(p_src_image->Data());
    if (src_w <= 0 || src_h <= 0 || !src)
        return nullptr;

    // Set only when the destination is created here, so the delete below never frees an image the
    // caller passed in.
    UImage* made = nullptr;
    if (!p_img)
        p_img = made = new UImage(w, h, nullptr, format, 0);
    ZUF_ASSERT(w==p_img->Width() && h==p_img->Height());
    auto* dst = reinterpret_cast<unsigned char*>(p_img->Data());
    // A destination of another size would be written past its end.
    if (w != p_img->Width() || h != p_img->Height() || !dst)
    {
        delete made;
        return nullptr;
    }
    if (copyWhenLarger && w >= src_w && h >= src_h)
    {
        std::memcpy(dst, src, static_cast<size_t>(src_w) * static_cast<size_t>(src_h) * 4);
        return p_img;
    }
    kernel(src, src_w, src_h, 4, dst, w, h);
    return p_img;
}

bool UAbstractZoomStrategy::CheckArguments(short w, short h, const UDIB& source, bool allowOddBits)
{
    const int src_w = source.Width();
    const int src_h = source.Height();
    const int bit_count = source.BitCount();
    ZUF_ASSERT(w > 0 && h > 0);
    ZUF_ASSERT(src_w > 0 && src_h > 0);
    if (!allowOddBits)
        ZUF_ASSERT(bit_count % 8 == 0);
    ZUF_ASSERT_MSG(source.GetConstImageData(), "source without pixels");
    // Repeats the asserted conditions as the answer. A depth of 0 needs its own test, since 0 % 8
    // is 0.
    return w > 0 && h > 0 && src_w > 0 && src_h > 0 && bit_count > 0 && (allowOddBits || bit_count % 8 == 0) &&
           source.GetConstImageData();
}

void UAbstractZoomStrategy::OutputSize(const UDIB& source, short w, short h, short& outW, short& outH,
                                       bool keepRatio)
{
    outW = w;
    outH = h;
    if (!keepRatio)
        return;
    // A 1000 x 2 picture in a 100 x 100 box gives 100 x 0 here, as 2 / 10 is cut to 0; the lower
    // bound makes it 100 x 1.
    AdjustUnDistortionImageWidthHeightRatio(static_cast<short>(source.Width()), static_cast<short>(source.Height()),
                                            w, h, outW, outH);
    // A very long, thin picture would otherwise shrink to no pixels.
    if (outW < 1)
        outW = 1;
    if (outH < 1)
        outH = 1;
}

UDIB* UAbstractZoomStrategy::ZoomDib(const UDIB& source, short w, short h, short& outW, short& outH,
                                     bool keepRatio, const Kernel& kernel)
{
    if (!CheckArguments(w, h, source, false))
        return nullptr;
    OutputSize(source, w, h, outW, outH, keepRatio);
    // Both sides must reach the source's for a copy: a 100 x 50 source asked for as 200 x 40
    // without keepRatio still goes to the kernel.
    if (outW >= source.Width() && outH >= source.Height())
    {
        outW = static_cast<short>(source.Width());
        outH = static_cast<short>(source.Height());
        // Height comes before width here, unlike in UImage's constructor.
        return new UDIB(outH, outW, source.BitCount(), source.GetConstImageData());
    }
    auto* dest_pic = new UDIB(outH, outW, source.BitCount(), nullptr);
    unsigned char* dst = dest_pic->GetImageData();
    ZUF_ASSERT(dst);
    if (!dst || !kernel(source.GetConstImageData(), source.Width(), source.Height(), source.BitCount() / 8, dst,
                        outW, outH))
    {
        delete dest_pic;
        return nullptr;
    }
    return dest_pic;
}

void UAbstractZoomStrategy::FillBuffer(UBufferHandler& buffer, const UDIB& source, short outW, short outH,
                                       const std::function<void(unsigned char*)>& fill)
{
    // 50 x 40 pixels at 24 bits need 50 * 40 * 3 = 6000 bytes. The product is formed in size_t
    // because large sides at 4 bytes a pixel would overflow an int.
    const size_t bytes = static_cast<size_t>(outW) * static_cast<size_t>(outH) *
                         static_cast<size_t>(source.BitCount() / 8);
    Lalloc(&buffer, bytes, 1, __FILE__, __LINE__);
    ZUF_ASSERT(buffer.Allocated());
    if (!buffer.Allocated())
        return;
    fill(static_cast<unsigned char*>(buffer.GetPtr()));
    buffer.ReleasePtr();
}

void UAbstractZoomStrategy::ZoomBuffer(UBufferHandler& buffer, const UDIB& source, short w, short h, short& outW,
                                       short& outH, bool keepRatio, const Kernel& kernel)
{
    if (!CheckArguments(w, h, source, false))
        return;
    OutputSize(source, w, h, outW, outH, keepRatio);
    const bool copy = outW >= source.Width() && outH >= source.Height();
    if (copy)
    {
        outW = static_cast<short>(source.Width());
        outH = static_cast<short>(source.Height());
    }
    // FillBuffer gets the size after the fallback to the source's own, and runs the lambda before
    // returning, so the captured references are still alive.
    FillBuffer(buffer, source, outW, outH, [&](unsigned char* dst) {
        if (copy)
            std::memcpy(dst, source.GetConstImageData(), static_cast<size_t>(source.GetImageLen()));
        else
            kernel(source.GetConstImageData(), source.Width(), source.Height(), source.BitCount() / 8, dst, outW,
                   outH);
    });
}
