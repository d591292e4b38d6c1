/*
 * Derives the button's look on every query by asking the measurement layer synchronously, so no
 * local copy of the edit state can go stale.
 */
#include "UTouchMeasEditRulerOnOffButton.h"

UTouchMeasEditRulerOnOffButton::UTouchMeasEditRulerOnOffButton(UObject* parent, int id, int x, int y, int width,
                                                               int height)
    : UTouchPadToolButton(parent, id, x, y, width, height)
{
}

UTouchMeasEditRulerOnOffButton::~UTouchMeasEditRulerOnOffButton() = default;

UWidget::UWidgetState UTouchMeasEditRulerOnOffButton::GetWidgetState()
{
    if (IsDisabled())
        return STATE_DISABLE;
    if (SendSyncMessage(ID_MEAS_LAYER, MSG_GET_RULER_EDIT, 0, 0) == 0)
        return IsSink() ? static_cast<UWidgetState>(3) : STATE_NORMAL;
    // With editing on, the pressed look also needs the pointer over the button: sunk with the
    // pointer elsewhere gives 7, not 9.
    return IsSink() && GetHasMouse() ? static_cast<UWidgetState>(9) : static_cast<UWidgetState>(7);
}
