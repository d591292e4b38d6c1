/*
 * Collects a limited number of points and converts them to a fold line for snapshots and storage.
 * The limited count fixes the segments of each new fold line and the most points Load accepts.
 */
#include "UFoldLineDrawer.h"

#include "FoldLineDrawerShapeInfo.h"
#include "UFoldLine.h"

#include <algorithm>

// Base and member limit the count alike: 9 becomes 6 points, and so 5 segments.
UFoldLineDrawer::UFoldLineDrawer(IOutlinerEventHandler* p_handler, int n_points, bool b_type125)
    : UOutliner(p_handler, std::clamp(n_points, s_nMinPoints, s_nMaxPoints)),
      m_nPoints(std::clamp(n_points, s_nMinPoints, s_nMaxPoints)), m_bType125(b_type125)
{
}

DrawerShapeInfo* UFoldLineDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new FoldLineDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    p_info->m_pFoldLine = new UFoldLine(static_cast<int16_t>(m_nPoints - 1));
    p_info->m_pFoldLine->SetPoints(GetPoints());
    return p_info;
}

bool UFoldLineDrawer::Save(UShapePersistObject*& p_shape) const
{
    if (p_shape == nullptr)
        p_shape = new UFoldLine(static_cast<int16_t>(m_nPoints - 1));
    const std::vector<UPoint>& points = GetPoints();
    // A fold-line record takes the points through its own SetPoints; a record of another type
    // supplied by the caller gets them as plain stored points.
    if (auto* p_fold = dynamic_cast<UFoldLine*>(p_shape); p_fold != nullptr)
        p_fold->SetPoints(points);
    else
        StorePoints(*p_shape);
    return true;
}

bool UFoldLineDrawer::Load(const UShapePersistObject* p_shape)
{
    return RestoreStoredPoints(p_shape, m_nPoints);
}
