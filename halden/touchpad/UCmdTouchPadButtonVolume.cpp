/*
 * Gives a cycle lighting button its own state images, its value as caption at the top and its
 * picture at the bottom, and asks the owner whether it is lit.
 */
#include "UCmdTouchPadButtonVolume.h"

#include "UImage.h"

UCmdTouchPadButtonVolume::UCmdTouchPadButtonVolume(UObject* parent, int id, int x, int y, int width, int height)
    : UCycleLightingTouchPadButton(parent, id, x, y, width, height)
{
    // STATE_MAX sets the image for all states, so it precedes the single states that replace it.
    SetPasteImgName("TouchPanel_AFButton1_Normal", STATE_MAX);
    SetPasteImgName("TouchPanel_ImageButton1_Normal_Press", STATE_SINK);
    SetPasteImgName("TouchPanel_ImageButton1_Invalid", STATE_DISABLE);
    SetPasteImgName("TouchPanel_ImageButton1_Activated_Press", STATE_SINK_SELECTED);
    SetPasteImgName("TouchPanel_ImageButton1_Activated", STATE_SELECTED);
    SetTextVMargin(5);
    SetTextAlign(Align_HCenter, Align_Top);
}

UCmdTouchPadButtonVolume::~UCmdTouchPadButtonVolume() = default;

int UCmdTouchPadButtonVolume::GetType() const
{
    return kVolumeType;
}

UPoint UCmdTouchPadButtonVolume::GetIconStartPos()
{
    // A 100 x 80 button with a 40 x 30 image gives (30, 50): centred across, with the lower edges
    // meeting.
    if (const UImage* image = StateImage())
        return UPoint(static_cast<short>((GetWidth() - image->Width()) / 2),
                      static_cast<short>(GetHeight() - image->Height()));
    return UPoint(-1, -1);
}

void UCmdTouchPadButtonVolume::InitParam()
{
    // The base runs first so that the caption set next is the one that remains; a null value gives
    // an empty caption.
    UCycleLightingTouchPadButton::InitParam();
    SetCaption(GetParamStr() != nullptr ? GetParamStr() : "");
}

bool UCmdTouchPadButtonVolume::IsLighting()
{
    // This guards the front() call below, which is undefined on an empty list.
    if (!HasValues())
        return false;
    return AskOwner(kAskLighting, GetParamList().front()) > 0;
}

void UCmdTouchPadButtonVolume::AdjustTextPositon()
{
    SetTextVMargin(5);
    SetTextAlign(Align_HCenter, Align_Top);
}
