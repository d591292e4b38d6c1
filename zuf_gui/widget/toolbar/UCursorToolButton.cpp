#include "UCursorToolButton.h"

UCursorToolButton::UCursorToolButton(UObject* parent, int id, short x, short y, short width, short height)
    : UToolButton(parent, id, x, y, width, height)
{
}

UCursorToolButton::~UCursorToolButton() = default;
