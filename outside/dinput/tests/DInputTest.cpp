// The DirectInput layer on its own: the calls' refusals, the device's
// acquisition and reads over a scripted source, the event, and the user
// state.

#include "DInput.h"
#include "DInputScriptedSource.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
struct Opened
{
    IDirectInput8A* input = nullptr;
    IDirectInputDevice8A* device = nullptr;
    ~Opened()
    {
        if (device != nullptr)
            device->Release();
        if (input != nullptr)
            input->Release();
    }
};

void Open(Opened& o)
{
    void* created = nullptr;
    ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &created, nullptr), DI_OK);
    o.input = static_cast<IDirectInput8A*>(created);
    ASSERT_EQ(o.input->CreateDevice(GUID_SysMouse, &o.device, nullptr), DI_OK);
}
} // namespace

TEST(DInputTest, CreationRefusesOtherVersionsInterfacesAndDevices)
{
    void* created = nullptr;
    EXPECT_EQ(DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8A, &created, nullptr), E_INVALIDARG);
    EXPECT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, GUID_SysMouse, &created, nullptr), E_INVALIDARG);
    EXPECT_EQ(created, nullptr);
    Opened o;
    Open(o);
    IDirectInputDevice8A* other = nullptr;
    EXPECT_EQ(o.input->CreateDevice(IID_IDirectInput8A, &other, nullptr), E_INVALIDARG);
    EXPECT_EQ(other, nullptr);
}

TEST(DInputTest, TheDeviceReadsOnlyOnceAcquired)
{
    DInputScriptedSource source;
    Opened o;
    Open(o);
    DIMOUSESTATE2 state{};
    // No format yet: nothing to acquire.
    EXPECT_EQ(o.device->Acquire(), E_FAIL);
    const DIDATAFORMAT wrong{24, 16};
    EXPECT_EQ(o.device->SetDataFormat(&wrong), E_INVALIDARG);
    ASSERT_EQ(o.device->SetDataFormat(&c_dfDIMouse2), DI_OK);
    EXPECT_EQ(o.device->GetDeviceState(sizeof(state), &state), DIERR_NOTACQUIRED);

    DIPROPDWORD size{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, 16};
    EXPECT_EQ(o.device->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DI_OK);
    EXPECT_EQ(o.device->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DI_PROPNOEFFECT);
    size.diph.dwHeaderSize = 12;
    EXPECT_EQ(o.device->SetProperty(DIPROP_BUFFERSIZE, &size.diph), E_INVALIDARG);

    EXPECT_EQ(o.device->Acquire(), DI_OK);
    EXPECT_EQ(o.device->Acquire(), S_FALSE);
    EXPECT_EQ(o.device->GetDeviceState(12, &state), E_INVALIDARG);

    DIMOUSESTATE2 pushed{3, -4, 120, {0x80, 0, 0, 0, 0, 0, 0, 0}};
    source.Push(pushed);
    ASSERT_EQ(o.device->GetDeviceState(sizeof(state), &state), DI_OK);
    EXPECT_EQ(state.lX, 3);
    EXPECT_EQ(state.lY, -4);
    EXPECT_EQ(state.lZ, 120);
    // Nothing new: no movement, the buttons as they were.
    ASSERT_EQ(o.device->GetDeviceState(sizeof(state), &state), DI_OK);
    EXPECT_EQ(state.lX, 0);
    EXPECT_EQ(state.lZ, 0);
    EXPECT_EQ(state.rgbButtons[0], 0x80);

    // Lost: the device must be acquired again.
    source.LoseNext();
    EXPECT_EQ(o.device->GetDeviceState(sizeof(state), &state), DIERR_INPUTLOST);
    EXPECT_FALSE(source.Started());
    EXPECT_EQ(o.device->GetDeviceState(sizeof(state), &state), DIERR_NOTACQUIRED);
    EXPECT_EQ(o.device->Acquire(), DI_OK);
    EXPECT_EQ(o.device->Unacquire(), DI_OK);
    EXPECT_EQ(o.device->Unacquire(), S_FALSE);
}

TEST(DInputTest, TheNotificationWakesTheWaitOnce)
{
    EXPECT_EQ(CreateEventA(nullptr, true, false, nullptr), nullptr);
    EXPECT_EQ(CreateEventA(nullptr, false, false, "named"), nullptr);
    HANDLE event = CreateEventA(nullptr, false, false, nullptr);
    ASSERT_NE(event, nullptr);
    DInputScriptedSource source;
    Opened o;
    Open(o);
    ASSERT_EQ(o.device->SetDataFormat(&c_dfDIMouse2), DI_OK);
    ASSERT_EQ(o.device->SetEventNotification(event), DI_OK);
    ASSERT_EQ(o.device->Acquire(), DI_OK);

    // A state queued on another thread wakes the wait.
    std::thread pusher([&source] { source.Push(DIMOUSESTATE2{1, 0, 0, {}}); });
    HANDLE handles[1] = {event};
    EXPECT_EQ(MsgWaitForMultipleObjects(1, handles, false, INFINITE, QS_ALLINPUT_POINTER_TOUCH), WAIT_OBJECT_0);
    pusher.join();
    EXPECT_EQ(MsgWaitForMultipleObjects(2, handles, false, INFINITE, 0), WAIT_FAILED);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, handles, false, 10, 0), WAIT_FAILED);
    o.device->Unacquire();
    EXPECT_TRUE(CloseHandle(event));
}

TEST(DInputTest, UserStateAndTheMessageSink)
{
    DInputScriptedSource source;
    EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 0);
    source.SetButtonsSwapped(true);
    EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 1);
    EXPECT_EQ(GetSystemMetrics(0), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    source.SetKeyDown(VK_SHIFT, true);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);

    const int count = ShowCursor(false);
    EXPECT_EQ(ShowCursor(true), count + 1);
    int window = 0;
    EXPECT_EQ(SetCapture(&window), nullptr);
    EXPECT_EQ(GetCapture(), static_cast<HWND>(&window));
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);

    DInputMessageSink before = DInputSetMessageSink(nullptr);
    EXPECT_FALSE(DInputHasMessageSink());
    EXPECT_EQ(SendMessageA(&window, 5, 1, 2), 0);
    DInputSetMessageSink([](HWND, uint32_t message, uintptr_t w, intptr_t l) {
        return static_cast<intptr_t>(message * 100 + w * 10 + static_cast<uintptr_t>(l));
    });
    EXPECT_EQ(SendMessageA(&window, 5, 1, 2), 512);
    DInputSetMessageSink(before);
}
