// The system mouse over XInput2 raw events: relative motion as the device
// reported it (before acceleration), the physical buttons, and the wheel
// (buttons 4 and 5, one notch each 120). A thread of its own reads the
// events while the device is acquired and notifies the device; the
// modifier keys and the button mapping are asked on a second connection.
// Loaded at run time, so that no library of the system links X11.

#include "DInputMouseSource.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <cstring>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace
{
constexpr int kWheelNotch = 120;

class XiMouseSource : public DInputMouseSource
{
public:
    XiMouseSource(Display* events, Display* queries, int opcode)
        : m_pEvents(events), m_pQueries(queries), m_nOpcode(opcode)
    {
    }
    ~XiMouseSource() override
    {
        Stop();
        XCloseDisplay(m_pEvents);
        XCloseDisplay(m_pQueries);
    }

    bool Start(std::function<void()> notify) override
    {
        Stop();
        if (::pipe(m_StopPipe) != 0)
            return false;
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(bits, XI_RawMotion);
        XISetMask(bits, XI_RawButtonPress);
        XISetMask(bits, XI_RawButtonRelease);
        XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof(bits)), bits};
        XISelectEvents(m_pEvents, DefaultRootWindow(m_pEvents), &mask, 1);
        XSync(m_pEvents, False);
        {
            std::lock_guard<std::mutex> guard(m_Lock);
            m_State = DIMOUSESTATE2{};
            m_bPending = false;
            m_bLost = false;
        }
        m_Notify = std::move(notify);
        m_Reader = std::thread([this] { Read(); });
        return true;
    }

    void Stop() override
    {
        if (!m_Reader.joinable())
            return;
        const char stop = 1;
        (void)!::write(m_StopPipe[1], &stop, 1);
        m_Reader.join();
        ::close(m_StopPipe[0]);
        ::close(m_StopPipe[1]);
        unsigned char none[XIMaskLen(XI_LASTEVENT)] = {};
        XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof(none)), none};
        XISelectEvents(m_pEvents, DefaultRootWindow(m_pEvents), &mask, 1);
        XSync(m_pEvents, True);
        m_Notify = nullptr;
    }

    TakeResult Take(DIMOUSESTATE2& state) override
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        if (m_bLost)
            return TakeResult::Lost;
        if (!m_bPending)
            return TakeResult::Nothing;
        state = m_State;
        m_State.lX = m_State.lY = m_State.lZ = 0;
        m_bPending = false;
        return TakeResult::Taken;
    }

    bool KeyDown(int virtualKey) override
    {
        std::lock_guard<std::mutex> guard(m_QueryLock);
        Window root = 0, child = 0;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        XQueryPointer(m_pQueries, DefaultRootWindow(m_pQueries), &root, &child, &rx, &ry, &wx, &wy, &mask);
        switch (virtualKey)
        {
        case VK_SHIFT:
            return (mask & ShiftMask) != 0;
        case VK_CONTROL:
            return (mask & ControlMask) != 0;
        case VK_MENU:
            return (mask & Mod1Mask) != 0;
        default:
            return false;
        }
    }

    bool ButtonsSwapped() override
    {
        std::lock_guard<std::mutex> guard(m_QueryLock);
        unsigned char map[8] = {};
        const int count = XGetPointerMapping(m_pQueries, map, sizeof(map));
        return count >= 3 && map[0] == 3;
    }

private:
    void Read()
    {
        pollfd fds[2] = {{ConnectionNumber(m_pEvents), POLLIN, 0}, {m_StopPipe[0], POLLIN, 0}};
        for (;;)
        {
            bool changed = false;
            while (XPending(m_pEvents) > 0)
            {
                XEvent event;
                XNextEvent(m_pEvents, &event);
                changed |= Apply(event);
            }
            if (changed && m_Notify)
                m_Notify();
            if (::poll(fds, 2, -1) < 0)
                continue;
            if (fds[1].revents != 0)
                return;
            if ((fds[0].revents & (POLLERR | POLLHUP)) != 0)
            {
                // The server went away: the device is lost.
                std::lock_guard<std::mutex> guard(m_Lock);
                m_bLost = true;
                if (m_Notify)
                    m_Notify();
                return;
            }
        }
    }

    bool Apply(XEvent& event)
    {
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != m_nOpcode || !XGetEventData(m_pEvents, cookie))
            return false;
        bool changed = false;
        auto* raw = static_cast<XIRawEvent*>(cookie->data);
        std::lock_guard<std::mutex> guard(m_Lock);
        switch (cookie->evtype)
        {
        case XI_RawMotion:
        {
            const double* value = raw->raw_values;
            for (int axis = 0; axis < raw->valuators.mask_len * 8 && axis < 2; ++axis)
            {
                if (!XIMaskIsSet(raw->valuators.mask, axis))
                    continue;
                (axis == 0 ? m_State.lX : m_State.lY) += static_cast<int32_t>(*value++);
                changed = true;
            }
            break;
        }
        case XI_RawButtonPress:
        case XI_RawButtonRelease:
        {
            const bool down = cookie->evtype == XI_RawButtonPress;
            // Physical buttons: 1 left, 2 middle, 3 right, 4 and 5 the wheel.
            const int button = raw->detail;
            if (button == 4 || button == 5)
            {
                if (down)
                    m_State.lZ += button == 4 ? kWheelNotch : -kWheelNotch;
            }
            else if (button >= 1 && button <= 3)
            {
                const int slot = button == 1 ? 0 : (button == 3 ? 1 : 2);
                m_State.rgbButtons[slot] = down ? 0x80 : 0;
            }
            changed = true;
            break;
        }
        default:
            break;
        }
        m_bPending |= changed;
        XFreeEventData(m_pEvents, cookie);
        return changed;
    }

    Display* m_pEvents;
    Display* m_pQueries;
    int m_nOpcode;
    int m_StopPipe[2] = {-1, -1};
    std::thread m_Reader;
    std::function<void()> m_Notify;
    std::mutex m_Lock;
    std::mutex m_QueryLock;
    DIMOUSESTATE2 m_State{};
    bool m_bPending = false;
    bool m_bLost = false;
};
} // namespace

extern "C" __attribute__((visibility("default"))) DInputMouseSource* ZufOpenXiMouseSource()
{
    Display* events = XOpenDisplay(nullptr);
    if (events == nullptr)
        return nullptr;
    int opcode = 0, firstEvent = 0, firstError = 0;
    int major = 2, minor = 0;
    if (!XQueryExtension(events, "XInputExtension", &opcode, &firstEvent, &firstError) ||
        XIQueryVersion(events, &major, &minor) != Success)
    {
        XCloseDisplay(events);
        return nullptr;
    }
    Display* queries = XOpenDisplay(nullptr);
    if (queries == nullptr)
    {
        XCloseDisplay(events);
        return nullptr;
    }
    return new XiMouseSource(events, queries, opcode);
}
