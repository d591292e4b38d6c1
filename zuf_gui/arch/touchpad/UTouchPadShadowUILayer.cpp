#include "UTouchPadShadowUILayer.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "TouchPadAreaRect.h"

UTouchPadShadowUILayer::UTouchPadShadowUILayer() : UTouchPadShadowUILayer(TouchPadAreaRect::Read(TouchPadAreaRect::kImageOff))
{
}

UTouchPadShadowUILayer::UTouchPadShadowUILayer(const URect& area)
    : UGraphGroup(RudevUrudev::GetSecondScreen(), -2, area.Left(), area.Top(), area.Width(), area.Height())
{
    TouchPadAreaRect::Settle(this);
}

UTouchPadShadowUILayer::~UTouchPadShadowUILayer() = default;
