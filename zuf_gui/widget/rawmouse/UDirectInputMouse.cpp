#include "UDirectInputMouse.h"

#include "DInput.h"
#include "UDesktopSession.h"
#include "UCommonTimer.h"
#include "UTimeRep.h"
#include "UStandardKio.h"
#include "UWinKiQueue.h"

namespace
{
// The buttons' last state (high bit: pressed) and last press time.
unsigned char g_PreviousButtons[2] = {0, 0};
uint64_t g_LastPressMs[2] = {0, 0};

constexpr unsigned char kPressed = 0x80;
constexpr DWORD kBufferSize = 16;

// Window messages go to the desktop's windows (X window ids) as client
// messages, unless a sink of the caller's is installed.
intptr_t PostToDesktop(HWND window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    std::unique_ptr<UDesktopSession> session = UDesktopSession::Open();
    if (session == nullptr)
        return 0;
    return session->PostMessage(reinterpret_cast<uintptr_t>(window), message, static_cast<uint32_t>(wParam),
                                static_cast<uint32_t>(lParam))
               ? 1
               : 0;
}
} // namespace

UDirectInputMouse* UDirectInputMouse::s_pDXmouse = nullptr;

UDirectInputMouse::UDirectInputMouse()
    : m_pDirectInput(nullptr), m_pMouseDevice(nullptr), m_hEvent(nullptr), m_hWnd(nullptr), m_nCaptureState(0)
{
    const MouseButtonActionKlogId left(1, 0, 2);
    const MouseButtonActionKlogId right(4, 3, 5);
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    m_Buttons[0] = swapped ? right : left;
    m_Buttons[1] = swapped ? left : right;
}

UDirectInputMouse::~UDirectInputMouse()
{
    if (m_pMouseDevice != nullptr && m_nCaptureState == 1)
        Unacquire();
    if (m_hEvent != nullptr)
        CloseHandle(m_hEvent);
    if (m_pMouseDevice != nullptr)
        m_pMouseDevice->Release();
    if (m_pDirectInput != nullptr)
        m_pDirectInput->Release();
}

void UDirectInputMouse::ResetButtonStateForTesting()
{
    g_PreviousButtons[0] = g_PreviousButtons[1] = 0;
    g_LastPressMs[0] = g_LastPressMs[1] = 0;
}

bool UDirectInputMouse::InitDirectInput(void* window)
{
    m_hWnd = window;
    if (!DInputHasMessageSink())
        DInputSetMessageSink(&PostToDesktop);
    void* created = nullptr;
    if (DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &created, nullptr) != DI_OK)
        return false;
    m_pDirectInput = static_cast<IDirectInput8A*>(created);
    if (m_pDirectInput->CreateDevice(GUID_SysMouse, &m_pMouseDevice, nullptr) != DI_OK)
        return false;
    if (m_pMouseDevice->SetDataFormat(&c_dfDIMouse2) != DI_OK)
        return false;
    if (m_pMouseDevice->SetCooperativeLevel(m_hWnd, DISCL_EXCLUSIVE | DISCL_FOREGROUND) != DI_OK)
        return false;
    m_hEvent = CreateEventA(nullptr, false, false, nullptr);
    if (m_hEvent == nullptr)
        return false;
    const HRESULT notify = m_pMouseDevice->SetEventNotification(m_hEvent);
    if (notify != DI_OK && notify != DI_POLLEDDEVICE)
        return false;
    DIPROPDWORD size{};
    size.diph.dwSize = sizeof(DIPROPDWORD);
    size.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    size.diph.dwObj = 0;
    size.diph.dwHow = DIPH_DEVICE;
    size.dwData = kBufferSize;
    const HRESULT result = m_pMouseDevice->SetProperty(DIPROP_BUFFERSIZE, &size.diph);
    return result >= 0 && result < 2;
}

