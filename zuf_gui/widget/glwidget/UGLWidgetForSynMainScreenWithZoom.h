#pragma once

#include "UGLWidgetForSynMainScreen.h"
#include "ZufGuiExport.h"

// The live copy of a main-screen rectangle scaled into the widget (the
// measurement package's enlarged views). A gesture on it acts on the main
// screen at the matching points. It does not pause for dialogs.
class ZUF_GUI_EXPORT UGLWidgetForSynMainScreenWithZoom : public UGLWidgetForSynMainScreen
{
public:
    static constexpr int MSG_SCREEN_GESTURE = 0x1001139;

    UGLWidgetForSynMainScreenWithZoom(UObject* parent, int id, short x, short y, short width, short height);

    void HandleSyncMessage(UMessage* msg) override;
    void Paint(UPainter* painter) override;
    // Only a shown, usable widget with something exposed, for a gesture
    // that starts inside it.
    bool CanProcessGesture(UGestureInfo* info) override;
    // The gesture's points converted to the main screen, sent there as
    // 0x1001139 with the gesture message.
    void TPGesture(UMessage* msg) override;
};
