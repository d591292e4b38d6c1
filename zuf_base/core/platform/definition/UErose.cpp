#include "UErose.h"

#include "UException.h"
#include "ULine.h"
#include "UPointExport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

UErose::UErose() : UErose(10000, 500)
{
}

UErose::UErose(int16_t capacity, int16_t growStep) : m_nCapacity(std::max<int32_t>(capacity, 0)), m_nGrowStep(growStep)
{
    m_pPoints = new UPoint[m_nCapacity]();
    SyncHeader();
}

UErose::UErose(const UErose& other)
    : UShape(other), m_nArea(other.m_nArea), m_nHorzLength(other.m_nHorzLength), m_nPointNum(other.m_nPointNum),
      m_nCapacity(other.m_nCapacity), m_nGrowStep(other.m_nGrowStep)
{
    m_pPoints = new UPoint[m_nCapacity]();
    std::copy(other.m_pPoints, other.m_pPoints + m_nPointNum, m_pPoints);
    SyncHeader();
}

UErose& UErose::operator=(const UErose& other)
{
    if (this != &other)
    {
        UPoint* points = new UPoint[other.m_nCapacity]();
        std::copy(other.m_pPoints, other.m_pPoints + other.m_nPointNum, points);
        delete[] m_pPoints;
        m_pPoints = points;
        m_nHorzLength = other.m_nHorzLength;
        m_nPointNum = other.m_nPointNum;
        m_nCapacity = other.m_nCapacity;
        m_nGrowStep = other.m_nGrowStep;
        m_nArea = other.m_nArea;
        SyncHeader();
    }
    return *this;
}

UErose::~UErose()
{
    delete[] m_pPoints;
}

void UErose::SyncHeader()
{
    m_header.m_nLength = static_cast<int16_t>(m_nPointNum);
    m_header.m_pVertices = m_pPoints;
}

bool UErose::Append(int16_t x, int16_t y)
{
    if (m_nPointNum >= kMaxPoints)
        return false;
    if (m_nPointNum >= m_nCapacity - 1)
    {
        // A grow step of 0 (or less) would never make room.
        const int32_t step = m_nGrowStep > 0 ? m_nGrowStep : 1;
        const int32_t capacity = m_nCapacity + std::max<int32_t>(step, m_nPointNum + 2 - m_nCapacity);
        UPoint* points = new UPoint[capacity]();
        std::copy(m_pPoints, m_pPoints + m_nPointNum, points);
        delete[] m_pPoints;
        m_pPoints = points;
        m_nCapacity = capacity;
    }
    m_pPoints[m_nPointNum++] = UPoint(x, y);
    SyncHeader();
    return true;
}

int UErose::StorePoint(int16_t x, int16_t y)
{
    if (m_nPointNum == 0)
        return Append(x, y) ? 0 : -1;
    const UPoint last = m_pPoints[m_nPointNum - 1];
    if (last.EqualTo(x, y) || m_nPointNum >= kMaxPoints)
        return -1;
    if (!Append(x, y))
        return -1;
    if (last.GetY() == y)
        m_nHorzLength += std::abs(x - last.GetX());
    return 1;
}

bool UErose::AddPoint(UPointExport*, int16_t x, int16_t y)
{
    return StorePoint(x, y) == 1;
}

int16_t UErose::PutPoint(UPointExport* receiver, int16_t x, int16_t y, bool skipNear)
{
    if (skipNear && m_nPointNum > 0 && m_nPointNum < kMaxPoints)
    {
        const UPoint last = m_pPoints[m_nPointNum - 1];
        if (std::abs(x - last.GetX()) < 2 && std::abs(y - last.GetY()) < 2)
            return 1;
    }
    if (StorePoint(x, y) != 1)
        return 0;
    if (receiver)
    {
        const UPoint from = m_pPoints[m_nPointNum - 2];
        receiver->Start();
        Line(receiver, from.GetX(), from.GetY(), x, y);
        receiver->Finish();
    }
    return 1;
}

