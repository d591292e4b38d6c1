#pragma once

#include "UPoint.h"
#include "UPointExport.h"
#include "ZufBaseExport.h"

// Stores points in a UPoint buffer the user sized.
class ZUF_BASE_EXPORT UPtArrayExport : public UPointExport
{
public:
    // The user sizes the buffer for every point that can come.
    explicit UPtArrayExport(UPoint* buffer) : m_pPtArray(buffer) {}
    // A buffer of capacity points: a point beyond it is dropped and reported
    // once. A pen or filter may multiply the points of an outline, so a
    // buffer sized from the outline alone cannot always hold them.
    UPtArrayExport(UPoint* buffer, int32_t capacity) : m_pPtArray(buffer), m_nCapacity(capacity) {}
    ~UPtArrayExport() override = default;

    using UPointExport::Accept;
    void Accept(int16_t x, int16_t y, bool clip) override;
    int32_t Count() const { return m_nCount; }

private:
    UPoint* m_pPtArray;
    int32_t m_nCount = 0;
    int32_t m_nCapacity = -1; // negative: unbounded
    bool m_bOverflowReported = false;
};
