#include "UMenuPageItem.h"

#include "MenuCtrlGlyphs.h"
#include "RudevUrudev.h"
#include "UColorGroup.h"
#include "ULayoutInfoFile.h"
#include "USinglePtn.h"

namespace
{
unsigned PageItemColour(const char* role)
{
    UColorGroup* group = RudevUrudev::GetImgColorGroup();
    return group != nullptr ? group->GetSysColor(role) : 0u;
}
} // namespace

UMenuPageItem::UMenuPageItem(UObject* parent, int id, UPageType direction) : UAbstractPageItem(parent, id, direction)
{
    SetHeight(static_cast<short>(ULayoutInfoFile::GetInstance()->GetKeyValue("Menu_PageItem_Height") / 2));
    const short* pattern = direction == Page_Previous ? UpCtrlLight : DownCtrlLight;
    m_pPtn = new USinglePtn(this, 0, 0u, 0, 0, pattern[MenuCtrlGlyph::WidthIndex], pattern[MenuCtrlGlyph::HeightIndex],
                            0, 0);
    m_pPtn->LoadBitmap(pattern);
    ResetPtn();
    m_pPtn->ChangeColor(PageItemColour("MENUITEMELEM_NORMAL_FONT"));
    m_pPtn->Show();
}

UMenuPageItem::~UMenuPageItem() = default;

void UMenuPageItem::ResetPtn()
{
    if (m_pPtn != nullptr)
        m_pPtn->SetPosi(static_cast<short>((GetWidth() - m_pPtn->GetWidth()) / 2),
                        static_cast<short>((GetHeight() - m_pPtn->GetHeight()) / 2));
}

void UMenuPageItem::SetWidth(short width)
{
    UAbstractPageItem::SetWidth(width);
    ResetPtn();
}

void UMenuPageItem::MouseLBUp(UMessage* msg)
{
    if (!BeMouseLBDown())
        return;
    if (m_pPtn != nullptr)
        m_pPtn->ChangeColor(PageItemColour("MENUITEMELEM_SINK_FONT"));
    OnCommand(MenuCommand_Mouse, 0);
    if (BeMouseLBDown())
    {
        SetMouseDown(false, BeMouseRBDown());
        UWidget::MouseLBUp(msg);
        Repaint();
    }
    Repaint();
}
