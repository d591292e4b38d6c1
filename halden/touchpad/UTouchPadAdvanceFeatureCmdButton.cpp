#include "UTouchPadAdvanceFeatureCmdButton.h"

#include "UWidgetInfoConstants.h"

UTouchPadAdvanceFeatureCmdButton::UTouchPadAdvanceFeatureCmdButton(UObject* parent, int id, int x, int y, int width,
                                                                   int height)
    : UCmdTouchPadButton(parent, id, x, y, width, height)
{
}

UString UTouchPadAdvanceFeatureCmdButton::GetWidgetType()
{
    return UString(UWidgetInfoConstants::T_TOUCHPAD_ADVANCEFEATURECMDBUTTON);
}

void UTouchPadAdvanceFeatureCmdButton::InitParam()
{
    UCmdTouchPadButton::InitParam();
    AlignForStyle();
}

void UTouchPadAdvanceFeatureCmdButton::SetAppUiStyle(const std::string& style)
{
    UCmdTouchPadButton::SetAppUiStyle(style);
    AlignForStyle();
}

void UTouchPadAdvanceFeatureCmdButton::AlignForStyle()
{
    if (GetAppUiStyle() == "3D/4D")
        SetTextAlign(Align_HCenter, Align_Top);
}
