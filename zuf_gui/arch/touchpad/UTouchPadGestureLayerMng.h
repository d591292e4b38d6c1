#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

class UTouchPadGestureLayer;

// Creates the gesture trace layer when a custom gesture starts on the touch
// pad and removes it when the gesture ends; the gesture's points reach it
// as mouse messages addressed to the manager. Owns the current layer.
class ZUF_GUI_EXPORT UTouchPadGestureLayerMng : public UObject
{
public:
    enum : int
    {
        Id_GestureLayerMng = 0x1001020,
        MSG_MOUSE_MOVE = 0x1001034,
        MSG_MOUSE_LB_DOWN = 0x1001035,
        MSG_MOUSE_LB_UP = 0x1001036,
        MSG_GESTURE_IGNORED_1 = 0x100114A,
        MSG_GESTURE_IGNORED_2 = 0x100114B,
        MSG_GESTURE_END = 0x100114C,
    };

    // Under the second screen.
    UTouchPadGestureLayerMng();
    ~UTouchPadGestureLayerMng() override;
    UTouchPadGestureLayerMng(const UTouchPadGestureLayerMng&) = delete;
    UTouchPadGestureLayerMng& operator=(const UTouchPadGestureLayerMng&) = delete;

    const char* GetClassName() const override { return "UTouchPadGestureLayerMng"; }
    void HandleSyncMessage(UMessage* msg) override;

    // The trace of the gesture in progress; null between gestures.
    UTouchPadGestureLayer* GetGestureLayer() const { return m_pGestureLayer; }

private:
    static void Log(const char* text);

    UTouchPadGestureLayer* m_pGestureLayer = nullptr;
};
