#pragma once

#include "UPointFilter.h"
#include "ZufBaseExport.h"

// A pattern whose gaps (segments of width 0) are measured by distance
// rather than by points: after a gap, points are skipped until one lies
// farther than the gap's length from the last drawn point. Drawn segments
// count distinct points. A pattern whose last segment is a gap also starts
// with that gap.
class ZUF_BASE_EXPORT UBaseDistPointFilter : public UPointFilter
{
public:
    UBaseDistPointFilter(int16_t segmentCount, const int16_t* lengths, const int16_t* widths, float scale);
    UBaseDistPointFilter(const UBaseDistPointFilter& other);
    UBaseDistPointFilter& operator=(const UBaseDistPointFilter& other);
    ~UBaseDistPointFilter() override;

    void FilterPoint(UPointExport* out, int16_t x, int16_t y, int16_t unused) override;
    void FilterPoints(UPointExport* out, const int16_t* xy, int count) override;

private:
    void SwitchSegment();
    void CopyFrom(const UBaseDistPointFilter& other);
    void FreeArrays();

    int16_t* m_pDistLengthArray = nullptr;
    int16_t* m_pLengthSquareArray = nullptr;
    int16_t* m_pDistWidthArray = nullptr;
    int16_t m_nDistSeg = 0;
    int16_t m_nDistCount = 0;
    int16_t m_nLastX = -1;
    int16_t m_nLastY = -1;
    bool m_bFirstPoint = true;
    bool m_bSegmentStart = true;
};
