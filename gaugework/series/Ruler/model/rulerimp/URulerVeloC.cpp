/*
 * Places a colour-velocity point. A left press first derives the scan line through the drawer's
 * position and gives it to the drawer, and then the base handles the press; a locate command
 * reaches the same path as a simulated press.
 */
#include "URulerVeloC.h"

#include "UCommonAlgm.h"
#include "UDrawerVeloC.h"
#include "UException.h"
#include "UMail.h"
#include "UPointExport.h"
#include "URulerCanvas.h"
#include "URulerPointLocate.h"
#include "URulerUIProxy.h"

#include <cstdint>

namespace
{
constexpr int kReqProjection = 27067;
} // namespace

URulerVeloC::URulerVeloC(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    URulerCanvas* p_canvas = GetUIProxy() != nullptr ? GetUIProxy()->GetCanvas() : nullptr;
    m_pDrawerVeloC = new UDrawerVeloC(this, dynamic_cast<UPointExport*>(p_canvas));
    AttachObserver(m_pDrawerVeloC, 0);
    BindDrawer(m_pDrawerVeloC);
}

ULine URulerVeloC::ScanLineTo(URuler* p_ruler, const UPoint& point)
{
    UPoint projection = point;
    // The parent writes through the address packed into the integer parameter. If it leaves the
    // value alone, the projection equals the point and the line has zero length.
    p_ruler->RequestToParent(kReqProjection, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&projection)));
    return ULine(projection, point);
}

void URulerVeloC::MouseLBDown(UMessage* p_msg)
{
    if (!CheckImageFrozen())
    {
        if (p_msg != nullptr)
            UMail::MessageBeHandled(p_msg);
        return;
    }
    if (m_pDrawerVeloC == nullptr)
    {
        UException::Assert("m_pDrawerVeloC", "", __FILE__, __LINE__);
        return;
    }
    // The scan line and its angle must be in the drawer before the base handles the press, since
    // that press may complete the mark.
    const ULine scan = ScanLineTo(this, m_pDrawerVeloC->GetPosi());
    m_pDrawerVeloC->SetScanLine(scan);
    m_pDrawerVeloC->SetFinishScanLineAngle(UCommonAlgm::GetSpecilizeScanLineAngle(scan));
    USingleOutlinerRuler::MouseLBDown(p_msg);
}

void URulerVeloC::ParseCommand(URulerCmd* p_cmd)
{
    const auto* p_locate = dynamic_cast<URulerPointLocate*>(p_cmd);
    if (p_locate == nullptr)
        return;
    const UPoint& point = p_locate->GetPoint();
    if (GetMeasRegion().PtInRect(point.GetX(), point.GetY()))
        SimulateOnMouseLBDown(point);
}
