#include "UTouchMeasResultWindowOnOffButtonFunc.h"

#include "UMeasParamMng.h"

UTouchMeasResultWindowOnOffButtonFunc::UTouchMeasResultWindowOnOffButtonFunc(UObject* parent, int id, int x, int y,
                                                                             int width, int height)
    : UCmdBottomButton(parent, id, x, y, width, height)
{
}

UTouchMeasResultWindowOnOffButtonFunc::~UTouchMeasResultWindowOnOffButtonFunc() = default;

UWidget::UWidgetState UTouchMeasResultWindowOnOffButtonFunc::GetWidgetState()
{
    if (IsDisabled())
        return STATE_DISABLE;
    if (UMeasParamMng::GetInstance()->GetResultWinState())
        return IsSink() ? static_cast<UWidgetState>(3) : STATE_NORMAL;
    return IsSink() && GetHasMouse() ? static_cast<UWidgetState>(9) : static_cast<UWidgetState>(7);
}
