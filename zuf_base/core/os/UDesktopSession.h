#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A connection to the desktop's window system, for the few things the base
// library does with other programs' windows (the window monitor). The base
// library holds no window-system code: the desktop module next to it
// (libzuf_xdesktop.so, over Xlib) implements this interface and is loaded
// when a session is first asked for. Windows are X window ids.
//
// Messages to a window travel as client messages of the type named by
// kMessageType: the message id, wParam and lParam in the first three 32-bit
// data items.
class ZUF_BASE_EXPORT UDesktopSession
{
public:
    using WindowId = std::uint64_t;
    static constexpr const char* kMessageType = "ZUF_WINDOW_MESSAGE";

    virtual ~UDesktopSession() = default;

    // The top-level windows in stacking order, topmost first.
    virtual bool TopLevelWindows(std::vector<WindowId>& topFirst) = 0;
    virtual bool IsVisible(WindowId window) = 0;
    // The window's title; false when the window does not answer (is gone).
    virtual bool GetTitle(WindowId window, std::string& title) = 0;
    // The window that has the input, or 0.
    virtual WindowId ActiveWindow() = 0;
    // Left, top, right and bottom on the screen.
    virtual bool GetRect(WindowId window, int& left, int& top, int& right, int& bottom) = 0;
    virtual bool Exists(WindowId window) = 0;
    // Shows the window and raises it above the others.
    virtual bool ShowOnTop(WindowId window) = 0;
    // Makes the window the active one (through the window manager when one runs).
    virtual bool Activate(WindowId window) = 0;
    virtual bool SetFocus(WindowId window) = 0;
    // Delivers the message; returns once the window system has taken it.
    virtual bool PostMessage(WindowId window, std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam) = 0;

    // A session on the desktop of DISPLAY; null when there is no desktop
    // module or no display.
    static std::unique_ptr<UDesktopSession> Open();
};

// The desktop module's entry point: a new session, or null without a display.
using ZufOpenDesktopSessionFunc = UDesktopSession* (*)();
