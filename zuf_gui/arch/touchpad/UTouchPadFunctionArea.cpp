#include "UTouchPadFunctionArea.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "TouchPadAreaRect.h"
#include "UChildMessage.h"

UTouchPadFunctionArea::UTouchPadFunctionArea() : UTouchPadFunctionArea(TouchPadAreaRect::Read(TouchPadAreaRect::kFunctionArea))
{
}

UTouchPadFunctionArea::UTouchPadFunctionArea(const URect& area)
    : UGraphGroup(RudevUrudev::GetSecondScreen(), -2, area.Left(), area.Top(), area.Width(), area.Height())
{
    TouchPadAreaRect::Settle(this);
}

UTouchPadFunctionArea::~UTouchPadFunctionArea() = default;

void UTouchPadFunctionArea::HandleChildRequest(UChildMessage* request)
{
    if (request->Message == REQ_GESTURE)
        return;
    UGraphGroup::HandleChildRequest(request);
}
