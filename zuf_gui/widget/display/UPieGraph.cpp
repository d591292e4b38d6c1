#include "UPieGraph.h"

#include "UException.h"
#include "UPainter.h"
#include "UZavazevPainter.h"

#include <algorithm>

namespace
{
constexpr double kPi = 3.1415926;
// The pie keeps one pixel free around it.
constexpr int kBorder = 1;
}

UPieGraph::UPieGraph(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height),
      m_nRadius(std::min<int>(width, height) / 2 - kBorder),
      m_nCenterX(width / 2),
      m_nCenterY(height / 2)
{
    if (m_nRadius <= 0)
        UException::Assert("mRadius>0", "", __FILE__, __LINE__);
}

UPieGraph::~UPieGraph() = default;

void UPieGraph::AddSector(int id, float value, unsigned colour)
{
    m_Sectors.emplace(id, Sector{id, colour, value});
    InvalidateRegion(nullptr);
}

void UPieGraph::SetSectorValue(int id, float value)
{
    auto it = m_Sectors.find(id);
    if (it == m_Sectors.end())
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        return;
    }
    it->second.value = value;
    InvalidateRegion(nullptr);
}

bool UPieGraph::SectorAngles(int id, double& start, double& end) const
{
    double sum = 0;
    for (const auto& entry : m_Sectors)
        sum += entry.second.value;
    // No share of nothing: an empty or zero pie has no angles to draw.
    if (!(sum > 0))
        return false;
    double angle = 0;
    for (const auto& entry : m_Sectors)
    {
        const double next = entry.second.value * 2 * kPi / sum + angle;
        if (entry.first == id)
        {
            start = angle;
            end = next;
            return true;
        }
        angle = next;
    }
    return false;
}

void UPieGraph::Paint(UPainter* painter)
{
    UZavazevPainter* vector = painter != nullptr ? painter->GetZavazevPainter() : nullptr;
    if (vector == nullptr || m_nRadius <= 0)
        return;
    const double cx = m_nCenterX + painter->GetStartX();
    const double cy = m_nCenterY + painter->GetStartY();
    for (const auto& entry : m_Sectors)
    {
        double start = 0;
        double end = 0;
        if (!SectorAngles(entry.first, start, end))
            return;
        // A wedge: from the centre along the arc and back. An arc added to a
        // stored path would start a figure of its own and fill only the
        // segment between the arc and its chord.
        vector->MoveTo(cx, cy);
        vector->ArcTo(cx, cy, m_nRadius, start, end, true);
        vector->SetSourceColor(entry.second.colour);
        vector->Fill();
    }
}
