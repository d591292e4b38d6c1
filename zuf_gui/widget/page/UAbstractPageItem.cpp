#include "UAbstractPageItem.h"

UAbstractPageItem::UAbstractPageItem(UObject* parent, int id, short x, short y, short width, short height,
                                     UPageType type)
    : UWidget(parent, id, x, y, width, height), m_PageDir(type)
{
}

UAbstractPageItem::~UAbstractPageItem() = default;
