// The image operations of the painter: blocks, whole images and parts of
// them, nearest-neighbour scaling, tiling and nine-grid skin images.

#include "UPainter.h"

#include "ImgUiInfo.h"
#include "PaintRegionRects.h"
#include "U9GridsZoom.h"
#include "UDevExport.h"
#include "UException.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImgUiInfoLib.h"
#include "ULayoutInfoFileParser.h"
#include "UOutputDevice.h"
#include "UPoint.h"
#include "URect.h"
#include "URegion.h"
#include "UString.h"
#include "UZoomImageLib.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace
{
// Above this a pixel's alpha is 0xFF.
constexpr unsigned int kOpaqueAbove = 0xFEFFFFFFu;

// Only the low 24 bits count, so alpha has no say in a match: the key 0x00FF00FF hits both
// 0xFFFF00FF and 0x80FF00FF. FillScaled compares whole pixels instead.
bool KeyMatches(unsigned int pixel, unsigned int key)
{
    return ((pixel ^ key) & 0x00FFFFFFu) == 0;
}

// The most points blended as one row.
constexpr int kBlendChunk = 256;

// Whether a pixel of a span is drawn by another branch than the blended
// points: copied in an opaque run, or skipped as the key.
bool TakenApart(unsigned int pixel, bool opaqueRuns, bool keyed, unsigned int key, bool copyOpaque)
{
    // These tests repeat the branch conditions of DrawSpan and have to change together with them:
    // a pixel missed here would be blended inside a row instead of being copied or left out. With
    // opaqueRuns and keyed both false nothing is taken apart, and a row closes only at the chunk
    // size or at the end of the span.
    return (opaqueRuns && pixel > kOpaqueAbove) ||
           (keyed && (KeyMatches(pixel, key) || (copyOpaque && pixel > kOpaqueAbove)));
}

// Whether a part lies wholly inside a width x height image and has pixels.
bool PartInImage(const URect& part, int width, int height)
{
    // Right and bottom are exclusive edges: a part of (0, 0, 32, 16) still fits a 32 x 16 image.
    // An empty part is refused as well, so callers that pass this test go on with a width and
    // height of at least 1.
    return part.Left() >= 0 && part.Top() >= 0 && part.Right() <= width && part.Bottom() <= height &&
           part.Width() > 0 && part.Height() > 0;
}
} // namespace

