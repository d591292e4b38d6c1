#include "UMeasTouchPadExitButton.h"

#include "UMeasTouchPageExtend.h"

UMeasTouchPadExitButton::UMeasTouchPadExitButton(UObject* parent, int id, int x, int y, int width, int height,
                                                 UMeasTouchPageExtend* extend)
    : UTouchPadButton(parent, id, x, y, width, height), m_pExtend(extend)
{
}

UMeasTouchPadExitButton::~UMeasTouchPadExitButton() = default;

void UMeasTouchPadExitButton::MouseLBUp(UMessage* msg)
{
    UTouchPadButton::MouseLBUp(msg);
    if (m_pExtend != nullptr && m_pExtend->OnExitButton())
        RequestToParent(REQ_CLOSE_PAGE, 0, 0);
}
