/*
 * Toggles the bar's board, or turns its page, on a click on the control button, and deletes that
 * button on destruction; the base destructor's second DestroyPopButton() then finds a null
 * pointer.
 */
#include "USysToolBar.h"

#include "UChildMessage.h"

USysToolBar::USysToolBar(UObject* parent, int id, short x, short y, short width, short height, short btnWidth,
                         short btnHeight, short hMargin, short vMargin)
    : UToolBar(parent, id, x, y, width, height, btnWidth, btnHeight, hMargin, vMargin, 0, 0)
{
}

USysToolBar::~USysToolBar()
{
    DestroyPopButton();
}

void USysToolBar::HandleChildMessage(UChildMessage* mail)
{
    if (mail->ChildId != Id_PopButton)
    {
        UToolBar::HandleChildMessage(mail);
        return;
    }
    if (mail->Message == MAIL_BUTTON_CLICKED)
        ResetExtendBoard();
}
