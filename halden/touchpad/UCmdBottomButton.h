#pragma once

#include "HaldenExport.h"
#include "UNewTouchPadBottomButton.h"

// The second-generation bottom-bar button that runs one function on a
// touch.
class HALDEN_EXPORT UCmdBottomButton : public UNewTouchPadBottomButton
{
public:
    UCmdBottomButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UCmdBottomButton() override;

    // The function, and its name as caption when the library has it.
    void Init(int funcId);
    // The click on the UI queue, then the function button's press.
    void MouseLBDown(UMessage* msg) override;
};
