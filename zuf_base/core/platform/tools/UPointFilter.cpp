#include "UPointFilter.h"

#include "UException.h"
#include "UPointExport.h"

#include <algorithm>

int16_t* UPointFilter::CopyArray(const int16_t* source, int16_t count)
{
    if (!source || count <= 0)
        return nullptr;
    int16_t* copy = new int16_t[count];
    std::copy(source, source + count, copy);
    return copy;
}

UPointFilter::UPointFilter(int16_t segmentCount, const int16_t* lengths, const int16_t* widths, float scale)
{
    const int16_t seg_num = segmentCount;
    const int16_t* length_array = lengths;
    const int16_t* width_array = widths;
    ZUF_ASSERT(seg_num > 0);
    ZUF_ASSERT(length_array);
    ZUF_ASSERT(width_array);
    m_nSegNum = seg_num > 0 && length_array && width_array ? seg_num : 0;
    int sum = 0;
    for (int i = 0; i < m_nSegNum; ++i)
    {
        ZUF_ASSERT(length_array[i] > 0 && width_array[i] >= 0);
        sum += length_array[i];
    }
    m_pLengthArray = CopyArray(length_array, m_nSegNum);
    m_pWidthArray = CopyArray(width_array, m_nSegNum);
    if (m_nSegNum > 0)
    {
        ZUF_ASSERT(m_pLengthArray);
        ZUF_ASSERT(m_pWidthArray);
    }
    m_fPeriod = scale * static_cast<float>(sum);
    m_fThreshold = m_fPeriod;
}

UPointFilter::UPointFilter(const UPointFilter& other)
{
    CopyFrom(other);
}

UPointFilter& UPointFilter::operator=(const UPointFilter& other)
{
    if (this != &other)
    {
        delete[] m_pLengthArray;
        delete[] m_pWidthArray;
        CopyFrom(other);
    }
    return *this;
}

void UPointFilter::CopyFrom(const UPointFilter& other)
{
    m_nSegNum = other.m_nSegNum;
    m_pLengthArray = CopyArray(other.m_pLengthArray, other.m_nSegNum);
    m_pWidthArray = CopyArray(other.m_pWidthArray, other.m_nSegNum);
    m_nCurSeg = other.m_nCurSeg;
    m_nSegCount = other.m_nSegCount;
    m_nTotalCount = other.m_nTotalCount;
    m_fPeriod = other.m_fPeriod;
    m_fThreshold = other.m_fThreshold;
}

UPointFilter::~UPointFilter()
{
    delete[] m_pLengthArray;
    delete[] m_pWidthArray;
}

void UPointFilter::ExportSquare(UPointExport* out, int16_t x, int16_t y, int16_t width)
{
    if (!out || width <= 0)
        return;
    if (width == 1)
    {
        out->Accept(x, y, true);
        return;
    }
    const int from = -(width / 2);
    const int to = width / 2 + width % 2;
    for (int j = from; j < to; ++j)
        for (int i = from; i < to; ++i)
            out->Accept(int16_t(x + i), int16_t(y + j), true);
}

void UPointFilter::FilterPoint(UPointExport* out, int16_t x, int16_t y, int16_t)
{
    // A filter built from bad arrays has no segments and draws nothing.
    if (m_nSegNum <= 0 || m_nCurSeg >= m_nSegNum)
        return;
    ++m_nSegCount;
    ++m_nTotalCount;
    ExportSquare(out, x, y, m_pWidthArray[m_nCurSeg]);

    // The period is a length, not a point count: restarting on the total
    // keeps slanted lines in step with the pattern.
    if (m_nCurSeg == m_nSegNum - 1 && m_fThreshold <= static_cast<float>(m_nTotalCount))
    {
        m_nCurSeg = 0;
        m_nSegCount = 1;
        m_fThreshold += m_fPeriod;
        return;
    }
    if (m_pLengthArray[m_nCurSeg] < m_nSegCount)
        SwitchSegment();
    if (m_nCurSeg == m_nSegNum)
        SwitchCircular();
}

