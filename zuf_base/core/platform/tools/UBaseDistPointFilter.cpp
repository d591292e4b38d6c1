#include "UBaseDistPointFilter.h"

#include "UException.h"
#include "UPointExport.h"

#include <algorithm>

UBaseDistPointFilter::UBaseDistPointFilter(int16_t segmentCount, const int16_t* lengths, const int16_t* widths,
                                           float scale)
    : UPointFilter(segmentCount, lengths, widths, scale)
{
    // The base refused bad arrays by keeping no segments; so does this.
    m_pDistLengthArray = CopyArray(m_pLengthArray, m_nSegNum);
    m_pDistWidthArray = CopyArray(m_pWidthArray, m_nSegNum);
    if (m_nSegNum > 0)
    {
        m_pLengthSquareArray = new int16_t[m_nSegNum];
        for (int i = 0; i < m_nSegNum; ++i)
            m_pLengthSquareArray[i] = static_cast<int16_t>(m_pDistLengthArray[i] * m_pDistLengthArray[i]);
        ZUF_ASSERT(m_pLengthSquareArray);
    }
}

UBaseDistPointFilter::UBaseDistPointFilter(const UBaseDistPointFilter& other) : UPointFilter(other)
{
    CopyFrom(other);
}

UBaseDistPointFilter& UBaseDistPointFilter::operator=(const UBaseDistPointFilter& other)
{
    if (this != &other)
    {
        UPointFilter::operator=(other);
        FreeArrays();
        CopyFrom(other);
    }
    return *this;
}

UBaseDistPointFilter::~UBaseDistPointFilter()
{
    FreeArrays();
}

void UBaseDistPointFilter::FreeArrays()
{
    delete[] m_pDistLengthArray;
    delete[] m_pLengthSquareArray;
    delete[] m_pDistWidthArray;
    m_pDistLengthArray = m_pLengthSquareArray = m_pDistWidthArray = nullptr;
}

void UBaseDistPointFilter::CopyFrom(const UBaseDistPointFilter& other)
{
    m_pDistLengthArray = CopyArray(other.m_pDistLengthArray, other.m_nSegNum);
    m_pLengthSquareArray = CopyArray(other.m_pLengthSquareArray, other.m_nSegNum);
    m_pDistWidthArray = CopyArray(other.m_pDistWidthArray, other.m_nSegNum);
    m_nDistSeg = other.m_nDistSeg;
    m_nDistCount = other.m_nDistCount;
    m_nLastX = other.m_nLastX;
    m_nLastY = other.m_nLastY;
    m_bFirstPoint = other.m_bFirstPoint;
    m_bSegmentStart = other.m_bSegmentStart;
}

void UBaseDistPointFilter::FilterPoint(UPointExport* out, int16_t x, int16_t y, int16_t)
{
    if (m_nSegNum <= 0 || !m_pDistLengthArray)
        return;
    if (m_bFirstPoint)
    {
        m_bFirstPoint = false;
        m_nLastX = x;
        m_nLastY = y;
    }
    else if (x == m_nLastX && y == m_nLastY)
    {
        return;
    }

    if (m_pDistWidthArray[m_nDistSeg] == 0)
    {
        SwitchSegment();
        return;
    }

    const int16_t previous = static_cast<int16_t>((m_nDistSeg + m_nSegNum - 1) % m_nSegNum);
    if (m_bSegmentStart && m_pDistWidthArray[previous] == 0)
    {
        // The distance is kept in 16 bits like the squared gap lengths.
        const int16_t dx = static_cast<int16_t>(x - m_nLastX);
        const int16_t dy = static_cast<int16_t>(y - m_nLastY);
        const int16_t distance = static_cast<int16_t>(dx * dx + dy * dy);
        if (m_pLengthSquareArray[previous] >= distance)
            return;
    }
    m_bSegmentStart = false;
    m_nLastX = x;
    m_nLastY = y;
    ExportSquare(out, x, y, m_pDistWidthArray[m_nDistSeg]);

    ++m_nDistCount;
    if (m_nDistCount >= m_pDistLengthArray[m_nDistSeg])
        SwitchSegment();
}

void UBaseDistPointFilter::FilterPoints(UPointExport* out, const int16_t* xy, int count)
{
    for (int i = 0; i < count; ++i)
        FilterPoint(out, xy[2 * i], xy[2 * i + 1], 0);
}

void UBaseDistPointFilter::SwitchSegment()
{
    m_nDistCount = 0;
    m_bSegmentStart = true;
    m_nDistSeg = static_cast<int16_t>((m_nDistSeg + 1) % m_nSegNum);
}
