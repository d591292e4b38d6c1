#include "UCascadingMenu.h"

UCascadingMenu::UCascadingMenu(UObject* parent, int id, short x, short y, short width, short height)
    : UMenuElement(parent, id, x, y, width, height)
{
}

UCascadingMenu::~UCascadingMenu() = default;
