#include "UDisplayDeviceManager.h"

#include "UDisplayDevice.h"
#include "UException.h"
#include "USimulatorErrorLog.h"

#include <mutex>

UDisplayDevice* UDisplayDeviceManager::s_TotalDevice[MAX_DISPLAY_DEVICE_NR] = {};
int UDisplayDeviceManager::s_DeviceOpened = 0;

namespace
{
std::mutex g_CloseMutex;

bool IndexInTable(int index)
{
    return 0 <= index && index < UDisplayDeviceManager::MAX_DISPLAY_DEVICE_NR;
}
} // namespace

void UDisplayDeviceManager::SetDisplayDevice(UDisplayDevice* device)
{
    ZUF_ASSERT(device);
    if (device == nullptr)
        return;
    const int index = device->GetDevIndex();
    ZUF_ASSERT_MSG(IndexInTable(index) && index == s_DeviceOpened, "devices register in index order");
    if (!IndexInTable(index) || s_DeviceOpened >= MAX_DISPLAY_DEVICE_NR)
        return;
    s_TotalDevice[index] = device;
    ++s_DeviceOpened;
}

void UDisplayDeviceManager::ResetDisplayDevice(int index, UDisplayDevice* device)
{
    ZUF_ASSERT(IndexInTable(index));
    if (!IndexInTable(index))
        return;
    delete s_TotalDevice[index];
    s_TotalDevice[index] = device;
}

UDisplayDevice* UDisplayDeviceManager::GetDevice(int index)
{
    if (index < 0 || index >= s_DeviceOpened)
        return nullptr;
    return s_TotalDevice[index];
}

UDisplayDevice* UDisplayDeviceManager::GetDeviceFromSurfaceHandle(int handle)
{
    // C++ division truncates toward zero: -1 to -7 belong to device 0.
    return GetDevice(handle / 8);
}

int UDisplayDeviceManager::GetDeviceOpened()
{
    return s_DeviceOpened;
}

void UDisplayDeviceManager::CloseDisplalyDevices()
{
    std::lock_guard<std::mutex> guard(g_CloseMutex);
    for (UDisplayDevice*& device : s_TotalDevice)
    {
        delete device;
        device = nullptr;
    }
    s_DeviceOpened = 0;
}

void UDisplayDeviceManager::SetLogFilePath(const char* path)
{
    USimulatorErrorLog::Instance()->SetLogFilePath(path);
}

void UDisplayDeviceManager::SetSimulatorLog(bool enabled)
{
    USimulatorErrorLog::Instance()->SetSimulatorLog(enabled);
}
