#include "UTouchPadParamArea.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "TouchPadAreaRect.h"

UTouchPadParamArea::UTouchPadParamArea() : UTouchPadParamArea(TouchPadAreaRect::Read(TouchPadAreaRect::kImageOff))
{
}

UTouchPadParamArea::UTouchPadParamArea(const URect& area)
    : UWidget(RudevUrudev::GetSecondScreen(), -2, static_cast<short>(area.Left()), static_cast<short>(area.Top()),
              static_cast<short>(area.Width()), static_cast<short>(area.Height()))
{
    SetCanBeFocusTerminal(true);
    TouchPadAreaRect::Settle(this);
}

UTouchPadParamArea::~UTouchPadParamArea() = default;
