#pragma once

#include "HaldenExport.h"
#include "USwitchTouchPadButton.h"

// A switch button with its text centred both ways.
class HALDEN_EXPORT UVistelleSwitchTouchButton : public USwitchTouchPadButton
{
public:
    UVistelleSwitchTouchButton(UObject* parent, int id, int x, int y, int width, int height);
};
