#include "UTouchPadLocationWidgetLayer.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "TouchPadAreaRect.h"

UTouchPadLocationWidgetLayer::UTouchPadLocationWidgetLayer() : UTouchPadLocationWidgetLayer(TouchPadAreaRect::Read(TouchPadAreaRect::kImageOff))
{
}

UTouchPadLocationWidgetLayer::UTouchPadLocationWidgetLayer(const URect& area)
    : UGraphGroup(RudevUrudev::GetSecondScreen(), -2, area.Left(), area.Top(), area.Width(), area.Height())
{
    TouchPadAreaRect::Settle(this);
}

UTouchPadLocationWidgetLayer::~UTouchPadLocationWidgetLayer() = default;
