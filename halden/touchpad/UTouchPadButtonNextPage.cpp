#include "UTouchPadButtonNextPage.h"

UTouchPadButtonNextPage::UTouchPadButtonNextPage(UObject* parent, int id, int x, int y, int width, int height)
    : UNextTouchPadButton(parent, id, x, y, width, height)
{
}

void UTouchPadButtonNextPage::MouseLBUp(UMessage* msg)
{
    MailToParent(MAIL_NEXT_PAGE, 0, 0);
    UNextTouchPadButton::MouseLBUp(msg);
}