// Draws one row of n pixels at absolute coordinates. DrawPixels has already cut the row to the
// paint region, checked the device for null and loaded the export with region and canvas; a new
// caller has to do the same. The row is split into runs: opaque ones go straight to the device,
// translucent ones to the export, key pixels to neither. Outside plain copying the pen colour can
// change as a side effect.
void UPainter::DrawSpan(int ax, int ay, int n, const unsigned int* src, SpanMode mode, unsigned int key)
{
    // The plain copy ignores alpha, transparency factor and key, and leaves the pen as it was.
    if (mode == SpanMode::Copy)
    {
        m_pDevice->PutSegment(ax, ay, n, src);
        return;
    }
    UDevExport* exp = m_pDevice->GetExport();
    // Without a transparency every point of these modes is blended at its
    // own alpha, and an opaque one blends to itself: the export may take
    // the whole span in one pass. The pen and the export's front colour
    // are then left at the last point the runs below would have blended.
    if (!m_bTransparent && (mode == SpanMode::OpaqueRuns || mode == SpanMode::BlendAll) && exp != nullptr &&
        exp->AcceptPictureRow(ax, ay, src, n))
    {
        // Opaque pixels at the end are stepped over, because the run loop copies them without
        // touching the pen. With alphas 80, FF, 40, FF the scan stops at index 2; a wholly opaque
        // span ends at -1 and changes no colour.
        int last = n - 1;
        while (mode == SpanMode::OpaqueRuns && last >= 0 && src[last] > kOpaqueAbove)
            --last;
        if (last >= 0)
        {
            SetPenColor(src[last]);
            exp->SetFrontColor(src[last]);
        }
        return;
    }
    // Copying stands in for blending only while alpha 0xFF still means opaque: a set transparency
    // scales it down, so the point then has to go through the blend.
    const bool copyOpaque = exp != nullptr && !m_bTransparent && m_pCanvasDevice != nullptr;
    for (int i = 0; i < n;)
    {
        const unsigned int pixel = src[i];
        if (mode == SpanMode::OpaqueRuns && pixel > kOpaqueAbove)
        {
            int end = i + 1;
            while (end < n && src[end] > kOpaqueAbove)
                ++end;
            m_pDevice->PutSegment(ax + i, ay, end - i, src + i);
            i = end;
            continue;
        }
        // A fully opaque point blends to itself: a run of them (none the
        // key) is copied whole, the pen and the export keeping the last
        // one as point-by-point blending leaves them.
        if (mode == SpanMode::BlendKeyed && copyOpaque && pixel > kOpaqueAbove && !KeyMatches(pixel, key))
        {
            // The run has to stop at a key pixel even when that pixel is opaque, or the key colour
            // would be copied to the device.
            int end = i + 1;
            while (end < n && src[end] > kOpaqueAbove && !KeyMatches(src[end], key))
                ++end;
            m_pDevice->PutSegment(ax + i, ay, end - i, src + i);
            SetPenColor(src[end - 1]);
            exp->SetFrontColor(m_nPenColor | 0xFF000000u);
            i = end;
            continue;
        }
        // Without an export nothing can be blended, so these points are left out; opaque runs in
        // OpaqueRuns mode are still drawn by the branch above.
        if (exp == nullptr || (mode == SpanMode::BlendKeyed && KeyMatches(pixel, key)))
        {
            ++i;
            continue;
        }
        // A run of points up to the next one another branch takes is
        // blended as one row, each point with what WritePoint (x, y,
        // pixel >> 24) does (the region already applied to the whole span),
        // the pen left as the last point leaves it.
        const bool opaqueRuns = mode == SpanMode::OpaqueRuns, keyed = mode == SpanMode::BlendKeyed;
        // The length limit keeps the run inside the lightness array: 600 translucent pixels go out
        // as rows of 256, 256 and 88. Pixel i itself needs no test, as the branches above have
        // already let it through.
        int end = i + 1;
        while (end < n && end - i < kBlendChunk && !TakenApart(src[end], opaqueRuns, keyed, key, copyOpaque))
            ++end;
        int lightness[kBlendChunk];
        for (int k = i; k < end; ++k)
        {
            lightness[k - i] = static_cast<int>(src[k] >> 24);
            // The product is cut to a whole number: alpha 201 at a factor of 0.5 gives 100.
            if (m_bTransparent)
                lightness[k - i] = static_cast<int>(static_cast<float>(lightness[k - i]) * m_fTransparencyFactor);
        }
        exp->AcceptColouredRow(ax + i, ay, src + i, lightness, end - i);
        SetPenColor(src[end - 1]);
        i = end;
    }
}

// Draws a w x h block with its corner at (x, y) relative to the origin; stride is the distance
// between source rows in pixels, not bytes. The block is intersected with the rectangles of the
// paint region, and DrawSpan gets what is left row by row, so nothing further down tests single
// points against the region.
void UPainter::DrawPixels(int x, int y, int w, int h, const unsigned int* pixels, int stride, SpanMode mode,
                          unsigned int key)
{
    if (pixels == nullptr || w <= 0 || h <= 0 || m_pDevice == nullptr)
        return;
    // The export is shared by whatever draws on the device, so region and canvas are set afresh
    // before the blended rows of DrawSpan rely on them.
    if (UDevExport* exp = m_pDevice->GetExport())
    {
        exp->SetRegion(m_pPaintRegion);
        exp->SetCanvas(m_pCanvasDevice);
    }
    // The sums are made in 64 bits so that a far-off position plus the origin cannot overflow
    // before it is clipped.
    const int64_t boxLeft = static_cast<int64_t>(x) + m_nStartX, boxTop = static_cast<int64_t>(y) + m_nStartY;
    const int64_t boxRight = boxLeft + w - 1, boxBottom = boxTop + h - 1;
    // The box has inclusive edges while a region rectangle excludes its right and bottom, hence
    // the - 1. With x 10, origin 5 and w 20 the box covers 15 to 34; a rectangle from 20 to 30
    // leaves 20 to 29, which is 10 pixels starting 5 into the source row.
    ForEachRegionRect(m_pPaintRegion, [&](const __RECT& rc) {
        const int l = static_cast<int>(std::max<int64_t>(boxLeft, rc.left));
        const int r = static_cast<int>(std::min<int64_t>(boxRight, rc.right - 1));
        const int t = static_cast<int>(std::max<int64_t>(boxTop, rc.top));
        const int b = static_cast<int>(std::min<int64_t>(boxBottom, rc.bottom - 1));
        // An intersection that is empty sideways has l above r and draws no row; one that is empty
        // in height ends at the first test of row.
        for (int row = t; l <= r && row <= b; ++row)
            DrawSpan(l, row, r - l + 1, pixels + (row - boxTop) * stride + (l - boxLeft), mode, key);
    });
}

