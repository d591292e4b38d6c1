#include "UTouchMeasShadowSyncButton.h"

#include "UMeasParamMng.h"

UTouchMeasShadowSyncButton::UTouchMeasShadowSyncButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadToolButton(parent, id, x, y, width, height)
{
}

UTouchMeasShadowSyncButton::~UTouchMeasShadowSyncButton() = default;

UWidget::UWidgetState UTouchMeasShadowSyncButton::GetWidgetState()
{
    if (IsDisabled())
        return STATE_DISABLE;
    if (!UMeasParamMng::GetInstance()->GetStrainShadowState())
        return IsSink() ? static_cast<UWidgetState>(3) : STATE_NORMAL;
    return IsSink() && GetHasMouse() ? static_cast<UWidgetState>(9) : static_cast<UWidgetState>(7);
}
