#pragma once

#include "UButtonWithPtn.h"
#include "ZufGuiExport.h"

// The delete button a widget shows in layout-edit mode. Its hit area
// reaches 20 pixels beyond its rectangle so that a finger finds it, and it
// clicks on the release alone.
class ZUF_GUI_EXPORT UWidgetEditDelButton : public UButtonWithPtn
{
public:
    UWidgetEditDelButton(UObject* parent, int id, short x, short y, short width, short height);
    ~UWidgetEditDelButton() override;

    bool CanReceiveMouseMove(short x, short y) override;
    bool CanProcessGesture(UGestureInfo* info) override;
    // Takes only the release of the left button, and clicks on it.
    MOUSE_DEAL_RESULT MsgMouseButton(UMessage* msg) override;
    // Touch gestures do nothing on it.
    void TPGesture(UMessage*) override {}

    // How far the hit area reaches beyond the rectangle on every side.
    static constexpr int kHitMargin = 20;

private:
    bool InHitArea(int x, int y);
};
