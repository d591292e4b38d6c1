/*
 * Passes construction to the base widget and adds no state.
 */
#include "UPopupMenu.h"

UPopupMenu::UPopupMenu(UObject* parent, int id, short x, short y, short width, short height)
    : UColorChangableWidget(parent, id, x, y, width, height)
{
}

UPopupMenu::~UPopupMenu() = default;
