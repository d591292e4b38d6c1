#include "USingleSelectedMenuCell.h"

USingleSelectedMenuCell::USingleSelectedMenuCell(UObject* parent, int id, short x, short y, short width,
                                                 short height)
    : UMenuItemElem(parent, id, x, y, width, height)
{
}

USingleSelectedMenuCell::~USingleSelectedMenuCell() = default;