int32_t UDirectInputMouse::Acquire()
{
    if (m_pMouseDevice == nullptr || m_nCaptureState != 0)
        return E_FAIL;
    const HRESULT result = m_pMouseDevice->Acquire();
    if (result == S_OK || result == S_FALSE)
    {
        while (ShowCursor(false) >= 0)
        {
        }
        SetCapture(m_hWnd);
        m_nCaptureState = 1;
    }
    return result;
}

void UDirectInputMouse::Unacquire()
{
    if (m_pMouseDevice == nullptr || m_nCaptureState != 1)
        return;
    while (ShowCursor(true) < 0)
    {
    }
    ReleaseCapture();
    m_pMouseDevice->Unacquire();
    m_nCaptureState = 0;
}

bool UDirectInputMouse::PeekMouseMsg()
{
    HANDLE handles[1] = {m_hEvent};
    if (MsgWaitForMultipleObjects(1, handles, false, INFINITE, QS_ALLINPUT_POINTER_TOUCH) != WAIT_OBJECT_0)
        return false;
    OnMouseMoveMsg();
    return true;
}

unsigned char UDirectInputMouse::GetCASState()
{
    unsigned char state = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        state |= 1;
    if (GetKeyState(VK_MENU) < 0)
        state |= 2;
    if (GetKeyState(VK_CONTROL) < 0)
        state |= 4;
    return state;
}

uint64_t UDirectInputMouse::NowMs()
{
    // The framework's clock (which tests step): a timer never started
    // reads the time since the clock's zero.
    UCommonTimer clock;
    const UTimeRep now = clock.Now();
    return static_cast<uint64_t>(now.GetSecond()) * 1000 + now.GetMicroSecond() / 1000;
}

void UDirectInputMouse::OnMouseMoveMsg()
{
    if (m_nCaptureState <= 0)
        return;
    DIMOUSESTATE2 state{};
    HRESULT result = m_pMouseDevice->GetDeviceState(sizeof(state), &state);
    if (result == DIERR_INPUTLOST || result == DIERR_NOTACQUIRED)
    {
        // Once per notification: a device another program holds is left
        // until the next one rather than asked again without end.
        m_pMouseDevice->Acquire();
        result = m_pMouseDevice->GetDeviceState(sizeof(state), &state);
    }
    if (result != DI_OK)
        return;

    const uint32_t packed = (static_cast<uint32_t>(state.lX) & 0xFFFFu) | (static_cast<uint32_t>(state.lY) << 16);
    const long long movement = static_cast<int32_t>(packed);
    if (movement != 0)
        UWinKiQueue::PutKi(SKIO_MOUSE_MOVE, movement, 0, 0);

    for (int b = 0; b < 2; ++b)
    {
        const unsigned char now = state.rgbButtons[b];
        const bool wasDown = (g_PreviousButtons[b] & kPressed) != 0;
        const bool isDown = (now & kPressed) != 0;
        const unsigned char modifiers = GetCASState();
        const MouseButtonActionKlogId& codes = m_Buttons[b];
        if (wasDown && !isDown)
        {
            UWinKiQueue::PutKi(SKIO_MOUSE_BUTTON, ACTION_RELEASE, codes.m_nRelease, modifiers);
        }
        else if (!wasDown && isDown)
        {
            const uint64_t t = NowMs();
            if (t - g_LastPressMs[b] <= DOUBLE_CLICK_MS)
            {
                UWinKiQueue::PutKi(SKIO_MOUSE_BUTTON, ACTION_DOUBLE_CLICK, codes.m_nDoubleClick, modifiers);
                g_LastPressMs[b] = 0;
            }
            else
            {
                UWinKiQueue::PutKi(SKIO_MOUSE_BUTTON, ACTION_PRESS, codes.m_nPress, modifiers);
                g_LastPressMs[b] = t;
            }
        }
        g_PreviousButtons[b] = now;
    }

    const int16_t wheel = static_cast<int16_t>(state.lZ);
    if (wheel != 0)
        SendMessageA(m_hWnd, MSG_MOUSE_WHEEL, wheel > 0 ? 1 : 0,
                     static_cast<uint16_t>(wheel > 0 ? wheel : -static_cast<int>(wheel)));
}