void UPainter::CopyPicture(int x, int y, int w, int h, const unsigned int* pixels, unsigned int key)
{
    // The rows are taken as packed, w pixels each. A key other than 0 turns the copy into keyed
    // blending, so the top byte of a pixel then counts as its alpha.
    DrawPixels(x, y, w, h, pixels, w, key == 0 ? SpanMode::Copy : SpanMode::BlendKeyed, key);
}

void UPainter::CopyPicture(int x, int y, const UImage* img, unsigned int key)
{
    ZUF_ASSERT(img);
    if (img == nullptr)
        return;
    const int w = img->Width(), h = img->Height();
    // The pixel format decides how the top byte is read. Without alpha the block overload copies
    // the pixels whole when there is no key; with alpha the opaque stretches are copied and the
    // rest is blended.
    if (img->GetRGBFormat() != IMG_RGB_ALPHA)
        CopyPicture(x, y, w, h, img->Data(), key);
    else
        DrawPixels(x, y, w, h, img->Data(), w, key == 0 ? SpanMode::OpaqueRuns : SpanMode::BlendKeyed, key);
}

void UPainter::CopyPicture(int x, int y, const UImage* img, const URect& src)
{
    ZUF_ASSERT(img);
    if (img == nullptr)
        return;
    const struct
    {
        int right, bottom;
    } src_rect{src.Right(), src.Bottom()};
    ZUF_ASSERT(img->Width() >= src_rect.right);
    ZUF_ASSERT(img->Height() >= src_rect.bottom);
    // A part that leaves the image would be read outside its pixels.
    const unsigned int* pixels = img->Data();
    if (!PartInImage(src, img->Width(), img->Height()) || pixels == nullptr)
        return;
    const int w = img->Width();
    // The pointer is moved to the first pixel of the part while the stride stays the full image
    // width: a part starting at (4, 2) in an image 32 wide begins at index 68.
    DrawPixels(x, y, src.Width(), src.Height(), pixels + static_cast<int64_t>(src.Top()) * w + src.Left(), w,
               img->GetRGBFormat() == IMG_RGB_ALPHA ? SpanMode::BlendAll : SpanMode::Copy, 0);
}

void UPainter::FillRectangle(const URect& dst, const UImage* img, const URect& src)
{
    FillScaled(dst, img, src, false, 0);
}

void UPainter::FillRectangle(const URect& dst, const UImage* img, const URect& src, unsigned int key)
{
    FillScaled(dst, img, src, true, key);
}

// Nearest-neighbour scaling straight to the device, one PutPixel at a time. Nothing is blended:
// SetPenColor makes a pixel opaque unless it is 0, and the pen keeps the last colour drawn. An
// empty target runs no loop, so the divisions by its size are not reached with 0.
void UPainter::FillScaled(const URect& dst, const UImage* img, const URect& src, bool keyed, unsigned int key)
{
    ZUF_ASSERT(img);
    if (img == nullptr || img->Data() == nullptr || m_pDevice == nullptr)
        return;
    const bool src_in_img = PartInImage(src, img->Width(), img->Height());
    ZUF_ASSERT(src_in_img);
    if (!src_in_img)
        return;
    const unsigned int* pixels = img->Data();
    const int w = img->Width();
    const int dstW = dst.Width(), dstH = dst.Height();
    const int srcW = src.Width(), srcH = src.Height();
    for (int i = 0; i < dstH; ++i)
    {
        // Target row i reads source row i * srcH / dstH, rounded down: 10 source rows on 4 target
        // rows read 0, 2, 5 and 7. The result stays below srcH, so it cannot leave the part.
        const unsigned int* line =
            pixels + (src.Top() + static_cast<int64_t>(i) * srcH / dstH) * w + src.Left();
        const int ay = dst.Top() + i + m_nStartY;
        for (int j = 0; j < dstW; ++j)
        {
            const unsigned int pixel = line[static_cast<int64_t>(j) * srcW / dstW];
            // The whole pixel has to equal the key, alpha included.
            if (keyed && pixel == key)
                continue;
            const int ax = dst.Left() + j + m_nStartX;
            if (!InPaintRegion(ax, ay))
                continue;
            SetPenColor(pixel);
            m_pDevice->PutPixel(ax, ay, m_nPenColor);
        }
    }
}

