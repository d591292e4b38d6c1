#include "UTouchPadButton.h"

UTouchPadButton::UTouchPadButton(UObject* parent, int id, int x, int y, int width, int height)
    : UButtonWithPtn(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
                     static_cast<short>(height))
{
}

UTouchPadButton::~UTouchPadButton() = default;