int16_t UErose::PutPointWithoutFinishExport(UPointExport* receiver, int16_t x, int16_t y, bool raw)
{
    if (raw || m_nPointNum == 0)
    {
        Append(x, y);
        return 0;
    }
    if (StorePoint(x, y) != 1)
        return 0;
    if (receiver)
    {
        const UPoint from = m_pPoints[m_nPointNum - 2];
        Line(receiver, from.GetX(), from.GetY(), x, y);
    }
    return 1;
}

int16_t UErose::RemoveLine(int16_t n)
{
    if (n < 1)
        return 0;
    int removed = 0;
    int sum = 0;
    while (removed < n && m_nPointNum > 1)
    {
        const UPoint last = m_pPoints[m_nPointNum - 1];
        const UPoint before = m_pPoints[m_nPointNum - 2];
        const int dx = std::abs(last.GetX() - before.GetX());
        const int dy = std::abs(last.GetY() - before.GetY());
        if (last.GetY() == before.GetY())
            m_nHorzLength -= dx;
        sum += std::max(dx, dy);
        --m_nPointNum;
        ++removed;
    }
    SyncHeader();
    return static_cast<int16_t>(sum);
}

void UErose::Remove()
{
    m_nPointNum = 0;
    m_nArea = 0;
    m_nHorzLength = 0;
    SyncHeader();
}

void UErose::Reset(UPointExport* receiver)
{
    m_pExport = receiver;
    if (receiver)
        receiver->Clear();
    Remove();
}

UPoint UErose::LastPoint()
{
    if (m_nPointNum < 1)
    {
        ZUF_ASSERT(false);
        return UPoint();
    }
    return m_pPoints[m_nPointNum - 1];
}

UPoint UErose::Last2ndPoint()
{
    if (m_nPointNum < 1)
    {
        ZUF_ASSERT(false);
        return UPoint();
    }
    return m_pPoints[m_nPointNum == 1 ? 0 : m_nPointNum - 2];
}

UErose& UErose::operator+=(const UPoint& offset)
{
    for (int32_t i = 0; i < m_nPointNum; ++i)
        m_pPoints[i] += offset;
    return *this;
}

uint16_t UErose::Perimeter() const
{
    if (m_nPointNum < 2)
        return 0;
    float sum = 0;
    UPoint reference = m_pPoints[0];
    for (int32_t i = 1; i < m_nPointNum; ++i)
    {
        const UPoint& p = m_pPoints[i];
        // Jitter of a single pixel is not part of the outline's length.
        if (std::abs(p.GetX() - reference.GetX()) >= 2 || std::abs(p.GetY() - reference.GetY()) >= 2)
        {
            sum += p.DistanceTo(reference);
            reference = p;
        }
    }
    return static_cast<uint16_t>(static_cast<uint32_t>(sum));
}

void UErose::Line(UPointExport* receiver, int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    receiver->Accept(x1, y1, true);
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    if (dx == 0 || dy == 0)
    {
        const int sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
        const int sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
        for (int x = x1 + sx, y = y1 + sy; x != x2 || y != y2; x += sx, y += sy)
            receiver->Accept(int16_t(x), int16_t(y), true);
        return;
    }
    const double u = double(dy) / double(dx);
    const double v = y1 - x1 * u;
    if (std::abs(dx) < std::abs(dy))
    {
        const int sy = dy > 0 ? 1 : -1;
        for (int y = y1 + sy; y != y2; y += sy)
            receiver->Accept(int16_t(int((y - v) / u)), int16_t(y), true);
    }
    else
    {
        const int sx = dx > 0 ? 1 : -1;
        for (int x = x1 + sx; x != x2; x += sx)
            receiver->Accept(int16_t(x), int16_t(int(x * u + v)), true);
    }
}

void UErose::ScanConvert()
{
    if (m_nPointNum < 2)
        return;
    if (!HasExport())
        return;
    // A trace is always drawn whole and plain, whatever filter it carries.
    for (int32_t i = 1; i < m_nPointNum; ++i)
    {
        // A solid line has no filter; SetCoordinate calls Start and Finish.
        ULine step(m_pPoints[i - 1], m_pPoints[i]);
        step.SetCoordinate(m_pExport, LINE_SOLID);
    }
}