// Scales from one image into another and uses neither device, origin nor region. Pixels are stored
// as they are, alpha included. There is no buffer in between, so source and target parts that
// overlap in one image would read pixels already overwritten.
void UPainter::StretchBlt(const UImage* src, UImage* dst, const URect& srcRect, const URect& dstRect)
{
    const UImage* src_img = src;
    const UImage* dst_img = dst;
    ZUF_ASSERT(src_img && dst_img);
    if (src_img == nullptr || dst_img == nullptr)
        return;
    const URect& src_rect = srcRect;
    const URect& dst_rect = dstRect;
    ZUF_ASSERT(src_img->Width()>= src_rect.Width() && src_img->Height()>=src_rect.Height() && dst_img->Width()>= dst_rect.Width() && dst_img->Height()>=dst_rect.Height());
    // Rectangles must also lie where their images are, not only fit.
    if (!PartInImage(srcRect, src->Width(), src->Height()) || !PartInImage(dstRect, dst->Width(), dst->Height()))
        return;
    const unsigned int* from = src->Data();
    unsigned int* to = dst->Data();
    if (from == nullptr || to == nullptr)
        return;
    const int srcW = srcRect.Width(), srcH = srcRect.Height();
    const int dstW = dstRect.Width(), dstH = dstRect.Height();
    for (int i = 0; i < dstH; ++i)
    {
        // The same rounding down as in FillScaled: a source 2 wide on a target 4 wide reads
        // columns 0, 0, 1, 1.
        const unsigned int* line =
            from + (srcRect.Top() + static_cast<int64_t>(i) * srcH / dstH) * src->Width() + srcRect.Left();
        unsigned int* out = to + static_cast<int64_t>(dstRect.Top() + i) * dst->Width() + dstRect.Left();
        for (int j = 0; j < dstW; ++j)
            out[j] = line[static_cast<int64_t>(j) * srcW / dstW];
    }
}

// Repeats the image over the rectangle from its top-left corner at natural size. Tiles that do not
// fit whole are cut at the right and bottom edges: a width of 100 with an image 32 wide gives 3
// whole columns and a strip of 4.
void UPainter::Fanning(const URect& rect, const UImage* img)
{
    ZUF_ASSERT(img);
    if (img == nullptr)
        return;
    const int imgW = img->Width(), imgH = img->Height();
    // An empty image has no tile to repeat.
    if (imgW <= 0 || imgH <= 0)
        return;
    // Coordinates are narrowed to 16 bits before the size is worked out, so the rectangle has to
    // stay within the range of a short.
    const short left = static_cast<short>(rect.Left()), top = static_cast<short>(rect.Top());
    const int width = static_cast<short>(rect.Right()) - left, height = static_cast<short>(rect.Bottom()) - top;
    if (width <= 0 || height <= 0)
        return;
    const int columns = width / imgW, columnRest = width % imgW;
    const int rows = height / imgH, rowRest = height % imgH;
    for (int row = 0; row < rows; ++row)
    {
        const int y = top + row * imgH;
        for (int column = 0; column < columns; ++column)
            CopyPicture(left + column * imgW, y, img, 0);
        if (columnRest != 0)
            CopyPicture(left + columns * imgW, y, img, URect(0, 0, columnRest, imgH));
    }
    if (rowRest == 0)
        return;
    // The bottom strip shows the top rowRest rows of the image, and the corner below it is cut
    // both ways. Tiles meet without overlapping, so a translucent image is not blended twice at
    // the seams.
    const int y = top + rows * imgH;
    for (int column = 0; column < columns; ++column)
        CopyPicture(left + column * imgW, y, img, URect(0, 0, imgW, rowRest));
    if (columnRest != 0)
        CopyPicture(left + columns * imgW, y, img, URect(0, 0, columnRest, rowRest));
}

// alphaImage speaks of the icon that was loaded, not of the image passed in. Scaled targets are
// created in the alpha format even for an icon without alpha, so such a picture has to go through
// the pixel overload, which copies it without looking at the format.
void UPainter::DrawScaledSkin(int x, int y, const UImage* image, bool alphaImage)
{
    if (alphaImage)
        CopyPicture(x, y, image, 0);
    else
        CopyPicture(x, y, image->Width(), image->Height(), image->Data(), 0);
}