namespace
{
constexpr int kRunPoints = 256;

// Hands the gathered pixels from run up to end on to out.
void FlushRun(UPointExport* out, const int16_t* run, const int16_t* end)
{
    if (end != run && out != nullptr)
        out->AcceptPoints(run, int(end - run) / 2, true);
}
} // namespace

void UPointFilter::FilterPoints(UPointExport* out, const int16_t* xy, int count)
{
    // A filter built from bad arrays has no segments and draws nothing. The
    // walks below keep the segment inside the arrays, so it is asked once.
    if (m_nSegNum <= 0 || m_nCurSeg >= m_nSegNum)
        return;
    // FilterPoint's rules, point for point, with the state kept in locals
    // and the drawn pixels gathered into runs for the receiver.
    const int16_t* const lengths = m_pLengthArray;
    const int16_t* const widths = m_pWidthArray;
    const int16_t segNum = m_nSegNum;
    const int16_t lastSeg = int16_t(segNum - 1);
    const float period = m_fPeriod;
    int16_t seg = m_nCurSeg;
    int16_t segCount = m_nSegCount;
    int32_t total = m_nTotalCount;
    float threshold = m_fThreshold;
    int16_t run[2 * kRunPoints];
    int16_t* put = run;
    int16_t* const runEnd = run + 2 * kRunPoints;
    const bool thin = std::all_of(widths, widths + segNum, [](int16_t w) { return w <= 1; });
    if (thin)
    {
        // Dashes one pixel wide (the common case), in a walk of their own:
        // a point is drawn or left out. The last segment ends on the period
        // or on its length alike (both start the pattern again), so the two
        // tests share one branch.
        for (int k = 0; k < count; ++k)
        {
            ++segCount;
            ++total;
            if (widths[seg] == 1)
            {
                if (put == runEnd)
                {
                    FlushRun(out, run, put);
                    put = run;
                }
                put[0] = xy[2 * k];
                put[1] = xy[2 * k + 1];
                put += 2;
            }
            if (seg == lastSeg)
            {
                if (threshold <= static_cast<float>(total) || lengths[seg] < segCount)
                {
                    seg = 0;
                    segCount = 1;
                    threshold += period;
                }
            }
            else if (lengths[seg] < segCount)
            {
                ++seg;
                segCount = 1;
            }
        }
    }
    else
    {
        for (int k = 0; k < count; ++k)
        {
            ++segCount;
            ++total;
            const int16_t x = xy[2 * k];
            const int16_t y = xy[2 * k + 1];
            const int16_t width = widths[seg];
            if (width == 1)
            {
                if (put == runEnd)
                {
                    FlushRun(out, run, put);
                    put = run;
                }
                put[0] = x;
                put[1] = y;
                put += 2;
            }
            else if (width > 1)
            {
                const int from = -(width / 2);
                const int to = width / 2 + width % 2;
                for (int j = from; j < to; ++j)
                    for (int i = from; i < to; ++i)
                    {
                        if (put == runEnd)
                        {
                            FlushRun(out, run, put);
                            put = run;
                        }
                        put[0] = int16_t(x + i);
                        put[1] = int16_t(y + j);
                        put += 2;
                    }
            }
            if (seg == lastSeg && threshold <= static_cast<float>(total))
            {
                seg = 0;
                segCount = 1;
                threshold += period;
                continue;
            }
            if (lengths[seg] < segCount)
            {
                ++seg;
                segCount = 1;
            }
            if (seg == segNum)
            {
                seg = 0;
                threshold += period;
            }
        }
    }
    m_nCurSeg = seg;
    m_nSegCount = segCount;
    m_nTotalCount = total;
    m_fThreshold = threshold;
    FlushRun(out, run, put);
}

void UPointFilter::InquireFilterData(int16_t& segmentCount, const int16_t*& lengths, const int16_t*& widths) const
{
    segmentCount = m_nSegNum;
    lengths = m_pLengthArray;
    widths = m_pWidthArray;
}

void UPointFilter::SwitchSegment()
{
    ++m_nCurSeg;
    m_nSegCount = 1;
}

void UPointFilter::SwitchCircular()
{
    m_nCurSeg = 0;
    m_fThreshold += m_fPeriod;
}
