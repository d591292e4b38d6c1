#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class BurnProgressNotice;

// Where the image builder hands the image, section by section, in whole
// sectors. A writer also turns the bytes written into progress units: of the
// `range` units it may report, each stands for an equal share of the image
// (SetTotalSize).
class ZUF_BASE_EXPORT UISOWriter
{
public:
    // The notice is the caller's and must outlive the writer.
    UISOWriter(BurnProgressNotice* notice, int32_t range);
    virtual ~UISOWriter();
    UISOWriter(const UISOWriter&) = delete;
    UISOWriter& operator=(const UISOWriter&) = delete;

    // Takes `length` bytes of the image; false stops the build.
    virtual bool Write(const uint8_t* data, int32_t length) = 0;

    // The image's size in sectors; 0 reports no progress.
    void SetTotalSize(uint32_t sectors);
    uint32_t GetTotalSize() const { return m_nTotalSize; }

    // 60 while all is well; 35 after a device error, 59 after the notice
    // asked to stop.
    int32_t GetErrorInfo() const { return m_nError; }

protected:
    // Counts `bytes` as written and reports the whole units they complete;
    // false when the notice asks to stop.
    bool Step(uint32_t bytes);

    int32_t m_nError;
    uint32_t m_nTotalSize;
    float m_fPendingKB;
    BurnProgressNotice* m_pNotice;
    int32_t m_nRange;
    float m_fKBPerUnit;
    int32_t m_nReported;
};
