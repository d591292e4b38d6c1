#include "UCrossDrawer.h"

#include "UPersistDistCross.h"

UCrossDrawer::UCrossDrawer(IOutlinerEventHandler* p_handler) : UOutliner(p_handler, 4) {}

bool UCrossDrawer::GetAxis(int n_axis, ULine& axis) const
{
    const std::vector<UPoint>& points = GetPoints();
    const size_t n_start = size_t(n_axis) * 2;
    if (n_axis < 0 || n_axis > 1 || points.size() <= n_start)
        return false;
    axis = ULine(points[n_start], points.size() > n_start + 1 ? points[n_start + 1] : points[n_start]);
    return true;
}

bool UCrossDrawer::IsValidState() const
{
    ULine first;
    return !IsFinished() && GetCurState() >= 2 && GetAxis(0, first) && !first.IsEmpty();
}

bool UCrossDrawer::Save(UShapePersistObject*& p_shape) const
{
    if (p_shape == nullptr)
        p_shape = new UPersistDistCross();
    StorePoints(*p_shape);
    return true;
}

bool UCrossDrawer::Load(const UShapePersistObject* p_shape)
{
    return RestoreStoredPoints(p_shape, 4);
}
