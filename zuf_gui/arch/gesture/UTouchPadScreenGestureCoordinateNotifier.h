#pragma once

#include "UAbstractGestureCoordinateNotifier.h"

#include <cstdint>

// Plays a one-finger touch-pad gesture to the main screen's mouse resource
// manager as a left-button drag: the first record presses, the following
// ones move, the end record releases. A reset drops the gesture silently.
class ZUF_GUI_EXPORT UTouchPadScreenGestureCoordinateNotifier : public UAbstractGestureCoordinateNotifier
{
public:
    static constexpr int Id_MouseResManager = 0x100100A;
    static constexpr int MSG_MOUSE_MOVE = 0x1001034;
    static constexpr int MSG_MOUSE_LB_DOWN = 0x1001035;
    static constexpr int MSG_MOUSE_LB_UP = 0x1001036;
    // Gesture record flags.
    static constexpr int32_t GESTURE_RESET = 1;
    static constexpr int32_t GESTURE_END = 2;
    static constexpr int32_t GESTURE_TRACKING = 4;

    UTouchPadScreenGestureCoordinateNotifier() = default;
    UTouchPadScreenGestureCoordinateNotifier(const UTouchPadScreenGestureCoordinateNotifier& other) = default;
    UTouchPadScreenGestureCoordinateNotifier& operator=(const UTouchPadScreenGestureCoordinateNotifier& other) =
        default;
    ~UTouchPadScreenGestureCoordinateNotifier() override = default;

    void NotifyMouseLbClick(const UPoint& point) override;
    void NotifyGesture(const UGestureInfo& info) override;

    bool IsInProgress() const { return m_nInProgress != 0; }

private:
    // The point converted to screen coordinates, or false (no converter,
    // or the point lies outside its source).
    bool Convert(const UPoint& in, UPoint& out) const;
    static void SendMove(const UPoint& point);
    static void Send(int message, short wParam, long long lParam);

    int32_t m_nInProgress = 0;
};
