/*
 * Keeps a circle drawer and the ruler's owner in step. Clicks and turns go to the base class first
 * and are then reported by Upload, while a command from the owner's side runs the other way and
 * sets the diameter and position in the drawer. Upload therefore has to come after the base call,
 * when the new state is in place.
 */
#include "URulerHRICircle.h"

#include "UHRICircleDrawer.h"
#include "URulerInfo.h"
#include "URulerLineLocate.h"

#include <cstdint>

namespace
{
constexpr int32_t kUploadCursor = 0;
constexpr int32_t kUploadDiameter = 1;
} // namespace

URulerHRICircle::URulerHRICircle(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    // The parent gets the address of this local as an integer and answers by writing into it, so
    // the scale stays 0 when nothing is written. The drawer takes it in its constructor, hence the
    // request comes first.
    float f_mm_per_pixel = 0.0F;
    ParentRequest(s_nReqDistanceScale, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&f_mm_per_pixel)));
    m_pCircleDrawer = new UHRICircleDrawer(this, f_mm_per_pixel);
    AttachObserver(m_pCircleDrawer, 0);
    m_pCircleDrawer->SetPenStyle(1, 1, 1);
    ApplyCursorShapeMng(m_pCircleDrawer, m_info);
    BindDrawer(m_pCircleDrawer);
}

URulerHRICircle::~URulerHRICircle()
{
    m_pCircleDrawer = nullptr;
}

void URulerHRICircle::MouseLBDown(UMessage* p_msg)
{
    // The mean grey level of either circle needs a frozen image.
    if (RefuseLiveImage({185, 191}, p_msg))
        return;
    USingleOutlinerRuler::MouseLBDown(p_msg);
    Upload();
}

bool URulerHRICircle::IsOutputResultAtFirstState()
{
    return true;
}

bool URulerHRICircle::IsInRect(const URect& rect)
{
    return m_pOutliner != nullptr && m_pOutliner->IsInRect(rect);
}

bool URulerHRICircle::TempNeedUpdated()
{
    return true;
}

// Deliberately does nothing, which keeps the base class's handling out.
void URulerHRICircle::HandleFirstPointMove(UPoint) {}

void URulerHRICircle::OnRotate(int16_t n_direction, int16_t n_amount)
{
    USingleOutlinerRuler::OnRotate(n_direction, n_amount);
    Upload();
}

void URulerHRICircle::ParseCommand(URulerCmd* p_cmd)
{
    const auto* p_locate = dynamic_cast<URulerLineLocate*>(p_cmd);
    if (p_locate == nullptr || m_pCircleDrawer == nullptr)
        return;
    // The diameter is applied even when no position follows: start x 20 with end (0, 300) sets 20
    // and leaves the circle where it is.
    m_pCircleDrawer->UpdateDiamMm(static_cast<int16_t>(p_locate->GetFirstPoint().GetX()));
    const UPoint end = p_locate->GetSecondPoint();
    // A position with a zero coordinate means none was proposed.
    if (end.GetX() != 0 && end.GetY() != 0)
        SimulateOnMouseMove(end);
}

void URulerHRICircle::Upload()
{
    if (m_info.m_pOwner == nullptr || m_pCircleDrawer == nullptr)
        return;
    // Kept in a member because the owner receives its address; a local would be gone once this
    // method returns. The diameter goes over by value.
    m_ptUploaded = GetCursorPosi();
    m_info.m_pOwner->UploadData(kUploadCursor, static_cast<int64_t>(reinterpret_cast<intptr_t>(&m_ptUploaded)));
    m_info.m_pOwner->UploadData(kUploadDiameter, m_pCircleDrawer->GetDiamValue());
}
