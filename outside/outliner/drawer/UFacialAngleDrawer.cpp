/*
 * Collects a fixed number of points and hands them out as a fold line with one segment fewer. The
 * snapshot gets a fold line of its own, while GetFoldLine refills and returns the member.
 */
#include "UFacialAngleDrawer.h"

#include "FoldLineDrawerShapeInfo.h"

#include <algorithm>

// The count is raised to at least 2, so 0 gives two points and one segment. Base, count and fold
// line each repeat the limit to agree.
UFacialAngleDrawer::UFacialAngleDrawer(IOutlinerEventHandler* p_handler, int n_points)
    : UOutliner(p_handler, std::max(n_points, 2)), m_nPoints(std::max(n_points, 2)),
      m_fold(static_cast<int16_t>(std::max(n_points, 2) - 1))
{
}

UFoldLine* UFacialAngleDrawer::GetFoldLine()
{
    m_fold.SetPoints(GetPoints());
    return &m_fold;
}

DrawerShapeInfo* UFacialAngleDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new FoldLineDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    p_info->m_pFoldLine = new UFoldLine(static_cast<int16_t>(m_nPoints - 1));
    p_info->m_pFoldLine->SetPoints(GetPoints());
    return p_info;
}

bool UFacialAngleDrawer::Save(UShapePersistObject*& p_shape) const
{
    if (p_shape == nullptr)
        p_shape = new UFoldLine(static_cast<int16_t>(m_nPoints - 1));
    StorePoints(*p_shape);
    return true;
}

bool UFacialAngleDrawer::Load(const UShapePersistObject* p_shape)
{
    return RestoreStoredPoints(p_shape, m_nPoints);
}
