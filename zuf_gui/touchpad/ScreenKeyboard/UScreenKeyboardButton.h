#pragma once

#include "UTouchPadButton.h"
#include "ZufGuiExport.h"

class UNewWidgetInfo;
class UWidgetInfoPreprocessToolBase;

// The button a host puts on a touch-panel page to call the on-screen
// keyboard up: a press asks the keyboard factory to show the keyboard.
class ZUF_GUI_EXPORT UScreenKeyboardButton : public UTouchPadButton
{
public:
    // The keyboard factory and its show request.
    static constexpr int ID_KEYBOARD_FACTORY = 0x1001050;
    static constexpr int MSG_SHOW_KEYBOARD = 0x100118F;

    UScreenKeyboardButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UScreenKeyboardButton() override;

    UString GetWidgetType() override;
    // The description as a plain widget takes it; the button is never
    // editable.
    bool ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool) override;
    void MouseLBDown(UMessage* msg) override;
};
