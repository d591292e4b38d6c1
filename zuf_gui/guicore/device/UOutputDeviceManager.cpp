/*
 * Keeps the program's output devices in one growing table of owned pointers, addressed by index.
 * Adding hands a device over to the table, which deletes it when its slot is replaced or
 * destroyed, or when the manager itself ends.
 */
#include "UOutputDeviceManager.h"

#include "UException.h"
#include "UOutputDevice.h"

#include <algorithm>

UOutputDeviceManager* UOutputDeviceManager::Instance()
{
    static UOutputDeviceManager instance;
    return &instance;
}

UOutputDeviceManager::UOutputDeviceManager() : m_ppDevices(new UOutputDevice*[kInitialCapacity]())
{
}

UOutputDeviceManager::~UOutputDeviceManager()
{
    DestroyAllDevices();
    delete[] m_ppDevices;
}

void UOutputDeviceManager::AddOutputDevice(UOutputDevice* device, int index)
{
    // A negative index appends after the highest slot used: with devices at 0 and 4 the next goes
    // to 5, and the gaps stay null.
    if (index < 0)
        index = m_MaxCntEver;
    if (index < m_nCapacity)
    {
        // Deleting the device that is being stored again would leave the
        // slot pointing at freed memory.
        if (m_ppDevices[index] != device)
            delete m_ppDevices[index];
    }
    else
    {
        // Doubling alone may not reach a far index: capacity 8 and index 20 give max(16, 21) = 21.
        // The trailing () nulls the new slots, so they can be deleted or returned unfilled.
        const int capacity = std::max(m_nCapacity * 2, index + 1);
        UOutputDevice** table = new UOutputDevice*[capacity]();
        std::copy(m_ppDevices, m_ppDevices + m_nCapacity, table);
        delete[] m_ppDevices;
        m_ppDevices = table;
        m_nCapacity = capacity;
    }
    m_ppDevices[index] = device;
    m_MaxCntEver = std::max(m_MaxCntEver, index + 1);
}

UOutputDevice* UOutputDeviceManager::GetOutputDevice(int index) const
{
    if (index < 0 || index >= m_MaxCntEver)
        return nullptr;
    return m_ppDevices[index];
}

bool UOutputDeviceManager::DestroyOutputDevice(int idx)
{
    ZUF_ASSERT(idx >= 0 && idx < m_MaxCntEver);
    if (!(idx >= 0 && idx < m_MaxCntEver))
        return false;
    delete m_ppDevices[idx];
    // The slot is kept as null and m_MaxCntEver stays, so other devices keep their indexes.
    m_ppDevices[idx] = nullptr;
    return true;
}

void UOutputDeviceManager::DestroyAllDevices()
{
    for (int i = 0; i < m_MaxCntEver; ++i)
    {
        delete m_ppDevices[i];
        m_ppDevices[i] = nullptr;
    }
    m_MaxCntEver = 0;
}

void UOutputDeviceManager::ResetForTesting()
{
    DestroyAllDevices();
    delete[] m_ppDevices;
    m_nCapacity = kInitialCapacity;
    m_ppDevices = new UOutputDevice*[kInitialCapacity]();
}
