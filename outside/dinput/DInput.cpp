/*
 * Provides a mouse-only DirectInput 8 and a few Windows user calls on top of a replaceable mouse
 * source. DirectInput8Create gives a factory whose CreateDevice gives the mouse device. Acquire,
 * which needs a data format first, starts the current source; the source's callback signals the
 * device's event, which ends MsgWaitForMultipleObjects, and GetDeviceState then takes the state.
 * Cursor count, capture and message sink are process-wide under one lock, the installed source
 * under another.
 */
#include "DInput.h"

#include "DInputMouseSource.h"

#include <condition_variable>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <string>

namespace
{
const GUID kBufferSizeProperty{0x00000001, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

// --- events ------------------------------------------------------------------

struct Event
{
    std::mutex lock;
    std::condition_variable changed;
    bool signalled = false;
};

// --- the system mouse --------------------------------------------------------

class MouseDevice : public IDirectInputDevice8A
{
public:
    ~MouseDevice() override
    {
        // The callback given to the source captures this device, so a device destroyed while
        // acquired has to stop the source first.
        if (m_bAcquired && m_pSource != nullptr)
            m_pSource->Stop();
    }
    HRESULT SetDataFormat(const DIDATAFORMAT* format) override
    {
        if (format == nullptr || format->dwDataSize != sizeof(DIMOUSESTATE2))
            return E_INVALIDARG;
        m_bFormat = true;
        return DI_OK;
    }
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override
    {
        m_Window = window;
        m_nLevel = flags;
        return DI_OK;
    }
    HRESULT SetEventNotification(HANDLE event) override
    {
        // Notify signals under the same lock, so once this returns the device no longer touches
        // the previous event, and its owner can close it.
        std::lock_guard<std::mutex> guard(m_EventLock);
        m_Event = event;
        return DI_OK;
    }
    HRESULT SetProperty(const GUID* property, const DIPROPHEADER* header) override
    {
        // The property is recognised by its address, not its contents: a copy of the GUID that
        // DIPROP_BUFFERSIZE points to is refused.
        if (property != DIPROP_BUFFERSIZE || header == nullptr || header->dwSize != sizeof(DIPROPDWORD) ||
            header->dwHeaderSize != sizeof(DIPROPHEADER) || header->dwHow != DIPH_DEVICE || header->dwObj != 0)
            return E_INVALIDARG;
        const DWORD size = reinterpret_cast<const DIPROPDWORD*>(header)->dwData;
        // The size starts at 0, so a first request for 0 also answers DI_PROPNOEFFECT.
        if (size == m_nBufferSize)
            return DI_PROPNOEFFECT;
        m_nBufferSize = size;
        return DI_OK;
    }
    HRESULT Acquire() override
    {
        if (!m_bFormat)
            return E_FAIL;
        if (m_bAcquired)
            return S_FALSE;
        // The source is chosen at each acquisition and kept until the next, so one installed
        // meanwhile does not affect a device already acquired. On failure the device stays
        // unacquired and the call can be repeated.
        m_pSource = DInputMouseSource::Current();
        if (m_pSource == nullptr || !m_pSource->Start([this] { Notify(); }))
            return DIERR_INPUTLOST;
        m_bAcquired = true;
        return DI_OK;
    }
    HRESULT Unacquire() override
    {
        if (!m_bAcquired)
            return S_FALSE;
        m_pSource->Stop();
        m_bAcquired = false;
        return DI_OK;
    }
    HRESULT GetDeviceState(DWORD size, void* data) override
    {
        if (size != sizeof(DIMOUSESTATE2) || data == nullptr)
            return E_INVALIDARG;
        if (!m_bAcquired)
            return DIERR_NOTACQUIRED;
        DIMOUSESTATE2 state{};
        switch (m_pSource->Take(state))
        {
        case DInputMouseSource::TakeResult::Lost:
            // Losing the source also ends the acquisition: later reads answer DIERR_NOTACQUIRED
            // until Acquire succeeds again. The caller's buffer is left as it was.
            m_pSource->Stop();
            m_bAcquired = false;
            return DIERR_INPUTLOST;
        case DInputMouseSource::TakeResult::Nothing:
            // No movement since the last read; the buttons stay as they were.
            state = DIMOUSESTATE2{};
            std::memcpy(state.rgbButtons, m_LastButtons, sizeof(m_LastButtons));
            break;
        case DInputMouseSource::TakeResult::Taken:
            // Remembered for reads that find nothing new: if byte 0 is 0x80 here, the next such
            // read gives zero movement and 0x80 again.
            std::memcpy(m_LastButtons, state.rgbButtons, sizeof(m_LastButtons));
            break;
        }
        std::memcpy(data, &state, sizeof(state));
        return DI_OK;
    }
    uint32_t Release() override
    {
        // There is no reference count; a single Release destroys the device.
        delete this;
        return 0;
    }

private:
    void Notify()
    {
        std::lock_guard<std::mutex> guard(m_EventLock);
        if (m_Event != nullptr)
            SetEvent(m_Event);
    }

    bool m_bFormat = false;
    bool m_bAcquired = false;
    HWND m_Window = nullptr;
    DWORD m_nLevel = 0;
    DWORD m_nBufferSize = 0;
    std::mutex m_EventLock;
    HANDLE m_Event = nullptr;
    DInputMouseSource* m_pSource = nullptr;
    uint8_t m_LastButtons[8] = {};
};

class DirectInput : public IDirectInput8A
{
public:
    HRESULT CreateDevice(const GUID& device, IDirectInputDevice8A** out, void*) override
    {
        if (out == nullptr || !(device == GUID_SysMouse))
            return E_INVALIDARG;
        *out = new MouseDevice;
        return DI_OK;
    }
    uint32_t Release() override
    {
        delete this;
        return 0;
    }
};

// --- user state -----------------------------------------------------------------

std::mutex g_UserLock;
int g_CursorCount = 0;
HWND g_Capture = nullptr;
DInputMessageSink g_Sink;

// --- sources --------------------------------------------------------------------

std::mutex g_SourceLock;
// Null means that the source from the run-time module is used. The pointer is not owned.
DInputMouseSource* g_pInstalled = nullptr;

// Loads the module at the first call and keeps the outcome for the process: after a failure, later
// calls give null without another try. The module is not closed, since the source's code lives in
// it.
DInputMouseSource* ModuleSource()
{
    static std::once_flag once;
    static DInputMouseSource* source = nullptr;
    std::call_once(once, [] {
        Dl_info info{};
        // Looking up this function's own address gives the path of the binary it is in, so the
        // module is sought beside it: "/opt/lib/a.so" leads to "/opt/lib/libzuf_dinput_xi.so". A
        // path without a slash leaves the bare name to dlopen's search.
        if (dladdr(reinterpret_cast<void*>(&ModuleSource), &info) == 0 || info.dli_fname == nullptr)
            return;
        std::string path = info.dli_fname;
        const size_t slash = path.rfind('/');
        path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "libzuf_dinput_xi.so";
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr)
            return;
        auto open = reinterpret_cast<ZufOpenXiMouseSourceFunc>(dlsym(module, "ZufOpenXiMouseSource"));
        if (open != nullptr)
            source = open();
    });
    return source;
}
} // namespace

