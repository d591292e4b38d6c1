#include "UExpandSysToolBar.h"

UExpandSysToolBar::UExpandSysToolBar(UObject* parent, int id, short x, short y, short width, short height)
    : UToolBar(parent, id, x, y, width, height, 0, 0, 0, 0, 0, 0)
{
}

UExpandSysToolBar::~UExpandSysToolBar() = default;
