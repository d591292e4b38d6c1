#pragma once

// The DirectInput 8 mouse and the few user calls that go with it, as a layer
// of our own: the system mouse with its 20-byte state read through a mouse
// source (raw XInput2 events from a module loaded at run time, or a
// scripted source a test installs), its cooperative level, event
// notification, buffer size, acquisition and state reads; cursor display
// count, capture, key state, the swapped-buttons setting, the wait for the
// notification, and a window message handed to an installable sink.

#include <cstddef>
#include <cstdint>
#include <functional>

// The library's one export macro (symbols are hidden by default).
#define ZUF_DINPUT_EXPORT __attribute__((visibility("default")))

using HRESULT = int32_t;
using HWND = void*;
using HANDLE = void*;
using HINSTANCE = void*;
using DWORD = uint32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT DI_OK = S_OK;
constexpr HRESULT DI_PROPNOEFFECT = S_FALSE;
constexpr HRESULT DI_POLLEDDEVICE = 2;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000Cu);
constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8007001Eu);
constexpr HRESULT DIERR_DEVICENOTREG = static_cast<HRESULT>(0x80040154u);

constexpr DWORD DIRECTINPUT_VERSION = 0x0800;
constexpr DWORD DISCL_EXCLUSIVE = 1;
constexpr DWORD DISCL_FOREGROUND = 4;
constexpr DWORD DIPH_DEVICE = 0;
constexpr int SM_SWAPBUTTON = 23;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
constexpr DWORD QS_ALLINPUT_POINTER_TOUCH = 0x1CFF;

struct GUID
{
    uint32_t data1;
    uint16_t data2, data3;
    uint8_t data4[8];
};
ZUF_DINPUT_EXPORT bool operator==(const GUID& a, const GUID& b);
extern ZUF_DINPUT_EXPORT const GUID GUID_SysMouse;
extern ZUF_DINPUT_EXPORT const GUID IID_IDirectInput8A;
// Names the buffer-size property.
extern ZUF_DINPUT_EXPORT const GUID* const DIPROP_BUFFERSIZE;

// Relative X, Y and wheel movement since the last read, then eight button
// bytes whose high bit means pressed.
struct DIMOUSESTATE2
{
    int32_t lX;
    int32_t lY;
    int32_t lZ;
    uint8_t rgbButtons[8];
};
static_assert(sizeof(DIMOUSESTATE2) == 20);
static_assert(offsetof(DIMOUSESTATE2, lZ) == 8);
static_assert(offsetof(DIMOUSESTATE2, rgbButtons) == 12);

struct DIDATAFORMAT
{
    DWORD dwSize;
    DWORD dwDataSize;
};
// The mouse format of DIMOUSESTATE2.
extern ZUF_DINPUT_EXPORT const DIDATAFORMAT c_dfDIMouse2;

struct DIPROPHEADER
{
    DWORD dwSize;
    DWORD dwHeaderSize;
    DWORD dwObj;
    DWORD dwHow;
};
struct DIPROPDWORD
{
    DIPROPHEADER diph;
    DWORD dwData;
};
static_assert(sizeof(DIPROPHEADER) == 16);

class DInputMouseSource;

class ZUF_DINPUT_EXPORT IDirectInputDevice8A
{
public:
    virtual ~IDirectInputDevice8A();
    virtual HRESULT SetDataFormat(const DIDATAFORMAT* format) = 0;
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
    virtual HRESULT SetEventNotification(HANDLE event) = 0;
    virtual HRESULT SetProperty(const GUID* property, const DIPROPHEADER* header) = 0;
    virtual HRESULT Acquire() = 0;
    virtual HRESULT Unacquire() = 0;
    virtual HRESULT GetDeviceState(DWORD size, void* data) = 0;
    virtual uint32_t Release() = 0;
};

class ZUF_DINPUT_EXPORT IDirectInput8A
{
public:
    virtual ~IDirectInput8A();
    virtual HRESULT CreateDevice(const GUID& device, IDirectInputDevice8A** out, void* outer) = 0;
    virtual uint32_t Release() = 0;
};

ZUF_DINPUT_EXPORT HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, const GUID& iid, void** out, void* outer);

// Events: auto-reset, unnamed.
ZUF_DINPUT_EXPORT HANDLE CreateEventA(void* security, bool manualReset, bool initialState, const char* name);
ZUF_DINPUT_EXPORT bool SetEvent(HANDLE event);
ZUF_DINPUT_EXPORT bool CloseHandle(HANDLE handle);
// Waits for the first handle (the notification event); this layer has no
// thread message queue, so only the event or a failure ends the wait.
ZUF_DINPUT_EXPORT DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, bool waitAll, DWORD milliseconds, DWORD wakeMask);

// The cursor display count: the new count.
ZUF_DINPUT_EXPORT int ShowCursor(bool show);
ZUF_DINPUT_EXPORT HWND SetCapture(HWND window);
ZUF_DINPUT_EXPORT bool ReleaseCapture();
ZUF_DINPUT_EXPORT HWND GetCapture();
// High bit set while the key is down.
ZUF_DINPUT_EXPORT int16_t GetKeyState(int virtualKey);
ZUF_DINPUT_EXPORT int GetSystemMetrics(int index);
// To the installed sink; 0 without one.
ZUF_DINPUT_EXPORT intptr_t SendMessageA(HWND window, uint32_t message, uintptr_t wParam, intptr_t lParam);
using DInputMessageSink = std::function<intptr_t(HWND, uint32_t, uintptr_t, intptr_t)>;
// Gives the sink before.
ZUF_DINPUT_EXPORT DInputMessageSink DInputSetMessageSink(DInputMessageSink sink);
ZUF_DINPUT_EXPORT bool DInputHasMessageSink();