const GUID GUID_SysMouse{0x6F1D2B60, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID IID_IDirectInput8A{0xBF798030, 0x483A, 0x4DA2, {0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00}};
const GUID* const DIPROP_BUFFERSIZE = &kBufferSizeProperty;
const DIDATAFORMAT c_dfDIMouse2{24, sizeof(DIMOUSESTATE2)};

bool operator==(const GUID& a, const GUID& b)
{
    // Comparing bytes works because the GUID's fields (4 + 2 + 2 + 8 = 16 bytes) leave no padding.
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

IDirectInputDevice8A::~IDirectInputDevice8A() = default;
IDirectInput8A::~IDirectInput8A() = default;

HRESULT DirectInput8Create(HINSTANCE, DWORD version, const GUID& iid, void** out, void*)
{
    if (out == nullptr || version != DIRECTINPUT_VERSION || !(iid == IID_IDirectInput8A))
        return E_INVALIDARG;
    *out = static_cast<IDirectInput8A*>(new DirectInput);
    return DI_OK;
}

HANDLE CreateEventA(void*, bool manualReset, bool initialState, const char* name)
{
    // Only the unnamed auto-reset event the mouse uses.
    if (manualReset || name != nullptr)
        return nullptr;
    auto* event = new Event;
    event->signalled = initialState;
    return event;
}

bool SetEvent(HANDLE handle)
{
    auto* event = static_cast<Event*>(handle);
    if (event == nullptr)
        return false;
    {
        // The flag outlasts the call, so a signal given before anyone waits is not lost. Signals
        // are not counted: two before a wait end only one wait.
        std::lock_guard<std::mutex> guard(event->lock);
        event->signalled = true;
    }
    event->changed.notify_one();
    return true;
}

bool CloseHandle(HANDLE handle)
{
    // No thread may still wait on or signal the event, as its mutex goes with it.
    delete static_cast<Event*>(handle);
    return handle != nullptr;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, bool, DWORD milliseconds, DWORD)
{
    // Only an endless wait on a single event is served; a finite timeout, even 0, fails at once.
    if (count != 1 || handles == nullptr || handles[0] == nullptr || milliseconds != INFINITE)
        return WAIT_FAILED;
    auto* event = static_cast<Event*>(handles[0]);
    std::unique_lock<std::mutex> guard(event->lock);
    // The predicate returns immediately for an event already signalled and ignores spurious
    // wake-ups.
    event->changed.wait(guard, [event] { return event->signalled; });
    // Cleared while the lock is still held, which makes the event auto-reset: one signal releases
    // one waiter.
    event->signalled = false;
    return WAIT_OBJECT_0;
}

int ShowCursor(bool show)
{
    std::lock_guard<std::mutex> guard(g_UserLock);
    // The count starts at 0, so a first hide answers -1 and the matching show 0.
    g_CursorCount += show ? 1 : -1;
    return g_CursorCount;
}

HWND SetCapture(HWND window)
{
    std::lock_guard<std::mutex> guard(g_UserLock);
    HWND before = g_Capture;
    g_Capture = window;
    return before;
}

bool ReleaseCapture()
{
    std::lock_guard<std::mutex> guard(g_UserLock);
    g_Capture = nullptr;
    return true;
}

HWND GetCapture()
{
    std::lock_guard<std::mutex> guard(g_UserLock);
    return g_Capture;
}

int16_t GetKeyState(int virtualKey)
{
    DInputMouseSource* source = DInputMouseSource::Current();
    // As a 16-bit signed value 0x8000 is negative, so callers can test the high bit or the sign.
    return source != nullptr && source->KeyDown(virtualKey) ? static_cast<int16_t>(0x8000) : 0;
}

int GetSystemMetrics(int index)
{
    if (index != SM_SWAPBUTTON)
        return 0;
    DInputMouseSource* source = DInputMouseSource::Current();
    return source != nullptr && source->ButtonsSwapped() ? 1 : 0;
}

intptr_t SendMessageA(HWND window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // The sink is copied and called outside the lock, so it may itself call SetCapture, ShowCursor
    // or DInputSetMessageSink without deadlock, and the copy lives through the call if the sink is
    // replaced meanwhile.
    DInputMessageSink sink;
    {
        std::lock_guard<std::mutex> guard(g_UserLock);
        sink = g_Sink;
    }
    return sink ? sink(window, message, wParam, lParam) : 0;
}

DInputMessageSink DInputSetMessageSink(DInputMessageSink sink)
{
    std::lock_guard<std::mutex> guard(g_UserLock);
    DInputMessageSink before = std::move(g_Sink);
    g_Sink = std::move(sink);
    return before;
}

bool DInputHasMessageSink()
{
    std::lock_guard<std::mutex> guard(g_UserLock);
    return static_cast<bool>(g_Sink);
}

// The caller keeps ownership and must keep the source alive while it is installed or an acquired
// device uses it. Null brings the module's source back.
DInputMouseSource* DInputMouseSource::Install(DInputMouseSource* source)
{
    std::lock_guard<std::mutex> guard(g_SourceLock);
    DInputMouseSource* before = g_pInstalled;
    g_pInstalled = source;
    return before;
}

DInputMouseSource* DInputMouseSource::Current()
{
    {
        std::lock_guard<std::mutex> guard(g_SourceLock);
        if (g_pInstalled != nullptr)
            return g_pInstalled;
    }
    // Reached with g_SourceLock released, so loading the module does not hold up Install.
    return ModuleSource();
}
