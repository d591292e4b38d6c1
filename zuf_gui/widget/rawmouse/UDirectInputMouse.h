#pragma once

#include "MouseButtonActionKlogId.h"
#include "ZufGuiExport.h"

#include <cstdint>

class IDirectInput8A;
class IDirectInputDevice8A;

// Takes the mouse from the desktop (its cursor hidden, the input captured
// for one window) and feeds the framework's input queue with its relative
// movements, button presses, releases and double clicks; wheel turns go to
// the bound window as the message 0x1001012.
//
// One instance is meant to run, on one thread: the button and time state
// is the class's.
class ZUF_GUI_EXPORT UDirectInputMouse
{
public:
    // To the bound window: wParam 1 for a turn away from the user, 0
    // toward; lParam the size of the turn.
    static constexpr uint32_t MSG_MOUSE_WHEEL = 0x1001012;
    // Two presses of a button at most this far apart make a double click.
    static constexpr uint64_t DOUBLE_CLICK_MS = 300;
    static constexpr int INPUT_MOVE = 3;
    static constexpr int INPUT_BUTTON = 4;
    static constexpr int ACTION_PRESS = 0;
    static constexpr int ACTION_RELEASE = 1;
    static constexpr int ACTION_DOUBLE_CLICK = 3;

    UDirectInputMouse();
    // Copies share the handles without counting them: one of the copies
    // must outlive the use of the others.
    UDirectInputMouse(const UDirectInputMouse& other) = default;
    UDirectInputMouse& operator=(const UDirectInputMouse& other) = default;
    virtual ~UDirectInputMouse();

    // The system mouse for the window, buffered and notifying; false at
    // the first step that fails (what was made is freed at destruction).
    virtual bool InitDirectInput(void* window);
    // Captures the mouse: the desktop cursor is hidden and the window takes
    // all mouse input. E_FAIL without a device or while capturing.
    int32_t Acquire();
    void Unacquire();
    bool IsCapturingMouse() const { return m_nCaptureState > 0; }
    // Waits for the device's notification and turns the state into input;
    // false when the wait ended otherwise.
    bool PeekMouseMsg();

    static UDirectInputMouse* Instance() { return s_pDXmouse; }
    static void SetInstance(UDirectInputMouse* mouse) { s_pDXmouse = mouse; }

    const MouseButtonActionKlogId& ButtonCodes(int physical) const { return m_Buttons[physical == 0 ? 0 : 1]; }
    // The class's button and press-time state back to its start.
    static void ResetButtonStateForTesting();

protected:
    // Reads the device state once and puts what changed into the input
    // queue.
    virtual void OnMouseMoveMsg();

private:
    static unsigned char GetCASState();
    static uint64_t NowMs();

    IDirectInput8A* m_pDirectInput;
    IDirectInputDevice8A* m_pMouseDevice;
    void* m_hEvent;
    void* m_hWnd;
    int32_t m_nCaptureState;
    MouseButtonActionKlogId m_Buttons[2];

    static UDirectInputMouse* s_pDXmouse;
};
