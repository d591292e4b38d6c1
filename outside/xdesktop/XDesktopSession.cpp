// The desktop session over Xlib. Each session is its own connection, opened
// for one piece of work and closed after it, so that a display that goes
// away between two uses costs nothing but a failed open. X errors (a window
// that vanished between two requests) are caught for the session's lifetime
// and turn into failed results.

#include "UDesktopSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <mutex>

namespace
{
// Errors are counted while a session is open; Xlib's handler is one for the
// process, so sessions run one at a time.
std::mutex g_SessionLock;
int g_ErrorCount = 0;

int CountError(Display*, XErrorEvent*)
{
    ++g_ErrorCount;
    return 0;
}

class XDesktopSession : public UDesktopSession
{
public:
    explicit XDesktopSession(Display* display)
        : m_Guard(g_SessionLock), m_pDisplay(display), m_Root(DefaultRootWindow(display))
    {
        m_PreviousHandler = XSetErrorHandler(CountError);
        g_ErrorCount = 0;
    }

    ~XDesktopSession() override
    {
        XCloseDisplay(m_pDisplay);
        XSetErrorHandler(m_PreviousHandler);
    }

    bool TopLevelWindows(std::vector<WindowId>& topFirst) override
    {
        topFirst.clear();
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_pDisplay, m_Root, &root, &parent, &children, &count))
            return false;
        // The server lists children from the bottom up.
        for (unsigned i = count; i > 0; --i)
            topFirst.push_back(children[i - 1]);
        if (children)
            XFree(children);
        return true;
    }

    bool IsVisible(WindowId window) override
    {
        XWindowAttributes attributes{};
        return Attributes(window, attributes) && attributes.map_state == IsViewable;
    }

    bool GetTitle(WindowId window, std::string& title) override
    {
        title.clear();
        if (!Exists(window))
            return false;
        if (OwnTitle(window, title))
            return true;
        // Under a window manager the top level is its frame; the title is
        // on the program's window inside it.
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(m_pDisplay, window, &root, &parent, &children, &count))
        {
            for (unsigned i = count; i > 0 && title.empty(); --i)
                OwnTitle(children[i - 1], title);
            if (children)
                XFree(children);
        }
        return true;
    }

    WindowId ActiveWindow() override
    {
        const Atom active = XInternAtom(m_pDisplay, "_NET_ACTIVE_WINDOW", False);
        std::string bytes;
        if (Property(m_Root, active, XA_WINDOW, bytes) && bytes.size() >= sizeof(long))
        {
            long window = 0;
            std::memcpy(&window, bytes.data(), sizeof(window));
            if (window != 0)
                return static_cast<WindowId>(window);
        }
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_pDisplay, &focus, &revert);
        if (focus == None || focus == PointerRoot)
            return 0;
        return focus;
    }

    bool GetRect(WindowId window, int& left, int& top, int& right, int& bottom) override
    {
        XWindowAttributes attributes{};
        Window child = 0;
        int x = 0, y = 0;
        if (!Attributes(window, attributes) ||
            !XTranslateCoordinates(m_pDisplay, window, m_Root, 0, 0, &x, &y, &child))
            return false;
        left = x;
        top = y;
        right = x + attributes.width;
        bottom = y + attributes.height;
        return true;
    }

    bool Exists(WindowId window) override
    {
        XWindowAttributes attributes{};
        return window != 0 && Attributes(window, attributes);
    }

    bool ShowOnTop(WindowId window) override
    {
        return Checked([&] {
            XMapWindow(m_pDisplay, window);
            XRaiseWindow(m_pDisplay, window);
        });
    }

    bool Activate(WindowId window) override
    {
        // A window manager is asked to activate; without one the focus does it.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_pDisplay, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2; // a request from a pager or tool, not a program
        event.xclient.data.l[1] = CurrentTime;
        const bool asked = Checked([&] {
            XSendEvent(m_pDisplay, m_Root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        });
        return SetFocus(window) || asked;
    }

    bool SetFocus(WindowId window) override
    {
        return Checked([&] { XSetInputFocus(m_pDisplay, window, RevertToParent, CurrentTime); });
    }

    bool PostMessage(WindowId window, std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam) override
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_pDisplay, kMessageType, False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = message;
        event.xclient.data.l[1] = wParam;
        event.xclient.data.l[2] = lParam;
        bool sent = false;
        const bool ok = Checked([&] { sent = XSendEvent(m_pDisplay, window, False, NoEventMask, &event) != 0; });
        return ok && sent;
    }

private:
    // Runs the requests and waits for the server: true when none failed.
    template <typename Requests>
    bool Checked(Requests requests)
    {
        const int before = g_ErrorCount;
        requests();
        XSync(m_pDisplay, False);
        return g_ErrorCount == before;
    }

    bool Attributes(WindowId window, XWindowAttributes& attributes)
    {
        bool got = false;
        return Checked([&] { got = XGetWindowAttributes(m_pDisplay, window, &attributes) != 0; }) && got;
    }

    bool Property(Window window, Atom name, Atom type, std::string& bytes)
    {
        Atom actualType = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        const int status = XGetWindowProperty(m_pDisplay, window, name, 0, 1024, False, type, &actualType, &format,
                                              &items, &after, &data);
        bytes.clear();
        bool found = false;
        if (status == Success && data != nullptr && actualType == type)
        {
            // Format-32 items are longs on the client side.
            const size_t itemSize = format == 32 ? sizeof(long) : static_cast<size_t>(format / 8);
            bytes.assign(reinterpret_cast<const char*>(data), items * itemSize);
            found = true;
        }
        if (data)
            XFree(data);
        return found;
    }

    // The window's own title: the UTF-8 name of the desktop standard, else WM_NAME.
    bool OwnTitle(Window window, std::string& title)
    {
        const Atom netName = XInternAtom(m_pDisplay, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(m_pDisplay, "UTF8_STRING", False);
        if (Property(window, netName, utf8, title))
            return true;
        XTextProperty text{};
        if (XGetWMName(m_pDisplay, window, &text) && text.value != nullptr)
        {
            title.assign(reinterpret_cast<const char*>(text.value), text.nitems);
            XFree(text.value);
            return true;
        }
        return false;
    }

    std::unique_lock<std::mutex> m_Guard;
    Display* m_pDisplay;
    Window m_Root;
    XErrorHandler m_PreviousHandler = nullptr;
};
} // namespace

extern "C" __attribute__((visibility("default"))) UDesktopSession* ZufOpenDesktopSession()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return nullptr;
    return new XDesktopSession(display);
}
