#pragma once

#include "HaldenExport.h"
#include "UParamTouchPadButton.h"

// A parameter button that steps its parameter on every press: the press
// (not the release) posts a step of +1 to the UI queue, and the owner of
// the parameter answers with its change notification.
class HALDEN_EXPORT UCycleTouchPadButton : public UParamTouchPadButton
{
public:
    static constexpr int kType = 169;

    UCycleTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UCycleTouchPadButton() override;

    int GetType() const override;
    bool CanBeEdit() const override;
    // Unless disabled: the step, then the function button's press.
    void MouseLBDown(UMessage* msg) override;
};
