#include "UCPPRectangleDrawer.h"

#include "TwoAnchorDrawerShapeInfo.h"
#include "IOutlinerEventHandler.h"
#include "UPersistBLine.h"

#include <cstdlib>

UCPPRectangleDrawer::UCPPRectangleDrawer(IOutlinerEventHandler* p_handler, bool b_line_display)
    : UOutliner(p_handler, 1), m_bLineDisplay(b_line_display)
{
}

void UCPPRectangleDrawer::SetShapeSize(int n_width, int n_height)
{
    m_nWidth = n_width;
    m_nHeight = n_height;
    NotifyObservers();
}

void UCPPRectangleDrawer::InitShapeSize(const ULine& diagonal, const ULine&)
{
    SetShapeSize(std::abs(diagonal.GetEnd().GetX() - diagonal.GetStart().GetX()),
                 std::abs(diagonal.GetEnd().GetY() - diagonal.GetStart().GetY()));
    const UPoint centre = diagonal.GetMidpoint();
    Set(centre.GetX(), centre.GetY());
}

bool UCPPRectangleDrawer::GetLine(ULine& line) const
{
    if (m_nWidth < 1 || m_nHeight < 1)
        return false;
    const UPoint centre = GetPoints()[size_t(GetCurState())];
    const auto left = int16_t(centre.GetX() - m_nWidth / 2);
    const auto top = int16_t(centre.GetY() - m_nHeight / 2);
    line = ULine(UPoint(left, top), UPoint(int16_t(left + m_nWidth), int16_t(top + m_nHeight)));
    return true;
}

bool UCPPRectangleDrawer::OnMouseLBDown(int x, int y)
{
    // A rectangle without a size is nothing to place.
    if (m_nWidth < 1 || m_nHeight < 1)
        return false;
    if (!IsFinished() && !IsSuspended())
        OnMouseMove(x, y);
    return UOutliner::OnMouseLBDown(x, y);
}

DrawerShapeInfo* UCPPRectangleDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new TwoAnchorDrawerShapeInfo();
    ULine diagonal;
    if (GetLine(diagonal))
        p_info->SetLine(diagonal);
    else
        p_info->m_vecPoints = GetPoints();
    return p_info;
}

bool UCPPRectangleDrawer::OnMouseMove(int x, int y)
{
    if (IsFinished() || IsSuspended())
        return false;
    Set(x, y);
    NotifyObservers();
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    return true;
}

bool UCPPRectangleDrawer::Save(UShapePersistObject*& p_shape) const
{
    ULine diagonal;
    if (!GetLine(diagonal))
        return false;
    return StoreShape(p_shape, [] { return new UPersistBLine(); }, {{diagonal.GetStart(), diagonal.GetEnd()}}, {});
}

bool UCPPRectangleDrawer::Load(const UShapePersistObject* p_shape)
{
    StoredShape stored;
    if (!ReadStoredShape(p_shape, 1, stored) || stored.runs[0].size() != 2)
        return false;
    const int n_width = std::abs(stored.runs[0][1].GetX() - stored.runs[0][0].GetX());
    const int n_height = std::abs(stored.runs[0][1].GetY() - stored.runs[0][0].GetY());
    if (n_width < 1 || n_height < 1)
        return false;
    m_nWidth = n_width;
    m_nHeight = n_height;
    RestoreStoredShape(stored);
    NotifyObservers();
    return true;
}
