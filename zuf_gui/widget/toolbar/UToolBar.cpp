#include "UToolBar.h"

UToolBar::UToolBar(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height)
{
}

UToolBar::~UToolBar() = default;
