#include "UToolButton.h"

UToolButton::UToolButton(UObject* parent, int id, short x, short y, short width, short height)
    : UButton(parent, id, x, y, width, height)
{
}

UToolButton::~UToolButton() = default;
