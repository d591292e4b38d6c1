#pragma once

#include "GaugeworkExport.h"
#include "UTouchPadToolButton.h"

// The edit button of the measurement tool strip: shows as activated while
// the measurement layer lets the rulers be edited.
class GAUGEWORK_EXPORT UTouchMeasEditRulerOnOffButton : public UTouchPadToolButton
{
public:
    UTouchMeasEditRulerOnOffButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchMeasEditRulerOnOffButton() override;

    static constexpr int ID_MEAS_LAYER = 2469;
    static constexpr int MSG_GET_RULER_EDIT = 26508;

    using UTouchPadToolButton::GetWidgetState;
    // The states of the sync button, from the layer's ruler edit state.
    UWidgetState GetWidgetState() override;
};
