/*
 * Turns a cut record into nine source and nine destination rectangles and copies pixels between
 * each pair. The image-level Zoom asks InquireIsNeedZoom whether a plain copy will do; if not, it
 * hands the target's buffer to the other Zoom, which has Create9GridsOpaque lay out both sets,
 * clips them and calls FillImg for each usable pair. The source's format decides how the
 * destination is laid out. Stretching keeps no state between calls. The SaveFile pair stands apart
 * from this path and writes pixels through a photo coder.
 */
#include "U9GridsZoom.h"

#include "ImgUiInfo.h"
#include "UDIB.h"
#include "UException.h"
#include "UImage.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"
#include "URect.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// The rectangle cut to (0, 0, width, height); a rectangle that misses it,
// or is reversed, comes back with no area.
URect ClipToImage(const URect& r, int width, int height)
{
    const int l = std::max(r.Left(), 0), t = std::max(r.Top(), 0);
    const int rr = std::min(r.Right(), width), b = std::min(r.Bottom(), height);
    if (l >= rr || t >= b)
        return URect();
    return URect(l, t, rr, b);
}

bool HasArea(const URect& r)
{
    // Both sides are tested separately, because a rectangle reversed both ways would still give a
    // positive product.
    return r.Width() > 0 && r.Height() > 0;
}
} // namespace

void U9GridsZoom::Zoom(const ImgUiInfo& info, const UImage* source, UImage* target, bool& zoomed)
{
    zoomed = false;
    ZUF_ASSERT(source && target);
    if (source == nullptr || target == nullptr)
        return;
    if (!InquireIsNeedZoom(info, source, target))
    {
        *target = *source;
        return;
    }
    unsigned int* pixels = target->Data();
    if (pixels != nullptr)
        Zoom(target->Width(), target->Height(), info, source, pixels);
    zoomed = true;
}

bool U9GridsZoom::InquireIsNeedZoom(const ImgUiInfo& info, const UImage* source, const UImage* target)
{
    ZUF_ASSERT(source && target);
    if (source == nullptr || target == nullptr)
        return false;
    if (target->Width() != source->Width() || target->Height() != source->Height())
        return true;
    // At equal size dx and dy are 0 for such a source, so each grid would land on itself and a
    // copy serves.
    if (source->GetRGBFormat() == IMG_RGB_ALPHA)
        return false;
    // A 20 x 20 picture used from (1, 1) to (19, 19) is stretched even at its own size, so that
    // the 18 used pixels fill all 20.
    return !info.mImgValidStartPosi.EqualTo(0, 0) || info.mImgValidEndPosi.GetX() != source->Width() ||
           info.mImgValidEndPosi.GetY() != source->Height();
}

