#pragma once

#include "HaldenExport.h"
#include "UCycleLightingTouchPadButton.h"

// A lighting cycle button with a corner square at its bottom right that
// runs a second function; a press elsewhere steps the cycle.
class HALDEN_EXPORT UExpandCycleLightingTouchPadButton : public UCycleLightingTouchPadButton
{
public:
    static constexpr int kExpandType = 283;

    UExpandCycleLightingTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UExpandCycleLightingTouchPadButton() override;

    int GetType() const override;
    void MouseLBDown(UMessage* msg) override;
    short GetIconLeftMargin(UWidgetState state) override;
    // The state's image in the bottom-right corner.
    UPoint GetIconStartPos() override;
    // Its own copy only, the text stays where it is.
    void SetAppUiStyle(const std::string& style) override;
    void CreateEditSaveSpec() override;

    // The side of the corner square: half the height, or the width when
    // that is smaller.
    int GetCornerSide() const;
};
