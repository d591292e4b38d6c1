#include "UDrawerVeloCProfile.h"

#include "UPersistVeloCProfile.h"
#include "VeloCProfileDrawerShapeInfo.h"

UDrawerVeloCProfile::UDrawerVeloCProfile(IOutlinerEventHandler* p_handler, UPointExport* p_canvas)
    : UTwoAnchorDrawer(p_handler), m_pCanvas(p_canvas)
{
}

UPoint UDrawerVeloCProfile::GetPosi() const
{
    return GetPoints().empty() ? UPoint(0, 0) : GetPoints().back();
}

void UDrawerVeloCProfile::DrawVelProfile(const std::vector<float>& profile, const URect& graph)
{
    m_vecProfile = profile;
    m_rcProfile = graph;
    NotifyObservers();
}

bool UDrawerVeloCProfile::OnRotate(int n_amount)
{
    if (IsFinished() || IsSuspended())
        return false;
    m_nCursorAngle = static_cast<int16_t>(((m_nCursorAngle + n_amount) % 360 + 360) % 360);
    NotifyObservers();
    return true;
}

DrawerShapeInfo* UDrawerVeloCProfile::GetDrawerShapeInfo() const
{
    auto* p_info = new VeloCProfileDrawerShapeInfo();
    ULine line;
    if (GetLine(line))
        p_info->m_profileLine = line;
    p_info->m_vecPoints = GetPoints();
    p_info->m_scanLine = m_scanLine;
    p_info->m_nCursorAngle = m_nCursorAngle;
    return p_info;
}

UShapePersistObject* UDrawerVeloCProfile::NewPersistObject() const
{
    return new UPersistVeloCProfile();
}
