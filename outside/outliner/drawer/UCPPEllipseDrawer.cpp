#include "UCPPEllipseDrawer.h"

#include "EllipseDrawerShapeInfo.h"
#include "IOutlinerEventHandler.h"
#include "UPersistEllipse.h"

#include <cmath>

UCPPEllipseDrawer::UCPPEllipseDrawer(IOutlinerEventHandler* p_handler, bool b_save_line)
    : UOutliner(p_handler, 1), m_bSaveLine(b_save_line)
{
}

void UCPPEllipseDrawer::SetShapeSize(int n_width, int n_height)
{
    m_nAxisDx = n_width;
    m_nAxisDy = 0;
    m_fSecondLength = float(n_height);
    NotifyObservers();
}

void UCPPEllipseDrawer::InitShapeSize(const ULine& first, const ULine& second)
{
    m_nAxisDx = first.GetEnd().GetX() - first.GetStart().GetX();
    m_nAxisDy = first.GetEnd().GetY() - first.GetStart().GetY();
    m_fSecondLength = second.Length();
    NotifyObservers();
}

bool UCPPEllipseDrawer::GetEllipse(UEllipse& ellipse) const
{
    if ((m_nAxisDx == 0 && m_nAxisDy == 0) || m_fSecondLength < 1.0F)
        return false;
    const UPoint centre = GetPoints()[size_t(GetCurState())];
    const UPoint start(int16_t(centre.GetX() - m_nAxisDx / 2), int16_t(centre.GetY() - m_nAxisDy / 2));
    const UPoint end(int16_t(start.GetX() + m_nAxisDx), int16_t(start.GetY() + m_nAxisDy));
    ellipse.CreateEllipse(ULine(start, end), m_fSecondLength / 2.0F);
    return !ellipse.IsEmpty();
}

bool UCPPEllipseDrawer::OnMouseLBDown(int x, int y)
{
    // An ellipse without a size is nothing to place.
    UEllipse ellipse;
    if (!GetEllipse(ellipse))
        return false;
    if (!IsFinished() && !IsSuspended())
        OnMouseMove(x, y);
    return UOutliner::OnMouseLBDown(x, y);
}

DrawerShapeInfo* UCPPEllipseDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new EllipseDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    UEllipse ellipse;
    if (GetEllipse(ellipse))
        p_info->m_pEllipse = new UEllipse(ellipse);
    return p_info;
}

bool UCPPEllipseDrawer::OnMouseMove(int x, int y)
{
    if (IsFinished() || IsSuspended())
        return false;
    Set(x, y);
    NotifyObservers();
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    return true;
}

bool UCPPEllipseDrawer::Save(UShapePersistObject*& p_shape) const
{
    UEllipse ellipse;
    if (!GetEllipse(ellipse))
        return false;
    const ULine a = ellipse.GetA();
    return StoreShape(p_shape, [] { return new UPersistEllipse(); }, {{a.GetStart(), a.GetEnd()}},
                      {double(m_fSecondLength)});
}

bool UCPPEllipseDrawer::Load(const UShapePersistObject* p_shape)
{
    StoredShape stored;
    if (!ReadStoredShape(p_shape, 1, stored) || stored.runs[0].size() != 2 || stored.values.size() != 1 ||
        !(stored.values[0] >= 1.0 && stored.values[0] <= 65535.0))
        return false;
    const UPoint start = stored.runs[0][0];
    const UPoint end = stored.runs[0][1];
    if (start == end)
        return false;
    m_nAxisDx = end.GetX() - start.GetX();
    m_nAxisDy = end.GetY() - start.GetY();
    m_fSecondLength = float(stored.values[0]);
    RestoreStoredShape(stored);
    NotifyObservers();
    return true;
}
