/*
 * Draws the caption and value of a parameter menu cell and names its half-cell skin when the cell
 * is a title's child. PaintCaption measures both parts, lets FitWidths share out the room, then
 * writes the caption from the left and sets the value against the right indent. GetBkIconName
 * leaves cells that are no title's child to the base class.
 */
#include "UMenuParamItemUIDel.h"

#include "UDelegateOnceValues.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UImage.h"
#include "UImageInfoFileParser.h"
#include "UMenuParamItem.h"
#include "UPainter.h"
#include "UZufGuiConfigManager.h"

UMenuParamItemUIDel::~UMenuParamItemUIDel() = default;

UString UMenuParamItemUIDel::GetBkIconName(UWidget* target)
{
    auto* item = dynamic_cast<UMenuParamItem*>(target);
    if (item == nullptr || !item->GetIsChildOfTitle())
        return UMenuItemElemUIdel::GetBkIconName(target);
    const char* key = "MenuCell_Dimidiate_Right_Idle_Idle_Key";
    switch (item->GetWidgetState())
    {
    case STATE_FLOAT:
        key = "MenuCell_Dimidiate_Right_Idle_Float_Key";
        break;
    case STATE_SINK:
    case STATE_ACTIVE:
    case STATE_SELECTED:
        key = "MenuCell_Dimidiate_Right_Idle_Press_Key";
        break;
    default:
        break;
    }
    return UZufGuiConfigManager::GetImageInfoFile()->GetImageName(key);
}

// Both widths come back unchanged when they fit. In a room of 100, caption 80 and value 30 become
// 70 and 30, while caption 80 and value 70 become 50 and 50.
UMenuParamItemUIDel::Widths UMenuParamItemUIDel::FitWidths(int available, int titleWidth, int paramWidth)
{
    Widths widths{titleWidth, paramWidth};
    if (available < titleWidth + paramWidth)
    {
        const int half = available / 2;
        if (half < paramWidth)
        {
            widths.param = half;
            widths.title = half;
        }
        else
        {
            widths.title = available - paramWidth;
        }
    }
    return widths;
}

void UMenuParamItemUIDel::PaintCaption(UWidget* target)
{
    auto* item = dynamic_cast<UMenuParamItem*>(target);
    if (item == nullptr || m_pPainter == nullptr)
        return;
    UFontDescriptor* font = item->GetTextFont();
    const char* caption = item->GetVisibleCaption();
    const UString title(caption);
    const int titleWidth = (font != nullptr && !title.IsEmpty()) ? font->GetStringDim(title).width : 0;
    const UString param = item->GetParamString();

    const UImage* p_icon = nullptr;
    bool asIcon = false;
    if (item->BeParamToIcon())
    {
        p_icon = item->GetCurIcon();
        ZUF_ASSERT(p_icon);
        // Where execution goes on past the assert, a missing icon leaves this false and the value
        // is painted as text.
        asIcon = p_icon != nullptr;
    }
    int paramWidth = 0;
    if (asIcon)
        paramWidth = p_icon->Width();
    else if (!param.IsEmpty() && font != nullptr)
        paramWidth = font->GetStringDim(param).width;

    const UPoint at = item->GetTextPosi(title);
    // The text position and the cell position share one origin; the difference is relative to the
    // cell, as the painter calls below need.
    const int x0 = at.GetX() - item->GetPosi()->GetX();
    const int y0 = at.GetY() - item->GetPosi()->GetY();
    UDelegateOnceValues* once = UDelegateOnceValues::Instance();
    const int gap = once->LayoutInt("ZUF_Menu_TitleParam_Interval");
    const int indent = once->LayoutInt("ZUF_Menu_Caption_Indent");
    // The gap counts only beside a value: width 200, x0 10, gap 8 and indent 6 leave 176 with a
    // value and 184 without.
    const int available = item->GetWidth() - x0 - (paramWidth >= 1 ? gap : 0) - indent;
    const Widths widths = FitWidths(available, titleWidth, paramWidth);

    m_pPainter->SetPenColor(GetFontColor(item));
    if (!title.IsEmpty())
        m_pPainter->WriteString(x0, y0, widths.title, title);
    const int valueX = item->GetWidth() - indent - widths.param;
    if (asIcon)
        m_pPainter->CopyPicture(valueX, (item->GetHeight() - p_icon->Height()) / 2, p_icon, 0);
    else if (!param.IsEmpty())
        m_pPainter->WriteString(valueX, y0, widths.param, param);
}
