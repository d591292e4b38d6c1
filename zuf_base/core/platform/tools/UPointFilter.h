#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UPointExport;

// Decides point by point which pixels of a rasterised line are drawn and how
// thick: segment i covers lengths[i] points drawn as widths[i] x widths[i]
// squares (width 0 leaves them out), and the pattern repeats. The scale
// (points per unit of length of the line) stretches the period so that
// slanted lines keep the pattern's length.
class ZUF_BASE_EXPORT UPointFilter
{
public:
    UPointFilter(int16_t segmentCount, const int16_t* lengths, const int16_t* widths, float scale);
    UPointFilter(const UPointFilter& other);
    UPointFilter& operator=(const UPointFilter& other);
    virtual ~UPointFilter();

    // Passes the pixels of (x, y) that the pattern draws to out.
    virtual void FilterPoint(UPointExport* out, int16_t x, int16_t y, int16_t unused);
    // The points (xy[2i], xy[2i + 1]) for i below count, in order, as that
    // many FilterPoint calls, the drawn pixels handed on in runs. A filter
    // that overrides FilterPoint overrides this as well.
    virtual void FilterPoints(UPointExport* out, const int16_t* xy, int count);

    void InquireFilterData(int16_t& segmentCount, const int16_t*& lengths, const int16_t*& widths) const;

protected:
    // A new array holding the first count values of source; null for none.
    static int16_t* CopyArray(const int16_t* source, int16_t count);

    // Sends the square of the given pen width centred on (x, y).
    static void ExportSquare(UPointExport* out, int16_t x, int16_t y, int16_t width);

    int16_t m_nSegNum = 0;
    int16_t* m_pLengthArray = nullptr;
    int16_t* m_pWidthArray = nullptr;

private:
    void SwitchSegment();
    void SwitchCircular();
    void CopyFrom(const UPointFilter& other);

    int16_t m_nCurSeg = 0;
    int16_t m_nSegCount = 1;
    int32_t m_nTotalCount = 1;
    float m_fPeriod = 0;
    float m_fThreshold = 0;
};
