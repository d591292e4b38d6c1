/*
 * Configures a parameter button at construction with a font chosen by name and a delegate created
 * for each button.
 */
#include "UNewTouchPadBottomButton.h"

#include "UNewTouchPadBottomButtonUIDel.h"

UNewTouchPadBottomButton::UNewTouchPadBottomButton(UObject* parent, int id, int x, int y, int width, int height)
    : UParamTouchPadButton(parent, id, x, y, width, height)
{
    SetTextFont("NewTouchPadBottomButton");
    SetUserDefUIDelegate(new UNewTouchPadBottomButtonUIDel);
}

UNewTouchPadBottomButton::~UNewTouchPadBottomButton() = default;
