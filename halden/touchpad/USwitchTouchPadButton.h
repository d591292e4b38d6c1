#pragma once

#include "HaldenExport.h"
#include "UBoolTouchPadButton.h"

// An on/off button with its text at the top.
class HALDEN_EXPORT USwitchTouchPadButton : public UBoolTouchPadButton
{
public:
    static constexpr int kType = 177;
    static constexpr short kTextVMargin = 15;

    USwitchTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);

    int GetType() const override { return kType; }
};
