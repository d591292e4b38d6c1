#pragma once

#include "ZufBaseExport.h"

class UDisplayDevice;

// The registry of display devices by index (0 the main screen, 1 the second
// screen). Devices are registered in index order by the program, which
// hands them over: CloseDisplalyDevices and ResetDisplayDevice delete them.
// Only CloseDisplalyDevices takes a lock.
class ZUF_BASE_EXPORT UDisplayDeviceManager
{
public:
    static constexpr int MAX_DISPLAY_DEVICE_NR = 4;

    UDisplayDeviceManager() = delete;

    // Stores the device under its index and counts it.
    static void SetDisplayDevice(UDisplayDevice* device);
    // Deletes the device at index and stores the new one; the count stays.
    static void ResetDisplayDevice(int index, UDisplayDevice* device);
    // Null when index < 0 or not below the number registered.
    static UDisplayDevice* GetDevice(int index);
    // The device of handle / 8, the quotient truncated toward zero.
    static UDisplayDevice* GetDeviceFromSurfaceHandle(int handle);
    static int GetDeviceOpened();
    // Deletes every registered device and empties the registry.
    static void CloseDisplalyDevices();
    static void SetLogFilePath(const char* path);

private:
    static void SetSimulatorLog(bool enabled);

    static UDisplayDevice* s_TotalDevice[MAX_DISPLAY_DEVICE_NR];
    static int s_DeviceOpened;
};
