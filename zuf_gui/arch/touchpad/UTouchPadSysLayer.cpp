#include "UTouchPadSysLayer.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "TouchPadAreaRect.h"

namespace
{
URect AtOrigin(const URect& area)
{
    return URect(0, 0, area.Width(), area.Height());
}
} // namespace

UTouchPadSysLayer::UTouchPadSysLayer()
    : UTouchPadSysLayer(RudevUrudev::GetSecondScreen(), TouchPadAreaRect::Read(TouchPadAreaRect::kImageOff))
{
}

UTouchPadSysLayer::UTouchPadSysLayer(UObject* parent)
    : UTouchPadSysLayer(parent, AtOrigin(TouchPadAreaRect::Read(TouchPadAreaRect::kImageOff)))
{
}

UTouchPadSysLayer::UTouchPadSysLayer(UObject* parent, const URect& area)
    : UGraphGroup(parent, -2, area.Left(), area.Top(), area.Width(), area.Height())
{
    SetCanBeFocusTerminal(true);
    SetTransparent(true);
    TouchPadAreaRect::Settle(this);
}

UTouchPadSysLayer::~UTouchPadSysLayer() = default;