void U9GridsZoom::Create9GridsOpaque(URect* grids_widget, URect* grids_img, int width, int height,
                                     const ImgUiInfo& info, const UImage* source)
{
    ZUF_ASSERT(grids_widget && grids_img);
    if (grids_widget == nullptr || grids_img == nullptr || source == nullptr)
        return;
    // Here w and h are the right and bottom ends of the used part, not its size, so w - R is where
    // the right band starts.
    const int x = info.mImgValidStartPosi.GetX(), y = info.mImgValidStartPosi.GetY();
    const int w = info.mImgValidEndPosi.GetX(), h = info.mImgValidEndPosi.GetY();
    const int L = info.mLeftWidth, R = info.mRightWidth, T = info.mTopHeight, B = info.mBottomHeight;

    // With a used part from (1, 1) to (19, 19) and bands of 4, the top-left grid is (1, 1, 5, 5)
    // and the centre (5, 5, 15, 15).
    grids_img[0] = URect(x, y, x + L, y + T);
    grids_img[1] = URect(w - R, y, w, y + T);
    grids_img[2] = URect(x, h - B, x + L, h);
    grids_img[3] = URect(w - R, h - B, w, h);
    grids_img[4] = URect(x + L, y, w - R, y + T);
    grids_img[5] = URect(x, y + T, x + L, h - B);
    grids_img[6] = URect(w - R, y + T, w, h - B);
    grids_img[7] = URect(x + L, h - B, w - R, h);
    grids_img[8] = URect(x + L, y + T, w - R, h - B);

    if (source->GetRGBFormat() == IMG_RGB_ALPHA)
    {
        // Each grid keeps its place and grows or moves by the size change.
        const int dx = width - source->Width(), dy = height - source->Height();
        // Per grid: how much its left, top, right and bottom edges move.
        static const int kMove[kGridCount][4] = {
            {0, 0, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}, {0, 0, 1, 0},
            {0, 0, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {0, 0, 1, 1}};
        // For a source 20 wide and a target 30 wide dx is 10: a right corner at 15..19 moves whole
        // to 25..29, while the centre at 5..15 moves only its right edge and becomes 5..25. The
        // margin outside the used part keeps its width and no grid writes to it.
        for (int i = 0; i < kGridCount; ++i)
        {
            const URect& s = grids_img[i];
            grids_widget[i] = URect(s.Left() + kMove[i][0] * dx, s.Top() + kMove[i][1] * dy,
                                    s.Right() + kMove[i][2] * dx, s.Bottom() + kMove[i][3] * dy);
        }
        return;
    }
    // The used part's offset is dropped here, so the grids reach the target's edges: with bands of
    // 4 and a width of 30 the centre spans 4..26.
    grids_widget[0] = URect(0, 0, L, T);
    grids_widget[1] = URect(width - R, 0, width, T);
    grids_widget[2] = URect(0, height - B, L, height);
    grids_widget[3] = URect(width - R, height - B, width, height);
    grids_widget[4] = URect(L, 0, width - R, T);
    grids_widget[5] = URect(0, T, L, height - B);
    grids_widget[6] = URect(width - R, T, width, height - B);
    grids_widget[7] = URect(L, height - B, width - R, height);
    grids_widget[8] = URect(L, T, width - R, height - B);
}

void U9GridsZoom::Zoom(int width, int height, const ImgUiInfo& info, const UImage* source, unsigned int* target)
{
    ZUF_ASSERT(source && target);
    if (source == nullptr || target == nullptr || width <= 0 || height <= 0)
        return;
    URect grids_widget[kGridCount];
    URect grids_img[kGridCount];
    Create9GridsOpaque(grids_widget, grids_img, width, height, info, source);
    // The order matters when the target is narrower than its bands: at width 6 with bands of 4 the
    // corners 0..4 and 2..6 overlap and the later one wins, while the top edge comes out reversed
    // (4..2) and is skipped.
    for (int i = 0; i < kGridCount; ++i)
    {
        // Source and destination are clipped independently, so a grid cut on one side only is
        // rescaled to what remains, not shifted.
        const URect src = ClipToImage(grids_img[i], source->Width(), source->Height());
        const URect dest = ClipToImage(grids_widget[i], width, height);
        if (HasArea(src) && HasArea(dest))
            FillImg(target, dest, src, source, width, source->Width());
    }
}

bool U9GridsZoom::FillImg(unsigned int* target, const URect& dest, const URect& src, const UImage* source,
                          int targetStride, int sourceStride)
{
    if (target == nullptr || source == nullptr || !HasArea(dest))
        return false;
    // Clipped again because callers can reach this method directly, without the clipping in Zoom.
    const URect s = ClipToImage(src, source->Width(), source->Height());
    const unsigned int* from = source->Data();
    // The last row read must end inside the source's pixels.
    if (!HasArea(s) || from == nullptr || sourceStride < s.Right() ||
        static_cast<int64_t>(s.Bottom() - 1) * sourceStride + s.Right() >
            static_cast<int64_t>(source->Width()) * source->Height())
        return false;
    const int dw = dest.Width(), dh = dest.Height();
    const int sw = s.Width(), sh = s.Height();
    // The source column of each destination column, worked out once.
    std::vector<int> columns;
    // Equal widths need no column table, as those rows are copied whole.
    if (sw != dw)
    {
        columns.resize(static_cast<size_t>(dw));
        // Rounding down keeps the offset below sw: for sw 10 and dw 22 the last column, 21, gives
        // 210 / 22 = 9. The product is formed in 64 bits so that large sizes do not overflow.
        for (int j = 0; j < dw; ++j)
            columns[static_cast<size_t>(j)] = s.Left() + static_cast<int>(static_cast<int64_t>(j) * sw / dw);
    }
    // Null until a row has been written, so the first row is taken from the source.
    const unsigned int* previousSrc = nullptr;
    const unsigned int* previousDest = nullptr;
    for (int i = 0; i < dh; ++i)
    {
        // Rows are picked like columns: with sh 10 and dh 22, rows 0 to 2 all read source row 0
        // and row 3 reads row 1.
        const int64_t sy = s.Top() + static_cast<int64_t>(i) * sh / dh;
        const unsigned int* srcRow = from + sy * sourceStride;
        unsigned int* destRow = target + static_cast<int64_t>(dest.Top() + i) * targetStride + dest.Left();
        // A repeated source row gives the same pixels, so the finished row above is copied instead
        // of being sampled again.
        if (srcRow == previousSrc)
            std::memcpy(destRow, previousDest, static_cast<size_t>(dw) * sizeof(unsigned int));
        else if (sw == dw)
            std::memcpy(destRow, srcRow + s.Left(), static_cast<size_t>(dw) * sizeof(unsigned int));
        else
            for (int j = 0; j < dw; ++j)
                destRow[j] = srcRow[columns[static_cast<size_t>(j)]];
        previousSrc = srcRow;
        previousDest = destRow;
    }
    return true;
}

bool U9GridsZoom::Fill9Grids(unsigned int* target, int targetStride, const URect& dest, const URect& src,
                             const UImage* source)
{
    if (source == nullptr || !HasArea(dest) || !HasArea(src))
        return false;
    return FillImg(target, dest, src, source, targetStride, source->Width());
}

bool U9GridsZoom::SaveFile(const UImage* image, const char* path)
{
    ZUF_ASSERT(image);
    if (image == nullptr)
        return false;
    // An image without pixels is turned down by the null check in the other overload.
    return SaveFile(image->Width(), image->Height(), image->Data(), path);
}

bool U9GridsZoom::SaveFile(int width, int height, const unsigned int* pixels, const char* path)
{
    if (pixels == nullptr || path == nullptr || width <= 0 || height <= 0)
        return false;
    // The coder is borrowed from the factory and must be given back through ReleasePhoto; every
    // return after this succeeds has to keep that pairing.
    UPhotoFile* p_ph_file = UPhotoFactory::Instance()->GetPhoto(path);
    ZUF_ASSERT(p_ph_file);
    if (p_ph_file == nullptr)
        return false;
    const UImage image(width, height, pixels, width);
    // Height comes before width here, the reverse of the image above.
    UDIB dib(height, width, 32, nullptr);
    image.ToDIB(&dib, 4);
    dib.EnableTransparent(true);
    // The result is held so that the coder is released whether or not the write worked.
    const bool saved = p_ph_file->Save(path, dib);
    UPhotoFactory::Instance()->ReleasePhoto(p_ph_file);
    return saved;
}
