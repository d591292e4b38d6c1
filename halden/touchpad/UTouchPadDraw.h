#pragma once

#include "HaldenExport.h"
#include "UWidget.h"

#include <cstdint>

// The base of the widgets that follow a finger or pen on the touch panel.
// It turns the raw mouse messages into three calls a derived class
// implements (pressed at, moved to, released at), ignores a press that
// comes 50 ms or less after a release, and ends a stroke only when the
// release has settled over a few time ticks (0x1000002, whose lParam
// counts tens of milliseconds): a finger that bounces back onto the glass
// does not split one stroke in two.
//
// Times are a 32-bit millisecond count of the monotonic clock; differences
// are taken as unsigned 32-bit numbers, so the wrap after 49.7 days is
// harmless. Whether the time tick is subscribed is one flag shared by all
// draw widgets of the process, so one widget's press or destruction
// unsubscribes the tick that another one waits for. Main task thread only.
class HALDEN_EXPORT UTouchPadDraw : public UWidget
{
public:
    // Published on creation (lParam 1) and destruction (lParam 0).
    static constexpr int MSG_DRAW_WIDGET = 0x1050002;
    static constexpr int MSG_TIME_TICK = 0x1000002;
    // A press this many milliseconds or less after a release is ignored.
    static constexpr uint32_t kRepressGuardMs = 50;
    // The settling sum beyond which a released stroke ends.
    static constexpr int kSettleUnits = 5;

    using TickSource = uint32_t (*)();

    UTouchPadDraw(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadDraw() override;
    UTouchPadDraw(const UTouchPadDraw&) = delete;
    UTouchPadDraw& operator=(const UTouchPadDraw&) = delete;

    const char* GetClassName() const override { return "UTouchPadDraw"; }
    // Fills the widget with transparent black and nothing else.
    void Paint(UPainter* painter) override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;
    void MouseMove(UMessage* msg) override;
    void HandleSyncMessage(UMessage* msg) override;

    // --- appended, in this order: what a derived class draws ----------------
    virtual void OnTouchMove(short x, short y);
    virtual void OnTouchDown(short x, short y);
    virtual void OnTouchUp(short x, short y);

    // The milliseconds of the clock the widgets read (monotonic by default).
    static uint32_t Now();
    // Replaces the clock (null restores the monotonic one); for tests that
    // step time by hand.
    static void SetTickSource(TickSource source);
    // Whether the shared tick subscription is on.
    static bool IsTimeTickSubscribed() { return s_bTickSubscribed; }

    bool IsStrokeInProgress() const { return m_bPressed; }
    bool IsReleased() const { return m_bReleased; }
    int GetSettlingCounter() const { return m_nSettling; }
    int GetLastMoveX() const { return m_nLastX; }
    int GetLastMoveY() const { return m_nLastY; }

protected:
    // True when more than 50 ms have passed since the last release.
    bool IsRealMouseLBDown() const;
    void SubScribeTimeTickMsg(bool subscribe);

private:
    static uint32_t MonotonicMs();

    bool m_bPressed = false;
    int32_t m_nLastX = -1;
    int32_t m_nLastY = -1;
    uint32_t m_nReleaseTick = 0xFFFFFFFFu;
    bool m_bReleased = false;
    int32_t m_nSettling = 0;

    static bool s_bTickSubscribed;
    static TickSource s_pTickSource;
};
