#pragma once

// Gives the process-wide painter data pool a buffer size for the scope and
// leaves it empty and unsized afterwards, as a new process has it. The
// discrete converters draw on buffers of this size.

#include "UZavazevPainterDataManager.h"

class ScopedPainterDataSize
{
public:
    ScopedPainterDataSize(int width, int height)
    {
        UZavazevPainterDataManager::ResetForTesting();
        UZavazevPainterDataManager::GetInstance()->SetPainterDataSize(width, height);
    }
    ~ScopedPainterDataSize() { UZavazevPainterDataManager::ResetForTesting(); }
    ScopedPainterDataSize(const ScopedPainterDataSize&) = delete;
    ScopedPainterDataSize& operator=(const ScopedPainterDataSize&) = delete;
};
