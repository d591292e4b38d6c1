#include "UHeadButton.h"

#include "UException.h"
#include "UFontDescriptor.h"
#include "UImage.h"

#include <algorithm>

namespace
{
// How much further left a right-aligned caption sits while a sort
// indicator is attached, and the indicator's gap to the edge and caption.
constexpr int kHeadSortShift = 15;
constexpr int kHeadSortGap = 4;
} // namespace

UHeadButton::UHeadButton(UObject* parent, int id, short x, short y, short width, short height)
    : UButton(parent, id, x, y, width, height), m_pSortIndicator(nullptr), m_nFontColor(0)
{
}

UHeadButton::~UHeadButton() = default;

void UHeadButton::SetWidth(short w)
{
    UButton::SetWidth(w);
    LayoutSortIndicator();
}

void UHeadButton::SetSortIndicator(UWidget* indicator)
{
    m_pSortIndicator = indicator;
    LayoutSortIndicator();
}

UPoint UHeadButton::GetTextPosi(const UString& text)
{
    const UPoint& posi = *GetPosi();
    const int x0 = posi.GetX();
    const int y0 = posi.GetY();
    const int w = GetWidth();
    const int h = GetHeight();
    const int b = GetBorderStyle() != 0 ? 1 : 0;
    UFontDescriptor* font = GetTextFont();
    const int glyph = font != nullptr ? font->MaxGlyphHeight() : 0;
    const int left = LeftCornerRadius();
    const int right = RightCornerRadius();
    auto textWidth = [&]() { return font != nullptr ? font->GetStringDim(text).width : 0; };

    int y = y0 + b;
    switch (GetTextVAlign())
    {
    case Align_Top: y = y0 + b + GetTextVMargin(); break;
    case Align_VCenter: y = y0 + b + (h - 2 * b - glyph) / 2; break;
    case Align_Bottom: y = y0 + b + (h - 2 * b - glyph) - GetTextVMargin(); break;
    default: ZUF_ASSERT(false); break;
    }

    int x = x0 + b;
    switch (GetTextHAlign())
    {
    case Align_Left: x = left > 0 ? x0 + b + left : x0 + b + GetTextLeftMargin(); break;
    case Align_HCenter:
        if (left > 0)
            x = x0 + b + left;
        else if (GetTextLeftMargin() <= 0)
            x = x0 + b + (w - 2 * b - textWidth()) / 2;
        else
            x = x0 + b + GetTextLeftMargin();
        break;
    case Align_Right:
        x = x0 + b + (w - 2 * b - textWidth()) - right - GetTextRightMargin();
        if (m_pSortIndicator != nullptr)
            x -= kHeadSortShift;
        break;
    default: ZUF_ASSERT(false); break;
    }
    x = std::max(x, x0);
    x = std::min(x, x0 + w - b);
    return UPoint(static_cast<short>(x), static_cast<short>(y));
}

int UHeadButton::UserAreaWidth()
{
    const int x0 = GetPosi()->GetX();
    const int end = m_pSortIndicator != nullptr ? m_pSortIndicator->GetPosi()->GetX() - x0 : GetWidth();
    const int offset = GetTextPosi(GetVisibleCaptionImp()).GetX() - x0;
    return std::max(0, end - offset);
}

void UHeadButton::LayoutSortIndicator()
{
    if (m_pSortIndicator == nullptr)
        return;
    const int w = GetWidth();
    const int iw = m_pSortIndicator->GetWidth();
    if (w < iw + kHeadSortGap)
    {
        m_pSortIndicator->Hide();
        m_pSortIndicator->SetCanBeVisible(false);
        return;
    }
    const int c = GetTextPosi(GetCaptionImp()).GetX() - GetPosi()->GetX();
    const int cw = CaptionWidth();
    const UImage* icon = GetImage(GetWidgetState());
    const int gw = icon != nullptr ? icon->Width() : 0;
    const int x = w < iw + gw + cw + c + kHeadSortGap ? w - iw - kHeadSortGap : c + cw + gw + 2;
    const int y = (GetHeight() - m_pSortIndicator->GetHeight()) / 2;
    m_pSortIndicator->SetPosi(static_cast<short>(x), static_cast<short>(y));
    m_pSortIndicator->SetCanBeVisible(true);
    m_pSortIndicator->Show();
}
