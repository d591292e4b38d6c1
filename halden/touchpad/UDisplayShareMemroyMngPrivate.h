#pragma once

#include "DXDirtyRect.h"

#include <semaphore.h>

#include <cstddef>
#include <cstdint>

class UDisplayShareMemroyMng;
class UNameMutex;

// The block that the processes share, as every side lays it out.
struct UDisplayShareBlock
{
    static constexpr size_t kPixelCount = 2073600;

    int32_t pixels[kPixelCount];
    int32_t dirty;
    uint8_t canUse;
    uint8_t reserved[3];
    RECT dirtyRect;
};
static_assert(sizeof(UDisplayShareBlock) == 8294424, "the shared block's size");
static_assert(offsetof(UDisplayShareBlock, dirty) == 8294400, "dirty after the pixels");
static_assert(offsetof(UDisplayShareBlock, canUse) == 8294404, "can-use after dirty");
static_assert(offsetof(UDisplayShareBlock, dirtyRect) == 8294408, "dirty rectangle last");

// The named semaphore that carries one pending signal.
struct UDisplayShareSema
{
    sem_t* handle = SEM_FAILED;
    char name[256] = {};
};

// The connection of one process to the shared display buffer.
class UDisplayShareMemroyMngPrivate
{
public:
    explicit UDisplayShareMemroyMngPrivate(UDisplayShareMemroyMng* owner);
    virtual ~UDisplayShareMemroyMngPrivate();
    UDisplayShareMemroyMngPrivate(const UDisplayShareMemroyMngPrivate&) = delete;
    UDisplayShareMemroyMngPrivate& operator=(const UDisplayShareMemroyMngPrivate&) = delete;

    // Opens or creates the lock, the semaphore and the mapping and clears
    // the block; once.
    void Connect();
    void Disconnect();

    UDisplayShareMemroyMng* m_owner;
    bool m_initialised = false;
    UNameMutex* m_mutex = nullptr;
    UDisplayShareSema* m_sema = nullptr;
    UDisplayShareBlock* m_view = nullptr;
    RECT m_coord = {0, 0, 0, 0};
    RECT m_capture = {0, 0, 0, 0};
    int m_mapping = -1;
    // Whether a missing lock or semaphore has been reported already.
    bool m_reportedNoMutex = false;
    bool m_reportedNoSema = false;
};
