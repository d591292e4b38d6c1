#pragma once

#include "HaldenExport.h"
#include "UCmdTouchPadButton.h"

// A command button whose known captions are painted as icons.
class HALDEN_EXPORT UIconTouchPadButton : public UCmdTouchPadButton
{
public:
    static constexpr int kType = 243;

    UIconTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);
    UIconTouchPadButton(int funcId, UObject* parent, int x, int y);

    int GetType() const override { return kType; }
};
