/*
 * Gives a menu entry without a function the look of a title.
 */
#include "UMenuStaticItem.h"

#include "CursorList.h"
#include "ULayoutInfoFile.h"
#include "UMenuTitleUIDel.h"

UMenuStaticItem::UMenuStaticItem(UObject* parent, int id) : UMenuItemElem(parent, id, nullptr)
{
    SetCursorType(IDU_ARROW);
    SetTextFont("MenuTitle");
    SetUserDefUIDelegate(new UMenuTitleUIDel);
    SetHeight(static_cast<short>(ULayoutInfoFile::GetInstance()->GetKeyValue("MenuTitleHeight")));
    SetHasBorder(true);
}

// Sets no font, height, painter or border of its own; a caller wanting the title look has to apply
// it.
UMenuStaticItem::UMenuStaticItem(UObject* parent, int id, short x, short y, short width, short height)
    : UMenuItemElem(parent, id, x, y, width, height)
{
}

UMenuStaticItem::~UMenuStaticItem() = default;
