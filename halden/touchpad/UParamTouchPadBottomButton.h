#pragma once

#include "HaldenExport.h"
#include "UTouchPadBottomButton.h"

// The bottom-bar button of a stepped parameter: a narrow parameter
// progress figure under its caption.
class HALDEN_EXPORT UParamTouchPadBottomButton : public UTouchPadBottomButton
{
public:
    UParamTouchPadBottomButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UParamTouchPadBottomButton() override;
};
