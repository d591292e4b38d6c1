#include "ULabel.h"

#include "RudevUrudev.h"
#include "UException.h"
#include "UColorGroup.h"
#include "UDIB.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UPainter.h"
#include "UWidgetPrivate.h"

#include <algorithm>
#include <cstdio>

ULabel::ULabel(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height), m_pImageName(nullptr), m_pDib(nullptr), m_nMaskColor(0), m_IconPosi(0, 0)
{
    if (const UColorGroup* group = RudevUrudev::GetSysColorGroup())
        m_nMaskColor = group->GetSysColor("ICON_MASK_COLOR");
    SetTextAlign(Align_Left, Align_VCenter);
    SetCornerSpec(0, 0);
    InitTextLeftMargin(1);
    InitMouseTransparent(true);
    SetBorderStyle(0, 0);
    SetTextFont("Label");
}

ULabel::~ULabel()
{
    delete[] m_pImageName;
}

UWidget::UWidgetState ULabel::GetWidgetState()
{
    if (NeedReverseColorStoreage() && UPainter::GetRunMode() == UPainter::PaintRunMode_Reversed)
        return IsDisabled() ? STATE_STORAGE_DISABLE : STATE_STORAGE_NORMAL;
    return IsDisabled() ? STATE_DISABLE : STATE_NORMAL;
}

void ULabel::AddImage(const char* name)
{
    UWidgetPrivate::ReplaceString(m_pImageName, name);
    unsigned colour = 0;
    if (name != nullptr && UIconLib::Instance()->GetMaskColor(UString(name), colour))
        m_nMaskColor = colour;
    Repaint();
}

void ULabel::AddDib(UDIB* dib)
{
    m_pDib = dib;
    const int y = dib != nullptr ? (GetHeight() - dib->Height()) / 2 : 0;
    m_IconPosi.SetPoint(0, static_cast<int16_t>(std::max(0, y)));
}

const UImage* ULabel::GetImage()
{
    if (m_pImageName == nullptr)
        return nullptr;
    return UIconLib::Instance()->LoadIcon(UString(m_pImageName), true);
}

void ULabel::SetIconPosi(short x, short y)
{
    m_IconPosi.SetPoint(x, y);
}

bool ULabel::ImageWidth(int& width)
{
    if (const UImage* icon = GetImage())
    {
        width = icon->Width();
        return true;
    }
    if (m_pDib != nullptr)
    {
        width = m_pDib->Width();
        return true;
    }
    width = 0;
    return false;
}

UPoint ULabel::GetTextPosi(const UString& text)
{
    UPoint p = UWidget::GetTextPosi(text);
    int width = 0;
    if (ImageWidth(width))
        p.SetX(static_cast<int16_t>(GetPosi()->GetX() + m_IconPosi.GetX() + width));
    return p;
}

int ULabel::UserAreaWidth()
{
    const int t = GetHasBorder() ? GetBorderThickness() : 0;
    int width = 0;
    const bool hasImage = ImageWidth(width);
    const int a = hasImage ? m_IconPosi.GetX() + width : t;
    int result = GetWidth() - t - a;
    if (GetTextHAlign() == Align_Right)
        result -= RightCornerRadius();
    else if (GetTextHAlign() == Align_Left && !hasImage)
        result -= LeftCornerRadius();
    return result;
}

void ULabel::SetBuddy(UWidget* widget)
{
    if (widget != nullptr)
        widget->SetBuddyLabel(this);
}

void ULabel::SetValueWithUnit(int value, const char* unit)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    SetCaption(UString(digits) + UString(unit != nullptr ? unit : ""));
}

void ULabel::SetValueWithUnit(float value, const char* unit, int count)
{
    ZUF_ASSERT(count < 10);
    if (count < 0 || count >= 10)
        return;
    // A float prints at most about 40 digits before the point; 9 decimals
    // more fit with room to spare.
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.*f", count, static_cast<double>(value));
    SetCaption(UString(digits) + UString(unit != nullptr ? unit : ""));
}
