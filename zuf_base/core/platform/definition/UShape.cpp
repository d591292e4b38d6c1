/*
 * Draws a shape into a receiver with a dash pattern: the filter is put in place for one
 * ScanConvert, between the receiver's Start and Finish, and the former one is then restored. The
 * receiver, unlike the filter, stays stored.
 */
#include "UShape.h"

#include "UException.h"
#include "UPointExport.h"
#include "UPointFilter.h"

UShape::~UShape() = default;

void UShape::GetFillLine(int16_t*& lines, int& count)
{
    // Only closed shapes have an interior.
    lines = nullptr;
    count = 0;
}

bool UShape::HasExport() const
{
    ZUF_ASSERT(m_pExport);
    return m_pExport != nullptr;
}

UPointFilter* UShape::CreateFilter(LINE_TYPE type, bool& kept)
{
    struct Pattern
    {
        int16_t count;
        int16_t lengths[4];
        int16_t widths[4];
    };
    static const Pattern kPatterns[] = {
        {2, {8, 7}, {1, 0}},
        {2, {2, 8}, {1, 0}},
        {2, {1, 7}, {1, 0}},
        {4, {8, 3, 2, 3}, {1, 0, 1, 0}},
    };
    kept = false;
    switch (type)
    {
    case LINE_SOLID:
        return nullptr;
    case LINE_DASH:
    case LINE_DOT:
    case LINE_SPARSE_DOT:
    case LINE_DASH_DOT: {
        // The table is indexed by type, so its rows must follow the enum from LINE_DASH on:
        // LINE_DASH_DOT is 4 - 1 = 3, the last row.
        const Pattern& p = kPatterns[type - LINE_DASH];
        return new UPointFilter(p.count, p.lengths, p.widths, ScanRatio());
    }
    case LINE_CUSTOM:
        break;
    default:
        ZUF_ASSERT(false);
        break;
    }
    kept = true;
    return m_pFilter;
}

void UShape::ConvertWithFilter(UPointExport* receiver, UPointFilter* filter)
{
    UPointFilter* previous = m_pFilter;
    m_pFilter = filter;
    receiver->Start();
    ScanConvert();
    receiver->Finish();
    m_pFilter = previous;
}

void UShape::SetCoordinate(UPointExport* receiver, LINE_TYPE type)
{
    m_pExport = receiver;
    if (!HasExport())
        return;
    bool kept = false;
    UPointFilter* filter = CreateFilter(type, kept);
    ConvertWithFilter(receiver, filter);
    // Only a filter made for this call is deleted; a kept one belongs to whoever set it.
    if (!kept)
        delete filter;
}

void UShape::SetCoordinate(UPointExport* receiver, int16_t onLength, int16_t offLength, int16_t width)
{
    m_pExport = receiver;
    if (!HasExport())
        return;
    const int16_t lengths[2] = {onLength, offLength};
    const int16_t widths[2] = {width, 0};
    // A local filter is enough, because ConvertWithFilter takes it out of the shape before
    // returning.
    UPointFilter filter(2, lengths, widths, ScanRatio());
    ConvertWithFilter(receiver, &filter);
}
