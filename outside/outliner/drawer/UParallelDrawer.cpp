/*
 * Collects one point for each line and keeps a single angle for all drawers of this type. Rotation
 * changes that static angle, Save writes it beside the points, and GetDrawerShapeInfo hands out
 * the points placed so far.
 */
#include "UParallelDrawer.h"

#include "ParallelDrawerShapeInfo.h"
#include "UPersistParallel.h"

#include <algorithm>

int16_t UParallelDrawer::m_ncurAngle = 0;

// The count is clamped twice because the base class is built before m_nLines exists; both must
// agree.
UParallelDrawer::UParallelDrawer(IOutlinerEventHandler* p_handler, int n_lines, bool b_type126, bool b_rotatable,
                                 bool b_bsd)
    : UOutliner(p_handler, std::clamp(n_lines, s_nMinLines, s_nMaxLines)),
      m_nLines(std::clamp(n_lines, s_nMinLines, s_nMaxLines)), m_bType126(b_type126), m_bRotatable(b_rotatable),
      m_bBSD(b_bsd)
{
}

bool UParallelDrawer::OnRotate(int n_amount)
{
    if (!m_bRotatable)
        return false;
    // The result is kept in 0 to 179, since a line turned by 180 degrees is itself: 170 + 20 gives
    // 10, and 10 - 20 gives -10, then 170.
    int angle = (m_ncurAngle + n_amount) % 180;
    if (angle < 0)
        angle += 180;
    m_ncurAngle = static_cast<int16_t>(angle);
    NotifyObservers();
    return true;
}

DrawerShapeInfo* UParallelDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new ParallelDrawerShapeInfo();
    const std::vector<UPoint>& points = GetPoints();
    p_info->m_vecPoints = points;
    // The fixed array takes no more than its size; m_vecPoints holds all points.
    const size_t n = std::min(points.size(), size_t(ParallelDrawerShapeInfo::s_nMaxLines));
    p_info->m_nPointNum = static_cast<int32_t>(n);
    std::copy(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n), p_info->m_aPoints);
    p_info->m_bBSD = m_bBSD;
    if (!points.empty())
        p_info->m_ptReference = points.front();
    return p_info;
}

bool UParallelDrawer::Save(UShapePersistObject*& p_shape) const
{
    if (p_shape == nullptr)
        p_shape = new UPersistParallel();
    StorePoints(*p_shape);
    p_shape->ResetAngle(int(m_ncurAngle));
    return true;
}

bool UParallelDrawer::Load(const UShapePersistObject* p_shape)
{
    return RestoreStoredPoints(p_shape, m_nLines);
}
