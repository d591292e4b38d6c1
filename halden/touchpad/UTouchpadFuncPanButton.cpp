/*
 * Places the button's text below its icon, working from the image of the current widget state, so
 * the text can shift when a state's image has another height. With no image for the state, the
 * base class's text position stands.
 */
#include "UTouchpadFuncPanButton.h"

#include "UImage.h"

UTouchpadFuncPanButton::UTouchpadFuncPanButton(UObject* parent, int id, int x, int y, int width, int height)
    : UCmdTouchPadButton(parent, id, x, y, width, height)
{
    SetTextFont("TouchpadFuncPanButton");
}

UTouchpadFuncPanButton::~UTouchpadFuncPanButton() = default;

int UTouchpadFuncPanButton::GetDestIconWidth()
{
    const UImage* image = GetImage(GetWidgetState());
    return image != nullptr ? image->Width() : 0;
}

int UTouchpadFuncPanButton::GetDestIconHeight()
{
    const UImage* image = GetImage(GetWidgetState());
    return image != nullptr ? image->Height() : 0;
}

UPoint UTouchpadFuncPanButton::GetTextPosi(const UString& text)
{
    UPoint at = UCmdTouchPadButton::GetTextPosi(text);
    const UImage* image = GetImage(GetWidgetState());
    if (image == nullptr)
        return at;
    const UPoint iconStart = GetIconStartPos();
    // Only Y is replaced; X stays as the base worked it out. With the button at 100, the icon
    // starting at 10 and an image 40 high, the text goes to 100 + 10 + 40 + 6 = 156.
    at.SetY(static_cast<short>(GetPosi()->GetY() + iconStart.GetY() + image->Height() + kTextGap));
    return at;
}

void UTouchpadFuncPanButton::MouseLBUp(UMessage* msg)
{
    if (IsDisabled() || !IsSink() || IsEditing())
        return;
    UCmdTouchPadButton::MouseLBUp(msg);
}

void UTouchpadFuncPanButton::ShowIco()
{
    if (GetIconFileName().empty())
        return;
    AddIcoByState(STATE_NORMAL, "_Normal");
    AddIcoByState(STATE_DISABLE, "_Invalid");
    AddIcoByState(STATE_SELECTED, "_Activated");
    AddIcoByState(STATE_SINK, "_Press");
    AddIcoByState(STATE_SINK_SELECTED, "_Activated_Press");
}

// Left empty so that the base class's adjustment does not run on this button.
void UTouchpadFuncPanButton::AdjustTextPositon()
{
}
