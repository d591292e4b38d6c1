/*
 * Keeps a place-holder button out of sight except during page editing. Applying stored widget info
 * both hides it and bars it from becoming visible, and entering edit mode lifts that bar before
 * showing it again.
 */
#include "UTouchEditNullMeasButton.h"

#include "UMeasTouchWidgetInfo.h"

UTouchEditNullMeasButton::UTouchEditNullMeasButton(UObject* parent, int id, int x, int y, int width, int height)
    : UNewTouchpadEditNullButton(parent, id, x, y, width, height)
{
    // Floating shares the normal image, so hovering over the blank place does not change its look.
    SetPasteImgName("TouchPanel_Button_Normal", STATE_NORMAL);
    SetPasteImgName("TouchPanel_Button_Normal", STATE_FLOAT);
    SetPasteImgName("TouchPanel_Button_Invalid", STATE_DISABLE);
    SetPasteImgName("TouchPanel_Button_Activated", STATE_SELECTED);
    SetPasteImgName("TouchPanel_Button_Normal_Press", STATE_SINK);
    SetPasteImgName("TouchPanel_Button_Activated_Press", STATE_SINK_SELECTED);
}

UTouchEditNullMeasButton::~UTouchEditNullMeasButton() = default;

UString UTouchEditNullMeasButton::GetWidgetType() { return UString(UMeasTouchWidgetInfo::P_MEASTOUCH_NULL_BTN); }

// Calls UWidget directly, so whatever the classes in between add to the gathered info is bypassed.
void UTouchEditNullMeasButton::GenerateWidgetInfo(UNewWidgetInfo& info) { UWidget::GatherWidgetInfo(info); }

bool UTouchEditNullMeasButton::ApplyWidgetInfo(const UNewWidgetInfo&, UWidgetInfoPreprocessToolBase*)
{
    Hide();
    SetCanBeVisible(false);
    return true;
}

void UTouchEditNullMeasButton::SetWidgetProperty(const UString& key, const UString& value)
{
    UFuncTouchPadButton::SetWidgetProperty(key, value);
}

void UTouchEditNullMeasButton::OnEnterEditMode()
{
    UNewTouchpadEditNullButton::OnEnterEditMode();
    // The bar set by ApplyWidgetInfo has to be lifted before Show is called.
    SetCanBeVisible(true);
    Show();
}

void UTouchEditNullMeasButton::OnExitEditMode()
{
    UNewTouchpadEditNullButton::OnExitEditMode();
    Hide();
}
