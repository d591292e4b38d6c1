/*
 * Dresses a pop-up entry as a menu title: it swaps the entry's arrow for a triangle bitmap and
 * applies the title's font, height, border and painter. The constructor with given geometry does
 * none of this and leaves the base's look.
 */
#include "UMenuSelectableTitle.h"

#include "CursorList.h"
#include "MenuCtrlGlyphs.h"
#include "ULayoutInfoFile.h"
#include "UMenuTitleUIDel.h"
#include "USinglePtn.h"

UMenuSelectableTitle::UMenuSelectableTitle(UObject* parent, int id, UCascadingMenuData* data)
    : UMenuPopupItem(parent, id, data)
{
    auto* arrow = new USinglePtn(this, -1, 180u, 0, 0, ArrowSize, ArrowSize, 0, 0);
    arrow->LoadBitmap(dTriSymbol);
    ReplaceArrow(arrow);
    const int indent = ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_Menu_Caption_Indent");
    // With width 200, arrow width 12 and indent 8 the arrow stands at x 180, leaving the indent
    // free at its right.
    arrow->SetPosi(static_cast<short>(GetWidth() - arrow->GetWidth() - indent),
                   static_cast<short>((GetHeight() - arrow->GetHeight()) / 2));
    arrow->ChangeColor(IsSubMenuEmpty() ? GetArrowColor(STATE_DISABLE) : GetArrowColor(GetWidgetState()));
    arrow->Show();
    arrow->InvalidateRegion(nullptr);
    Repaint();
    SetHasBorder(true);
    SetTextFont("MenuTitle");
    SetUserDefUIDelegate(new UMenuTitleUIDel);
    SetHeight(static_cast<short>(ULayoutInfoFile::GetInstance()->GetKeyValue("MenuTitleHeight")));
    SetCursorType(IDU_ARROW);
}

UMenuSelectableTitle::UMenuSelectableTitle(UObject* parent, int id, short x, short y, short width, short height)
    : UMenuPopupItem(parent, id, x, y, width, height)
{
}

UMenuSelectableTitle::~UMenuSelectableTitle() = default;

// Zero margins let the title span its menu's full width.
void UMenuSelectableTitle::GetItemMargin(short& left, short& right)
{
    left = 0;
    right = 0;
}
