#include "UViewHeader.h"

UViewHeader::UViewHeader(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height)
{
}

UViewHeader::~UViewHeader() = default;

int UViewHeader::GetColumnWidth(int column) const
{
    return column >= 0 && column < GetColumnCount() ? m_Widths[static_cast<size_t>(column)] : 0;
}
