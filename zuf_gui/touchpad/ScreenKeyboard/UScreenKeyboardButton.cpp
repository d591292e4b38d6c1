/*
 * Draws a keyboard icon centred in the button, with one image for each press and selection state,
 * and turns a press into a synchronous show request to the keyboard factory.
 */
#include "UScreenKeyboardButton.h"

#include "UIconLib.h"
#include "UImage.h"
#include "UNewWidgetInfo.h"
#include "UString.h"

namespace
{
constexpr const char* kIconNormal = "TouchPanel_keyboard_Normal";
} // namespace

UScreenKeyboardButton::UScreenKeyboardButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadButton(parent, id, x, y, width, height)
{
    SetTransparentToParent(true);
    SetForcePaintBackGround(false);
    const UImage* icon = UIconLib::Instance()->LoadIcon(UString(kIconNormal), true);
    // A missing icon counts as 0 by 0, which puts the start point at the button's middle.
    const int iconWidth = icon != nullptr ? icon->Width() : 0;
    const int iconHeight = icon != nullptr ? icon->Height() : 0;
    // A 100 wide button with a 40 wide icon starts it at 30. The other three images reuse this
    // point, so they are centred only if they have the normal icon's size.
    const UPoint start(static_cast<short>((width - iconWidth) / 2), static_cast<short>((height - iconHeight) / 2));
    AddTpBtnIcon(kIconNormal, start, 0, STATE_MAX);
    AddTpBtnIcon("TouchPanel_keyboard_Normal_Press", start, 0, STATE_SINK);
    AddTpBtnIcon("TouchPanel_keyboard_Activated_Press", start, 0, STATE_SINK_SELECTED);
    AddTpBtnIcon("TouchPanel_keyboard_Activated", start, 0, STATE_SELECTED);
}

UScreenKeyboardButton::~UScreenKeyboardButton() = default;

UString UScreenKeyboardButton::GetWidgetType()
{
    return UString("UScreenKeyboardButton");
}

bool UScreenKeyboardButton::ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool)
{
    // Calls UWidget directly, passing over UTouchPadButton. Editing is turned off afterwards so
    // that the description cannot leave it on, and the result is still that of applying the
    // description.
    const bool applied = UWidget::ApplyWidgetInfo(info, tool);
    UWidget::SetEditable(false);
    return applied;
}

void UScreenKeyboardButton::MouseLBDown(UMessage* msg)
{
    // The button handles the press first, then the factory is asked to show the keyboard.
    UTouchPadButton::MouseLBDown(msg);
    SendSyncMessage(ID_KEYBOARD_FACTORY, MSG_SHOW_KEYBOARD, 0, 0);
}
