#pragma once

#include "GaugeworkExport.h"
#include "UTouchPadToolButton.h"

// The sync button of the measurement tool strip: shows as activated while
// the strain shadow follows the measurement.
class GAUGEWORK_EXPORT UTouchMeasShadowSyncButton : public UTouchPadToolButton
{
public:
    UTouchMeasShadowSyncButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchMeasShadowSyncButton() override;

    using UTouchPadToolButton::GetWidgetState;
    // 1 disabled; shadow off: 3 pressed, else 0; shadow on: 9 pressed with
    // the pointer on the button, else 7.
    UWidgetState GetWidgetState() override;
};
