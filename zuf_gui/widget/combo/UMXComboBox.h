#pragma once

#include "UComboBox.h"
#include "ZufGuiExport.h"

// The skin variant of the combo box used by the dialog and touch-panel
// factories: a flat label with a floating caption (the arrow button follows
// the box's caption font and state), no rounded corners, and a drop-down
// list framed by a callout box with an arrow.
class ZUF_GUI_EXPORT UMXComboBox : public UComboBox
{
public:
    UMXComboBox(UObject* parent, int id, short x, short y, short width, short height,
                UCtrlAbstractFactory* factory = nullptr);
    ~UMXComboBox() override;

    int GetType() const override { return 5; }
    // Corner settings do not apply to the MX box.
    void SetCornerEnable(UCornerDirection, bool) override {}
    // The caption's font grows while the box shows no caption.
    UFollowWidgetDisplayData GetFollowWidgetDisplayData() override;
    void InputEnable(bool enable) override;
    void CreateListView(short x, short y, short w, short h) override;
    void CreateLabel(short x, short y, short w, short h, const char* caption) override;
};
