#pragma once

#include "UUltraCtrlFactory4Dlg.h"
#include "ZufGuiExport.h"

// The factory of the touch pad: system style, the dialog edit box, and the
// touch-pad kinds of page control, scroll bars, slide block and combo box.
class ZUF_GUI_EXPORT UUltraCtrlFactory4Touchpad : public UUltraCtrlFactory4Dlg
{
public:
    static UUltraCtrlFactory4Touchpad* Instance();

    UUltraCtrlFactory4Touchpad(const UUltraCtrlFactory4Touchpad&) = default;
    UUltraCtrlFactory4Touchpad& operator=(const UUltraCtrlFactory4Touchpad&) = default;
    ~UUltraCtrlFactory4Touchpad() override;

    static constexpr int Code_TouchpadPageCtrl = 95;
    static constexpr int Code_TouchpadVScrollBar = 96;
    static constexpr int Code_TouchpadHScrollBar = 97;
    static constexpr int Code_TouchpadSlideBlock = 98;
    static constexpr int Code_TouchpadComboBox = 6;

    UPageCtrl* CreatePageCtrl(UObject* parent, int id, short x, short y, short width, short height) override;
    UGraphObject* CreateHScrollBar(UObject* parent, int id, short x, short y, short width, short height) override;
    UGraphObject* CreateVScrollBar(UObject* parent, int id, short x, short y, short width, short height) override;
    USlideBlock* CreateSlideBlock(UObject* parent, int id, short x, short y, short width, short height) override;
    UComboBox* CreateComboBox(UObject* parent, int id, short x, short y, short width, short height) override;

protected:
    UUltraCtrlFactory4Touchpad() = default;
};
