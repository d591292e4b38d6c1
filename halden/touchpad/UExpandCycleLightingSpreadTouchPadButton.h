#pragma once

#include "HaldenExport.h"
#include "UCycleLightingTouchPadButton.h"

// A lighting cycle button with a fixed 50-pixel corner at its bottom right
// that runs a second function; it shows the owner's value plainly, without
// value lists.
class HALDEN_EXPORT UExpandCycleLightingSpreadTouchPadButton : public UCycleLightingTouchPadButton
{
public:
    static constexpr int kExpandSpreadType = 284;
    static constexpr int kCornerSide = 50;

    UExpandCycleLightingSpreadTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UExpandCycleLightingSpreadTouchPadButton() override;

    int GetType() const override;
    void MouseLBDown(UMessage* msg) override;
    UPoint GetIconStartPos() override;
    void SetAppUiStyle(const std::string& style) override;
    // The parameter button's and the icons only.
    void InitParam() override;
    // Enabled state and value from the function item and the owner.
    void OnUpdateCurrentData(UMessage* msg) override;
    bool IsLighting() override;
    UPoint GetParamStrPosi() override;
};
