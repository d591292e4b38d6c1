/*
 * Makes touch-pad controls by passing other type codes for five operations and inheriting the
 * rest, including the dialog edit box. The defaulted constructor runs the dialog factory's, so the
 * style is UI_STYLE_DIALOG.
 */
#include "UUltraCtrlFactory4Touchpad.h"

#include "WidgetDownCast.h"
#include "UComboBox.h"
#include "UPageCtrl.h"
#include "USlideBlock.h"

UUltraCtrlFactory4Touchpad::~UUltraCtrlFactory4Touchpad() = default;

UUltraCtrlFactory4Touchpad* UUltraCtrlFactory4Touchpad::Instance()
{
    // A separate object from the one UUltraCtrlFactory4Dlg::Instance returns. This function hides
    // that one by name, so the class named in the call decides which factory is used.
    static UUltraCtrlFactory4Touchpad instance;
    return &instance;
}

UPageCtrl* UUltraCtrlFactory4Touchpad::CreatePageCtrl(UObject* parent, int id, short x, short y, short width,
                                                      short height)
{
    return WidgetDownCast<UPageCtrl>(OnCreate(parent, id, x, y, width, height, Code_TouchpadPageCtrl));
}

UGraphObject* UUltraCtrlFactory4Touchpad::CreateHScrollBar(UObject* parent, int id, short x, short y, short width,
                                                           short height)
{
    // No downcast is needed, since the declared result is already the type OnCreate returns.
    return OnCreate(parent, id, x, y, width, height, Code_TouchpadHScrollBar);
}

UGraphObject* UUltraCtrlFactory4Touchpad::CreateVScrollBar(UObject* parent, int id, short x, short y, short width,
                                                           short height)
{
    return OnCreate(parent, id, x, y, width, height, Code_TouchpadVScrollBar);
}

USlideBlock* UUltraCtrlFactory4Touchpad::CreateSlideBlock(UObject* parent, int id, short x, short y, short width,
                                                          short height)
{
    return WidgetDownCast<USlideBlock>(OnCreate(parent, id, x, y, width, height, Code_TouchpadSlideBlock));
}

UComboBox* UUltraCtrlFactory4Touchpad::CreateComboBox(UObject* parent, int id, short x, short y, short width,
                                                      short height)
{
    // Replaces the dialog override, so code 6 is passed here and never the inherited 5.
    return WidgetDownCast<UComboBox>(OnCreate(parent, id, x, y, width, height, Code_TouchpadComboBox));
}
