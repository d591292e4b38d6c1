#include "UFuncToolButton.h"

UFuncToolButton::UFuncToolButton(UObject* parent, int id, short x, short y, short width, short height)
    : UToolButton(parent, id, x, y, width, height)
{
}

UFuncToolButton::~UFuncToolButton() = default;
