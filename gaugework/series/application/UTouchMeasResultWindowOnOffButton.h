#pragma once

#include "GaugeworkExport.h"
#include "UTouchPadToolButton.h"

// The result-window button of the measurement tool strip: shows as
// activated while the result window is hidden.
class GAUGEWORK_EXPORT UTouchMeasResultWindowOnOffButton : public UTouchPadToolButton
{
public:
    UTouchMeasResultWindowOnOffButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchMeasResultWindowOnOffButton() override;

    using UTouchPadToolButton::GetWidgetState;
    // 1 disabled; window shown: 3 pressed, else 0; hidden: 9 pressed with
    // the pointer on the button, else 7.
    UWidgetState GetWidgetState() override;
};
