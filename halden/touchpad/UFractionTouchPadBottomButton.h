#pragma once

#include "HaldenExport.h"
#include "UProgressTouchPadUnit.h"
#include "UTouchPadBottomButton.h"

// The bottom-bar button with a narrow fraction figure under its caption.
class HALDEN_EXPORT UFractionTouchPadBottomButton : public UTouchPadBottomButton
{
public:
    // The figure's bar takes style 1 when barStyle1 is true.
    UFractionTouchPadBottomButton(UObject* parent, int id, int x, int y, int width, int height,
                                  bool barStyle1 = false);
    ~UFractionTouchPadBottomButton() override;

    void SetProgressUiStyle(ProgressUiStyle style);
};
