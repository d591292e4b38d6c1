#pragma once

#include "HaldenExport.h"
#include "UTouchPadButton.h"

// An empty place of the bottom bar: a plain button without the touch-pad
// button's sound, encoder or function.
class HALDEN_EXPORT UNullBottomButton : public UTouchPadButton
{
public:
    static constexpr int kType = 174;

    UNullBottomButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UNullBottomButton() override;

    int GetType() const override { return kType; }
    void MouseLBDown(UMessage* msg) override;
};
