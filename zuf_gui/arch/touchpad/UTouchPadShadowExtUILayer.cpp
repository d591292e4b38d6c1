#include "UTouchPadShadowExtUILayer.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "TouchPadAreaRect.h"

UTouchPadShadowExtUILayer::UTouchPadShadowExtUILayer() : UTouchPadShadowExtUILayer(TouchPadAreaRect::Read(TouchPadAreaRect::kShadowExt))
{
}

UTouchPadShadowExtUILayer::UTouchPadShadowExtUILayer(const URect& area)
    : UGraphGroup(RudevUrudev::GetSecondScreen(), -2, area.Left(), area.Top(), area.Width(), area.Height())
{
    TouchPadAreaRect::Settle(this);
}

UTouchPadShadowExtUILayer::~UTouchPadShadowExtUILayer() = default;
