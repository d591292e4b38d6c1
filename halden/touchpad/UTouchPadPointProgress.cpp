/*
 * Paints a centred row of page dots from two icons, taking the count, current index and margin
 * from the base class. The widget starts hidden and not allowed to be visible, since a new one has
 * no pages.
 */
#include "UTouchPadPointProgress.h"

#include "UException.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UPainter.h"

namespace
{
constexpr const char* kCurrentDotIcon = "TouchPanel_PageNumber_Icon_Nowaday";
constexpr const char* kOtherDotIcon = "TouchPanel_PageNumber_Icon_NonCurrent";
} // namespace

UTouchPadPointProgress::UTouchPadPointProgress(UObject* parent, int id, short x, short y, short width, short height)
    : UPointProgress(parent, id, x, y, width, height), m_nBgColor(0xFF000000u)
{
    // No pages yet: hidden until there are two, as SetTotalCount keeps it.
    Hide();
    SetCanBeVisible(false);
}

UTouchPadPointProgress::~UTouchPadPointProgress() = default;

void UTouchPadPointProgress::Paint(UPainter* painter)
{
    const int total = GetTotalCount();
    const int current = GetCurIndex();
    // A negative index means no current page, and nothing is drawn then.
    if (painter == nullptr || total <= 0 || current < 0)
        return;
    const UImage* p_cur_img = UIconLib::Instance()->LoadIcon(UString(kCurrentDotIcon), true);
    const UImage* p_normal_img = UIconLib::Instance()->LoadIcon(UString(kOtherDotIcon), true);
    // clang-format off
    ZUF_ASSERT(NULL!=p_cur_img && NULL!=p_normal_img);
    // clang-format on
    if (p_cur_img == nullptr || p_normal_img == nullptr)
        return;
    const int margin = GetPointMargin();
    const int height = GetHeight();
    // The row is one current dot, total - 1 others and total + 1 margins. With width 200, 3 pages,
    // icons 20 and 10 wide and margin 5, x is (200 - 20 - 20 - 20) / 2 = 70, and the first dot is
    // drawn at 75.
    int x = (GetWidth() - p_normal_img->Width() * (total - 1) - p_cur_img->Width() - (total + 1) * margin) / 2;
    for (int i = 0; i < total; ++i)
    {
        const UImage* img = i == current ? p_cur_img : p_normal_img;
        // Each dot is centred vertically by its own height, so the two icons may differ in size.
        painter->CopyPicture(x + margin, (height - img->Height()) / 2, img, 0);
        x += margin + img->Width();
    }
}
