#pragma once

#include "HaldenExport.h"
#include "UProgressTouchPadButton.h"

// The progress button whose figure fills from the other end.
class HALDEN_EXPORT UScaleTouchPadButton : public UProgressTouchPadButton
{
public:
    UScaleTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);

    float GetProgressRate() override { return 1.0f - UProgressTouchPadButton::GetProgressRate(); }
    UString GetWidgetType() override;
};
