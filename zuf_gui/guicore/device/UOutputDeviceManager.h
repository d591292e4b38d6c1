#pragma once

#include "ZufGuiExport.h"

class UOutputDevice;

// The table from a display index to the output device a screen made for
// it. It owns the devices registered in it. Made on first use (safe from any
// thread); the table itself is used on the GUI thread and takes no lock.
class ZUF_GUI_EXPORT UOutputDeviceManager
{
public:
    static UOutputDeviceManager* Instance();

    // A negative index appends after the highest index ever filled. A
    // device already in the slot is deleted, unless it is the one given.
    void AddOutputDevice(UOutputDevice* device, int index);
    // Null for an index outside the filled range or an empty slot.
    UOutputDevice* GetOutputDevice(int index) const;
    int GetOutputDeviceCount() const { return m_MaxCntEver; }
    // False (and reported) for an index outside the filled range.
    bool DestroyOutputDevice(int idx);
    void DestroyAllDevices();

    int Capacity() const { return m_nCapacity; }

    // For test programs: deletes every device and shrinks the table back to
    // the size a new process has.
    void ResetForTesting();

    ~UOutputDeviceManager();
    UOutputDeviceManager(const UOutputDeviceManager&) = delete;
    UOutputDeviceManager& operator=(const UOutputDeviceManager&) = delete;

private:
    UOutputDeviceManager();

    static constexpr int kInitialCapacity = 4;

    int m_nCapacity = kInitialCapacity;
    int m_MaxCntEver = 0;
    UOutputDevice** m_ppDevices = nullptr;
};
