#include "UTable.h"

UTable::UTable(UObject* parent, int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory)
    : UWidget(parent, id, x, y, width, height), m_pFactory(factory)
{
}

UTable::~UTable() = default;
