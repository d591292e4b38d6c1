#pragma once

#include "ZufBaseExport.h"

// What exporter factories make: something that stores a recorded sequence
// (size, frame rate, bit rate, target and sound paths) and exports it.
class ZUF_BASE_EXPORT UStorageExport
{
public:
    UStorageExport() = default;
    virtual ~UStorageExport();

    UStorageExport(const UStorageExport&) = delete;
    UStorageExport& operator=(const UStorageExport&) = delete;

    virtual void SetRealFps(int fps);
    virtual bool Prepare(int, int, int, double, int, int, const char*, const char*);
    virtual bool Prepare(int, int, int, int, int, int, const char*, const char*);
    virtual bool PrepareTmp(int, int, int, int, int, int, int, int, const char*, const char*);
    // Takes the next frame's pixels.
    virtual bool AddFrame(const void* data, int len) = 0;
    // Completes the export.
    virtual bool Finish() = 0;
    virtual int GetErrorCode();
};
