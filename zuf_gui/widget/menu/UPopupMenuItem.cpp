#include "UPopupMenuItem.h"

UPopupMenuItem::UPopupMenuItem(UObject* parent, int id, short x, short y, short width, short height)
    : UColorChangableWidget(parent, id, x, y, width, height)
{
}

UPopupMenuItem::~UPopupMenuItem() = default;
