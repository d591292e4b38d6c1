#include "UImageRectGenerator.h"

#include "ImgUiInfo.h"
#include "UException.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImgUiInfoLib.h"
#include "UString.h"

namespace
{
// Takes away a corner region placed with its own origin at (dx, dy).
void SubtractCorner(URegion& shape, const URegion& corner, int dx, int dy)
{
    if (corner.IsEmpty())
        return;
    URegion moved(corner);
    moved.Offset(dx, dy);
    shape -= moved;
}
} // namespace

void UImageRectGenerator::Init(const char* name)
{
    const char* wanted = name != nullptr ? name : "";
    if (m_strImageName == wanted)
        return;
    m_strImageName = wanted;
    m_IconName = UString(wanted);
}

bool UImageRectGenerator::OnGenerate(const URect& rect, URegion& shape, URegion& cover)
{
    if (m_strImageName.empty())
        return false;
    const UImage* image = UIconLib::Instance()->LoadIcon(m_IconName, true);
    if (image == nullptr)
        return false;
    cover.SetRectRgn(rect);
    const ImgUiInfo* info = nullptr;
    switch (image->GetRGBFormat())
    {
    case IMG_RGB_OPAQUE:
        info = UImgUiInfoLib::Instance()->FindImgUiInfo(m_strImageName.c_str());
        return info != nullptr && BuildWholeShape(rect, shape, *info);
    case IMG_RGB_ALPHA:
        info = UImgUiInfoLib::Instance()->FindImgUiInfo(m_strImageName.c_str());
        return info != nullptr && BuildSolidShape(rect, shape, *image, *info);
    default:
        ZUF_ASSERT(false);
        return false;
    }
}

bool UImageRectGenerator::BuildWholeShape(const URect& rect, URegion& shape, const ImgUiInfo& info) const
{
    const int l = rect.Left(), t = rect.Top(), r = rect.Right(), b = rect.Bottom();
    shape.SetRectRgn(rect);
    const URect& bl = info.mBottomLeftRgn.GetBoundRect();
    const URect& tr = info.mTopRightRgn.GetBoundRect();
    const URect& br = info.mBottomRightRgn.GetBoundRect();
    SubtractCorner(shape, info.mTopLeftRgn, l, t);
    SubtractCorner(shape, info.mBottomLeftRgn, l, b + bl.Top() - bl.Bottom());
    SubtractCorner(shape, info.mTopRightRgn, r + tr.Left() - tr.Right(), t);
    SubtractCorner(shape, info.mBottomRightRgn, r + br.Left() - br.Right(), b + br.Top() - br.Bottom());
    return true;
}

bool UImageRectGenerator::BuildSolidShape(const URect& rect, URegion& shape, const UImage& image,
                                          const ImgUiInfo& info) const
{
    const int l = rect.Left(), t = rect.Top();
    const int growX = rect.Width() - image.Width();
    const int growY = rect.Height() - image.Height();
    const int sx = info.mImgValidStartPosi.GetX(), sy = info.mImgValidStartPosi.GetY();
    const int ex = info.mImgValidEndPosi.GetX(), ey = info.mImgValidEndPosi.GetY();
    // The used part stretched by the size difference, moved to the rectangle.
    const struct
    {
        int left, top, right, bottom;
    } rcCenter{sx + l, sy + t, ex + growX + l, ey + growY + t};
    ZUF_ASSERT(rcCenter.left<=rcCenter.right && rcCenter.top<=rcCenter.bottom);
    // A rectangle too small for the used part has no shape of this image;
    // the caller falls back to the plain rectangle.
    if (rcCenter.left > rcCenter.right || rcCenter.top > rcCenter.bottom)
        return false;
    shape.SetRectRgn(URect(rcCenter.left, rcCenter.top, rcCenter.right, rcCenter.bottom));
    const URect& bl = info.mBottomLeftRgn.GetBoundRect();
    const URect& tr = info.mTopRightRgn.GetBoundRect();
    const URect& br = info.mBottomRightRgn.GetBoundRect();
    const int rightX = ex + growX + l;
    const int bottomY = ey + growY + t;
    SubtractCorner(shape, info.mTopLeftRgn, sx + l, sy + t);
    SubtractCorner(shape, info.mBottomLeftRgn, sx + l, bl.Top() - bl.Bottom() + bottomY);
    SubtractCorner(shape, info.mTopRightRgn, tr.Left() - tr.Right() + rightX, sy + t);
    SubtractCorner(shape, info.mBottomRightRgn, br.Left() - br.Right() + rightX, br.Top() - br.Bottom() + bottomY);
    return true;
}
