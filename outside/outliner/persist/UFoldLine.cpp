/*
 * Derives the segments from the stored screen points and rebuilds them after each Load and
 * SetPoints, so that the two stay in step.
 */
#include "UFoldLine.h"

#include "UPoint.h"

UFoldLine::UFoldLine(int16_t n_line_count) : UPersistShape("UFoldLine", {{"line_count", Param::Short, n_line_count}}) {}

bool UFoldLine::Load(UGroupParaNode* group, int slot)
{
    const bool b_loaded = UPersistShape::Load(group, slot);
    // Runs after a failed load too, because the segments must match whatever points the base class
    // then holds.
    RebuildLines();
    return b_loaded;
}

void UFoldLine::SetPoints(const std::vector<UPoint>& corners)
{
    AllocPoints(static_cast<int>(corners.size()));
    for (int i = 0; i < m_nPointNum; ++i)
    {
        m_pScreenPoints[i].x = corners[static_cast<size_t>(i)].GetX();
        m_pScreenPoints[i].y = corners[static_cast<size_t>(i)].GetY();
    }
    RebuildLines();
}

ULine* UFoldLine::GetLine(int index)
{
    if (index < 0 || index >= static_cast<int>(m_vecLines.size()))
        return nullptr;
    return &m_vecLines[static_cast<size_t>(index)];
}

void UFoldLine::RebuildLines()
{
    m_vecLines.clear();
    if (m_pScreenPoints == nullptr)
        return;
    // Each segment needs the corner before it, so three corners give two segments and one corner
    // gives none.
    for (int i = 1; i < m_nPointNum; ++i)
        m_vecLines.emplace_back(m_pScreenPoints[i - 1].x, m_pScreenPoints[i - 1].y, m_pScreenPoints[i].x,
                                m_pScreenPoints[i].y);
}
