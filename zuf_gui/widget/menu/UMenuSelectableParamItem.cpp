#include "UMenuSelectableParamItem.h"

#include "MenuCtrlGlyphs.h"

UMenuSelectableParamItem::UMenuSelectableParamItem(UObject* parent, int id, short x, short y, short width,
                                                   short height)
    : UMenuParamItem(parent, id, x, y, width, height), m_pMarkGlyph(DownCtrl)
{
}

UMenuSelectableParamItem::~UMenuSelectableParamItem() = default;
