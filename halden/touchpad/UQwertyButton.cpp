#include "UQwertyButton.h"

#include "UIconLib.h"
#include "UImage.h"

UQwertyButton::UQwertyButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadButton(parent, id, x, y, width, height)
{
    // Every icon is placed by the normal icon's size; without it the
    // button shows no icons at all rather than icons out of place.
    const UImage* normal = UIconLib::Instance()->LoadIcon(UString("TouchPanel_keyboard_Normal"), true);
    if (normal != nullptr)
    {
        const UPoint at(static_cast<short>((width - normal->Width()) / 2),
                        static_cast<short>((height - normal->Height()) / 2));
        AddTpBtnIcon("TouchPanel_keyboard_Normal", at, 0, STATE_NORMAL);
        AddTpBtnIcon("TouchPanel_keyboard_Invalid", at, 0, STATE_DISABLE);
        AddTpBtnIcon("TouchPanel_keyboard_Normal_Press", at, 0, STATE_SINK);
        AddTpBtnIcon("TouchPanel_keyboard_Activated", at, 0, STATE_FLOAT);
        AddTpBtnIcon("TouchPanel_keyboard_Activated_Press", at, 0, STATE_SELECTED);
    }
    SetTransparentToParent(true);
    SetForcePaintBackGround(false);
}

void UQwertyButton::MouseLBUp(UMessage* msg)
{
    UButton::MouseLBUp(msg);
    MailToParent(MAIL_OPEN_KEYBOARD, 0, 0);
}
