#include "UTouchPadTopmostLayer.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "TouchPadAreaRect.h"

UTouchPadTopmostLayer::UTouchPadTopmostLayer() : UTouchPadTopmostLayer(TouchPadAreaRect::Read(TouchPadAreaRect::kImageOff))
{
}

UTouchPadTopmostLayer::UTouchPadTopmostLayer(const URect& area)
    : UGraphGroup(RudevUrudev::GetSecondScreen(), -2, area.Left(), area.Top(), area.Width(), area.Height())
{
    TouchPadAreaRect::Settle(this);
}

UTouchPadTopmostLayer::~UTouchPadTopmostLayer() = default;
