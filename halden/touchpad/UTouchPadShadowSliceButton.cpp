/*
 * Gives a shadow button one picture per widget state and a caption colour to go with each, with
 * the pictures' base name taken from the button's spec when InitParam runs.
 */
#include "UTouchPadShadowSliceButton.h"

#include "UTouchPadShadowSpec.h"

#include <string>

UTouchPadShadowSliceButton::UTouchPadShadowSliceButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadShadowCustomButton(parent, id, x, y, width, height)
{
    SetTextFont("TouchPadShadowButton");
    SetTextAlign(Align_HCenter, Align_Bottom);
    SetFontColor(STATE_NORMAL, 0x7CC8);
    SetFontColor(STATE_DISABLE, 0x575757);
    SetFontColor(STATE_ACTIVE, 0x00FF00);
    SetFontColor(STATE_SINK, 0xB4DCF0);
}

UTouchPadShadowSliceButton::~UTouchPadShadowSliceButton() = default;

void UTouchPadShadowSliceButton::InitParam()
{
    UTouchPadShadowCustomButton::InitParam();
    // Without a spec the pictures stay as they were.
    if (GetShadowBtnSpec() != nullptr)
        SetPasteImgName(GetShadowBtnSpec()->GetIconFileName().c_str());
}

void UTouchPadShadowSliceButton::SetPasteImgName(const char* name)
{
    // Null counts as empty, since a std::string must not be built from null. The name "Icon" gives
    // "Icon_Normal" for STATE_NORMAL and "Icon_Press" for STATE_SINK.
    const std::string stem = name != nullptr ? name : "";
    UWidget::SetPasteImgName((stem + "_Normal").c_str(), STATE_NORMAL);
    UWidget::SetPasteImgName((stem + "_Invalid").c_str(), STATE_DISABLE);
    UWidget::SetPasteImgName((stem + "_Focus").c_str(), STATE_ACTIVE);
    UWidget::SetPasteImgName((stem + "_Press").c_str(), STATE_SINK);
}
