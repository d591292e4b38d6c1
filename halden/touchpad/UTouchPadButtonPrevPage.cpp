#include "UTouchPadButtonPrevPage.h"

UTouchPadButtonPrevPage::UTouchPadButtonPrevPage(UObject* parent, int id, int x, int y, int width, int height)
    : UNextTouchPadButton(parent, id, x, y, width, height)
{
}

void UTouchPadButtonPrevPage::MouseLBUp(UMessage* msg)
{
    MailToParent(MAIL_PREVIOUS_PAGE, 0, 0);
    UNextTouchPadButton::MouseLBUp(msg);
}
