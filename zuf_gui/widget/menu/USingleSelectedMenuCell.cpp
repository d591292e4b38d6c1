#include "USingleSelectedMenuCell.h"

#include "UFontDescriptor.h"
#include "USingleSelectedMenu.h"

USingleSelectedMenuCell::USingleSelectedMenuCell(UObject* parent, int id, short x, short y, short width,
                                                 short height)
    : UMenuItemElem(parent, id, x, y, width, height)
{
}

USingleSelectedMenuCell::~USingleSelectedMenuCell() = default;

UWidget::UWidgetState USingleSelectedMenuCell::GetWidgetState()
{
    if (IsDisabled())
        return STATE_DISABLE;
    if (IsSink())
        return mMarked ? STATE_SINK_SELECTED : STATE_SINK;
    if (GetHasMouse())
        return STATE_FLOAT;
    return mMarked ? STATE_SELECTED : STATE_NORMAL;
}

UPoint USingleSelectedMenuCell::GetTextPosi(const UString& text)
{
    UPoint at = UMenuItemElem::GetTextPosi(text);
    UFontDescriptor* font = GetTextFont();
    const int textWidth = font != nullptr && !text.IsEmpty() ? font->GetStringDim(text).width : 0;
    const int half = (GetWidth() - textWidth) / 2;
    if (half > 0)
        at.SetX(static_cast<int16_t>(GetPosi()->GetX() + half));
    return at;
}

UMenuElement* USingleSelectedMenuCell::IsMe(int64_t id)
{
    auto* row = dynamic_cast<USingleSelectedMenu*>(Parent());
    if (row == nullptr || row->IsMe(id) == nullptr)
        return nullptr;
    return row->GetMarkedCell() == this ? this : nullptr;
}
