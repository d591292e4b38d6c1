/*
 * Measures on a spectrum whose scale, base line and direction come from the parent through
 * ReadSpectrum. The constructor uses them to decide whether the drawer gets reference lines, then
 * passes them on with InitImgParameter, as SetConcernedParamInDrawer does again when the image
 * changes. Mouse moves and clicks go through the base, but the drawer can refuse a click, and the
 * first-point move switches the drawer between its inside and outside states.
 */
#include "URulerMRIntegral.h"

#include "UException.h"
#include "UMRIntegralDrawer.h"

#include <cmath>
#include <cstdint>

namespace
{
template <typename T> long long ParamOf(T* p)
{
    // Requests carry plain integers, so an output variable travels as its address and must stay
    // alive until the request returns.
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
constexpr int32_t kMeaningScaledTime = 142;
} // namespace

bool URulerMRIntegral::VelocityRow(float f_velocity, float f_scale, int32_t n_base_line, bool b_reverse,
                                   int32_t& n_row)
{
    // A scale of 0 (or none at all) would divide by zero: no reference row.
    if (!std::isfinite(f_scale) || !(f_scale > 0.0F))
        return false;
    const double rows = std::trunc(double(b_reverse ? f_velocity : -f_velocity) / double(f_scale));
    const double row = double(n_base_line) - rows;
    // Written as a negated range test so that NaN fails as well; the cast below would be undefined
    // for a value outside int32_t.
    if (!(row > double(INT32_MIN) && row < double(INT32_MAX)))
        return false;
    n_row = static_cast<int32_t>(row);
    return true;
}

bool URulerMRIntegral::ReferenceRowsFit(float f_scale, int32_t n_base_line, bool b_reverse, const URect& canvas)
{
    int32_t y100 = 0;
    int32_t y300 = 0;
    if (!VelocityRow(100.0F, f_scale, n_base_line, b_reverse, y100) ||
        !VelocityRow(300.0F, f_scale, n_base_line, b_reverse, y300))
        return false;
    // The bottom edge is exclusive: with rows 240 and 320, a canvas from 0 to 320 fails and one
    // from 0 to 321 fits.
    auto inside = [&canvas](int32_t y) { return canvas.Top() <= y && y < canvas.Bottom(); };
    return inside(y100) && inside(y300);
}

URulerMRIntegral::SpectrumParams URulerMRIntegral::ReadSpectrum()
{
    SpectrumParams params;
    // Each field keeps its default of 0 if the parent writes nothing, and VelocityRow then rejects
    // the zero scale.
    RequestToParent(s_nReqVelocityScale, 0, ParamOf(&params.fScale));
    RequestToParent(s_nReqBaseLine, 0, ParamOf(&params.nBaseLine));
    params.bReverse = RequestToParent(s_nReqVRevert, 0, 0) != 0;
    return params;
}

URulerMRIntegral::URulerMRIntegral(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    const SpectrumParams params = ReadSpectrum();
    URect canvas;
    RequestToParent(s_nReqMeasRegion, 0, ParamOf(&canvas));
    // This is decided before the drawer exists because it is a constructor argument; later changes
    // pass only the scale, base line and direction.
    const bool b_reference = ReferenceRowsFit(params.fScale, params.nBaseLine, params.bReverse, canvas);
    m_pMRIntegDrawer = new UMRIntegralDrawer(this, b_reference, m_info.CheckResultType(kMeaningScaledTime));
    AttachObserver(m_pMRIntegDrawer, 0);
    m_pMRIntegDrawer->InitImgParameter(params.fScale, params.nBaseLine, params.bReverse);
    m_pMRIntegDrawer->SetPenStyle(8, 7, 1);
    ApplyCursorShapeMng(m_pMRIntegDrawer, m_info);
    BindDrawer(m_pMRIntegDrawer);
}

void URulerMRIntegral::MouseMove(UMessage* p_msg)
{
    USingleOutlinerRuler::MouseMove(p_msg);
    UpdateInValidHelpInfo(s_nViewD);
}

void URulerMRIntegral::MouseLBDown(UMessage* p_msg)
{
    if (m_pMRIntegDrawer != nullptr && m_pMRIntegDrawer->IsClickEnabled())
        USingleOutlinerRuler::MouseLBDown(p_msg);
}

bool URulerMRIntegral::IsFinishing()
{
    return IsFinishingInPW();
}

ENUMCURSORSTRATEGYTYPE URulerMRIntegral::CreateCursorStrategyType()
{
    return GetCursorStrategyType();
}

void URulerMRIntegral::HandleFirstPointMove(UPoint point)
{
    if (m_pMRIntegDrawer == nullptr)
        return;
    if (IsInValidPWImageRegion(point))
    {
        // The drawer's state, cursor and mark line are brought up to date before the base handles
        // the point.
        m_pMRIntegDrawer->m_bInSpectrum = true;
        m_pMRIntegDrawer->ResetCursorPos(point);
        m_pMRIntegDrawer->DrawV1MarkLine();
        RequestToParent(s_nReqValidRegion, 0, 1);
        USingleOutlinerRuler::HandleFirstPointMove(point);
        return;
    }
    m_pMRIntegDrawer->m_bInSpectrum = false;
    m_pMRIntegDrawer->EraseV1MarkLine();
    RequestToParent(s_nReqValidRegion, 0, 0);
    // Clearing before the output keeps values of an earlier position out of it, and clearing again
    // leaves nothing behind for the next one.
    ClearCalcResult();
    SetCalcTempResult(false);
    OutputResult();
    ClearCalcResult();
}

void URulerMRIntegral::SetConcernedParamInDrawer(_ChangedParam_Type e_change)
{
    if (m_pMRIntegDrawer == nullptr)
    {
        UException::Assert("m_pMRIntegDrawer", "", __FILE__, __LINE__);
        return;
    }
    if (e_change == CHANGED_MOVE_BY_TIME_STAMP)
        return;
    const SpectrumParams params = ReadSpectrum();
    m_pMRIntegDrawer->InitImgParameter(params.fScale, params.nBaseLine, params.bReverse);
}
