#include "UCascadingMenuUIDel.h"

#include "UColorGroup.h"
#include "UPainter.h"
#include "UWidget.h"

UCascadingMenuUIDel::~UCascadingMenuUIDel() = default;

void UCascadingMenuUIDel::PaintEvent(UGraphObject* target)
{
    auto* menu = dynamic_cast<UWidget*>(target);
    if (menu == nullptr || m_pPainter == nullptr || menu->GetTransparentToParent())
        return;
    UColorGroup* group = GetWidgetColorGroup(menu);
    m_pPainter->SetBrushColor(group != nullptr ? group->GetSysColor(UString("CASCADINGMENU_BACKGROUND")) : 0);
    m_pPainter->FillRectangle(0, 0, menu->GetWidth() - 1, menu->GetHeight() - 1);
}
