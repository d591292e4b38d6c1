/*
 * Paints a page indicator: a gradient band, a centred row of dot images with a different one for
 * the current page, and a bright line along the bottom edge. The dot count also controls
 * visibility, while the index only selects which dot is highlighted. The images are looked up at
 * each paint, and the band and line are drawn even when the dots cannot be.
 */
#include "UPointProgress.h"

#include "UBorderProperty.h"
#include "UException.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFileParser.h"
#include "UPainter.h"
#include "UZufGuiConfigManager.h"

namespace
{
// The band behind the dots, top to bottom.
constexpr unsigned kBandTop = 0xFF104468u;
constexpr unsigned kBandBottom = 0xFF062244u;
// The bottom line: dark at both ends, light in the middle.
constexpr unsigned kLineEnd = 0xFF052042u;
constexpr unsigned kLineMiddle = 0xFF0D4676u;

const UImage* Picture(const char* key)
{
    // A null result can mean that there is no image table or that the icon was not found; Paint
    // checks for it before using the images.
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    if (images == nullptr)
    {
        return nullptr;
    }
    return UIconLib::Instance()->LoadIcon(images->GetImageName(key), false);
}
} // namespace

UPointProgress::UPointProgress(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height), mTotalCount(0), mCurIndex(0), mPointMargin(0)
{
    mPointMargin = UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("PointMarginInProgress", 0);
    SetTransparentToParent(true);
}

UPointProgress::~UPointProgress() = default;

void UPointProgress::SetTotalCount(int count)
{
    if (count == mTotalCount)
    {
        return;
    }
    mTotalCount = count;
    Repaint();
    // With one page or none there is nothing to indicate, so the widget hides. Visibility is
    // permitted before Show and withdrawn only after Hide.
    if (mTotalCount > 1)
    {
        SetCanBeVisible(true);
        Show();
    }
    else
    {
        Hide();
        SetCanBeVisible(false);
    }
}

void UPointProgress::SetCurIndex(int index)
{
    if (index == mCurIndex)
    {
        return;
    }
    mCurIndex = index;
    Repaint();
}

void UPointProgress::Paint(UPainter* painter)
{
    if (painter == nullptr)
    {
        return;
    }
    const int w = GetWidth();
    const int h = GetHeight();
    painter->FillLinearGradientRect(0, 0, static_cast<short>(w - 1), static_cast<short>(h - 1), kBandTop,
                                    kBandBottom, Vertical);
    if (mTotalCount > 0 && mCurIndex >= 0)
    {
        const UImage* p_cur_img = Picture("TouchPanel_PageNumber_Icon_Nowaday_Key");
        const UImage* p_normal_img = Picture("TouchPanel_PageNumber_Icon_NonCurrent_Key");
        // The report carries the expression exactly as written here.
        // clang-format off
        ZUF_ASSERT(NULL!=p_cur_img && NULL!=p_normal_img);
        // clang-format on
        if (p_cur_img != nullptr && p_normal_img != nullptr)
        {
            // Centres the row, counting one current dot and the others as normal ones. With w 200,
            // 5 dots, a normal width of 10, a current width of 16 and a margin of 6, x is (200 -
            // 16 * 4 - 16) / 2 = 60, and the row ends at 140.
            int x = (w - (p_normal_img->Width() + mPointMargin) * (mTotalCount - 1) - p_cur_img->Width()) / 2;
            for (int i = 0; i < mTotalCount; ++i)
            {
                // The index counts from 0 here. An index at or past the count matches no dot, so
                // all are drawn as normal.
                const UImage* img = i == mCurIndex ? p_cur_img : p_normal_img;
                // Each image is centred by its own height, so dots of different sizes share a
                // middle line.
                painter->CopyPicture(x, (h - img->Height()) / 2, img, 0);
                x += img->Width() + mPointMargin;
            }
        }
    }
    // Two halves meet at w / 2 in the light colour. They are drawn last and so lie over the band
    // and the dots.
    painter->FillLinearGradientRect(0, static_cast<short>(h - 1), static_cast<short>(w / 2), static_cast<short>(h),
                                    kLineEnd, kLineMiddle, Horizontal);
    painter->FillLinearGradientRect(static_cast<short>(w / 2), static_cast<short>(h - 1), static_cast<short>(w),
                                    static_cast<short>(h), kLineMiddle, kLineEnd, Horizontal);
}
