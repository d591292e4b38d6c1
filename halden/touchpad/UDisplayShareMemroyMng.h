#pragma once

#include "DXDirtyRect.h"
#include "HaldenExport.h"

class UDisplayShareMemroyMngPrivate;

// The display buffer that several processes share: 2,073,600 pixels of 32
// bits, a dirty field, a can-use byte and a dirty rectangle, guarded by a
// named lock ("/ImgVisitMutex") and signalled through a named semaphore
// ("/ImgVisitSema") that holds at most one signal. The process that connects
// clears the block, also when another process made it.
//
// The block is what another process wrote: its size and owner are checked
// before it is mapped, and a block that fails the check leaves this process
// without a buffer (getters answer 0, null or false; setters do nothing).
// The lock and the semaphore are checked the same way (this user's alone):
// one that another account made leaves this process without it (Lock
// answers false, WaitSema returns at once), each logged.
class HALDEN_EXPORT UDisplayShareMemroyMng
{
public:
    static constexpr const char* kMappingName = "/DisplayShareMemroy";
    static constexpr const char* kMutexName = "/ImgVisitMutex";
    static constexpr const char* kSemaName = "/ImgVisitSema";

    // Created and connected on first use; disconnected at process exit.
    static UDisplayShareMemroyMng* Instance();

    // Waits for the lock; false (logged once) when there is no lock.
    bool Lock();
    void Unlock();

    // Waits for the signal; returns at once (logged once) when there is no
    // semaphore.
    void WaitSema();
    // Leaves exactly one signal pending, whatever was pending before.
    void ReleaseSema();

    // The pixel buffer for index 0; null for another index or without a
    // buffer.
    int* GetMemroy(int index);
    // Copies the rectangle's pixels, packed in its width, to the start of the
    // buffer (never past it) and publishes the rectangle. A rectangle whose
    // width or height is negative copies nothing.
    void CopyImageOnShareBuf(const int* pixels, RECT* rect);
    // Zeroes the pixels, publishes the SetCoord rectangle, clears dirty and
    // can-use.
    void ClearBuf();

    long GetDirty(int index);
    void SetDirty(long dirty);
    RECT GetDirtyRect(int index);
    bool GetCanUse();
    void SetCanUse(bool canUse);

    void SetCoord(int left, int right, int top, int bottom);
    void SetCaptureRect(int left, int right, int top, int bottom);
    RECT* GetCaptureRect();

    UDisplayShareMemroyMng& operator=(const UDisplayShareMemroyMng& other);

private:
    UDisplayShareMemroyMng();
    ~UDisplayShareMemroyMng();
    UDisplayShareMemroyMng(const UDisplayShareMemroyMng&) = delete;

    UDisplayShareMemroyMngPrivate* m_d;
};
