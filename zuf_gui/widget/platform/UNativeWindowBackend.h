#pragma once

#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

// What a native window host needs of the window system, and nothing more:
// child windows of the program's main window, their visibility, a picture
// of the screen, the system cursor, the main window's origin and one
// message to it. The application platform installs its implementation;
// without one every host acts on no window.
class ZUF_GUI_EXPORT UNativeWindowBackend
{
public:
    // The stand-in for a window procedure: every native event of a window
    // made with it, its destruction (0x82) last. Returns 0 when the event
    // was handled, else what the backend's default handling gave.
    using EventHook = long long (*)(void* window, unsigned message, uint64_t wParam, int64_t lParam);

    virtual ~UNativeWindowBackend();

    // A hidden child of mainWindow at (x, y) of the main window, of the
    // size; null when it cannot be made.
    virtual void* CreateChildWindow(void* mainWindow, int x, int y, int width, int height, EventHook hook) = 0;
    // Shows or hides the window and has it repainted at once.
    virtual void ShowWindow(void* window, bool show) = 0;
    // Destroys the window; its hook hears 0x82 before this returns.
    virtual void DestroyWindow(void* window) = 0;
    // The default handling of an event the host did not take.
    virtual long long DefaultEvent(void* window, unsigned message, uint64_t wParam, int64_t lParam) = 0;
    // width x height pixels of the screen from (x, y), 32 bits each, rows
    // top-down; false (pixels untouched) when the picture cannot be taken.
    virtual bool TakeScreenPicture(int x, int y, int width, int height, std::vector<uint32_t>& pixels) = 0;
    virtual bool GetCursorPos(int& x, int& y) = 0;
    virtual void SetCursorPos(int x, int y) = 0;
    // The main window's top-left corner on the screen.
    virtual bool GetMainWindowOrigin(int& x, int& y) = 0;
    virtual void SendMainWindowMessage(unsigned message, uint64_t wParam, int64_t lParam) = 0;

    // Installs the process's backend (null for none); gives the one before.
    // The caller keeps ownership.
    static UNativeWindowBackend* Install(UNativeWindowBackend* backend);
    static UNativeWindowBackend* Installed();

protected:
    UNativeWindowBackend() = default;
    UNativeWindowBackend(const UNativeWindowBackend&) = default;
    UNativeWindowBackend& operator=(const UNativeWindowBackend&) = default;
};
