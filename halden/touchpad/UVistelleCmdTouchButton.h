#pragma once

#include "HaldenExport.h"
#include "UCmdTouchPadButton.h"

// A command button with its text centred both ways without the vertical
// margin, and without icons.
class HALDEN_EXPORT UVistelleCmdTouchButton : public UCmdTouchPadButton
{
public:
    UVistelleCmdTouchButton(UObject* parent, int id, int x, int y, int width, int height);

    void InitParam() override;
};
