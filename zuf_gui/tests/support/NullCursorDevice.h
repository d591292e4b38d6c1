#pragma once

// A cursor output device that draws nowhere, for test screens whose cursor
// only has to keep its position and shape.

#include "UCursorOutputDevice.h"

class NullCursorDevice : public UCursorOutputDevice
{
public:
    void OnCursorShown(const URect&) override {}
    void ToHideCursor(const URect&) override {}
    void PutPixel(int, int, uint32_t) override {}
    void UpdateScreenSize(int, int) override {}
};
