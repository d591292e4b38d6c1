#include "UTouchMeasResultWindowOnOffButton.h"

#include "UMeasParamMng.h"

UTouchMeasResultWindowOnOffButton::UTouchMeasResultWindowOnOffButton(UObject* parent, int id, int x, int y,
                                                                     int width, int height)
    : UTouchPadToolButton(parent, id, x, y, width, height)
{
}

UTouchMeasResultWindowOnOffButton::~UTouchMeasResultWindowOnOffButton() = default;

UWidget::UWidgetState UTouchMeasResultWindowOnOffButton::GetWidgetState()
{
    if (IsDisabled())
        return STATE_DISABLE;
    if (UMeasParamMng::GetInstance()->GetResultWinState())
        return IsSink() ? static_cast<UWidgetState>(3) : STATE_NORMAL;
    return IsSink() && GetHasMouse() ? static_cast<UWidgetState>(9) : static_cast<UWidgetState>(7);
}