// Draws a named skin image at the target size. The icon is loaded, its nine-grid bands are looked
// up and checked, and the scaled picture comes either from a fresh scaling or from the zoom cache,
// depending on the layout setting. A missing icon or a target without area draws nothing.
void UPainter::PaintImg(int targetWidth, int targetHeight, const char* imgName, const UPoint* at)
{
    const char* img_name = imgName;
    ZUF_ASSERT(img_name && '\0'!=(*img_name));
    if (img_name == nullptr || *img_name == '\0' || targetWidth <= 0 || targetHeight <= 0)
        return;
    const UImage* image = UIconLib::Instance()->LoadIcon(UString(imgName), false);
    if (image == nullptr)
        return;
    const int target_width = targetWidth, target_height = targetHeight;
    // A single pixel is tiled instead of scaled, before band information or cache are asked.
    if (image->Width() == 1 && image->Height() == 1)
    {
        Fanning(URect(0, 0, target_width, target_height), image);
        return;
    }
    const bool useLib = UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("UsedZoomImageLib", 0) != 0;

    ImgUiInfo info;
    bool whole = true;
    if (UImgUiInfoLib::Instance()->GetImgUiInfo(imgName, info))
    {
        const int left_w = info.mLeftWidth, right_w = info.mRightWidth;
        const int top_h = info.mTopHeight, bottom_h = info.mBottomHeight;
        struct Posi
        {
            int x, y;
        };
        const Posi img_valid_start_posi{info.mImgValidStartPosi.GetX(), info.mImgValidStartPosi.GetY()};
        const Posi img_valid_end_posi{info.mImgValidEndPosi.GetX(), info.mImgValidEndPosi.GetY()};
        ZUF_ASSERT((left_w+right_w)<=(img_valid_end_posi.x-img_valid_start_posi.x));
        ZUF_ASSERT((top_h+bottom_h)<=(img_valid_end_posi.y-img_valid_start_posi.y));
        ZUF_ASSERT((left_w+right_w)<=target_width);
        ZUF_ASSERT((top_h+bottom_h)<=target_height);
        // Bands that do not fit would have the nine-grid scaler read outside
        // the image: the image is scaled whole instead.
        whole = left_w + right_w > img_valid_end_posi.x - img_valid_start_posi.x ||
                top_h + bottom_h > img_valid_end_posi.y - img_valid_start_posi.y || left_w + right_w > target_width ||
                top_h + bottom_h > target_height;
    }
    // Zero bands and a valid area covering the full image leave the scaler one middle cell to
    // stretch. This also serves images for which no band information was found.
    if (whole)
    {
        info.mImgValidStartPosi = UPoint(0, 0);
        info.mImgValidEndPosi = UPoint(static_cast<int16_t>(image->Width()), static_cast<int16_t>(image->Height()));
        info.mLeftWidth = info.mRightWidth = info.mTopHeight = info.mBottomHeight = 0;
    }

    const int x = at != nullptr ? at->GetX() : 0, y = at != nullptr ? at->GetY() : 0;
    const bool alphaImage = image->GetRGBFormat() == IMG_RGB_ALPHA;
    if (!useLib)
    {
        const auto target = std::make_unique<UImage>(targetWidth, targetHeight, nullptr, IMG_RGB_ALPHA, 0);
        bool zoomed = false;
        U9GridsZoom::Zoom(info, image, target.get(), zoomed);
        DrawScaledSkin(x, y, target.get(), alphaImage);
        return;
    }
    UZoomImageLib* lib = UZoomImageLib::Instance();
    UImage* zoom_image = nullptr;
    // The cache is asked by name and target size. The picture it gives belongs to the library and
    // is not deleted here.
    if (lib->InquireFile(imgName, targetWidth, targetHeight, zoom_image))
    {
        DrawScaledSkin(x, y, zoom_image, alphaImage);
        return;
    }
    // The picture is scaled only when the cache lacks it.
    const auto target = std::make_unique<UImage>(targetWidth, targetHeight, nullptr, IMG_RGB_ALPHA, 0);
    bool zoomed = false;
    U9GridsZoom::Zoom(info, image, target.get(), zoomed);
    // When the scaler reports no zoom, the icon itself is drawn at its own size and nothing enters
    // the cache.
    if (!zoomed)
    {
        DrawScaledSkin(x, y, image, alphaImage);
        return;
    }
    // target is still owned here and is freed on return, so the picture drawn is the one the
    // library hands back when asked again.
    lib->AddFile(UString(imgName), target.get());
    const bool has_file = lib->InquireFile(imgName, targetWidth, targetHeight, zoom_image);
    ZUF_ASSERT(has_file);
    ZUF_ASSERT(NULL != zoom_image);
    if (zoom_image != nullptr)
        DrawScaledSkin(x, y, zoom_image, alphaImage);
}
