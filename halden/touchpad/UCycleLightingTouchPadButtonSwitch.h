#pragma once

#include "HaldenExport.h"
#include "UCycleLightingTouchPadButton.h"

// A lighting cycle button with its own lit picture, drawn over its parent.
class HALDEN_EXPORT UCycleLightingTouchPadButtonSwitch : public UCycleLightingTouchPadButton
{
public:
    static constexpr int kSwitchType = 293;

    UCycleLightingTouchPadButtonSwitch(UObject* parent, int id, int x, int y, int width, int height);
    ~UCycleLightingTouchPadButtonSwitch() override;

    int GetType() const override;
};
