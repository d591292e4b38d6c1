/*
 * Passes id and geometry unchanged to the base widget and adds only a type number.
 */
#include "UGroupWidgetContainer.h"

UGroupWidgetContainer::UGroupWidgetContainer(UObject* parent, int id, short x, short y, short width, short height)
    : UColorChangableWidget(parent, id, x, y, width, height)
{
    static_cast<void>(m_nReserved);
}

UGroupWidgetContainer::~UGroupWidgetContainer() = default;
