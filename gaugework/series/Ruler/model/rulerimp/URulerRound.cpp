/*
 * Measures a circle with one main drawer and, once a shell method has been configured, a second
 * drawer for a shell around or inside it. OnApplyUserDefinedSetting creates the shell drawer,
 * Shell and RealTimeShell decide when it follows the main circle, and BuildShell derives its shape
 * from that circle. Colours, calculator data and shape queries cover both drawers. ParseCommand
 * sets the diameter and cursor from outside, and shadows use the steps shared with the line
 * rulers.
 */
#include "URulerRound.h"

#include "RoundDrawerShapeInfo.h"
#include "UDrawerObserver.h"
#include "UEllipse.h"
#include "UGraphObject.h"
#include "UMeasPresetInfoAccessor.h"
#include "UObserverFactory.h"
#include "UObserverFactoryFetcher.h"
#include "UPointExport.h"
#include "URoundDrawer.h"
#include "URulerAdditionalInfoCmd.h"
#include "URulerCross.h"
#include "URulerInfo.h"
#include "URulerLineBase.h"
#include "URulerPointLocate.h"

#include <cmath>
#include <cstdint>

namespace round_ruler
{
constexpr const char* kOnDoing = "on_doing";
constexpr const char* kHalfArea = "half_area";
constexpr float kTolerance = 1e-6F;

template <typename T> long long Param(T* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

bool IsSet(float f_value)
{
    // Thickness and scale are floats, so anything within 0.000001 of zero counts as not set.
    return std::fabs(f_value) > kTolerance;
}
} // namespace round_ruler

URulerRound::URulerRound(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    m_pRoundDrawer =
        new URoundDrawer(this, GetMeasRegion(), MmPerPixel(), p_preset != nullptr && p_preset->GetCursorType() != 0);
    AttachObserver(m_pRoundDrawer, 0);
    m_pRoundDrawer->SetPenStyle(LINE_TYPE(0));
    ApplyCursorShapeMng(m_pRoundDrawer, m_info);
    BindDrawer(m_pRoundDrawer);
}

URulerRound::~URulerRound()
{
    // The shell drawer is not bound to the base as the main one is, so this class has to delete
    // it.
    delete m_pShellDrawer;
    m_pShellDrawer = nullptr;
    // The single-drawer base deletes the main drawer.
    m_pRoundDrawer = nullptr;
}

float URulerRound::MmPerPixel()
{
    // The scale stays 0 if the parent gives none; Shell checks for that before dividing.
    float f_scale = 0.0F;
    ParentRequest(s_nReqDistanceScale, 0, round_ruler::Param(&f_scale));
    return f_scale;
}

void URulerRound::ChangeColor(uint32_t n_rgb)
{
    USingleOutlinerRuler::ChangeColor(n_rgb);
    // The shell's colour goes through the UI proxy, so it changes only when both the shell and the
    // proxy exist.
    if (m_pShellDrawer != nullptr && GetUIProxy() != nullptr)
        GetUIProxy()->ChangeShellColor(n_rgb);
}

void URulerRound::ChangeColor(RULER_COLOR_TYPE e_type)
{
    USingleOutlinerRuler::ChangeColor(e_type);
    if (m_pShellDrawer != nullptr && GetUIProxy() != nullptr)
        GetUIProxy()->ChangeShellColor(e_type);
}

void URulerRound::SetMeasure()
{
    if (m_pOutliner != nullptr)
        ResetLabelName();
    USingleOutlinerRuler::SetMeasure();
}

void URulerRound::ResetLabelName()
{
    // The circle keeps the label it was given.
}

bool URulerRound::IsOutputResultAtFirstState()
{
    return ParentRequest(s_nReqFrameBinding, 0, 0) != 0;
}

void URulerRound::SetShellElement(bool b_show)
{
    m_bShellElement = b_show;
    // The element gets the address of the member, not of the parameter, which is gone when the
    // call ends.
    SetGuiElement(s_nShellElement, &m_bShellElement);
}

void URulerRound::BuildShell(float f_pixels)
{
    if (m_pShellDrawer != nullptr)
        m_pShellDrawer->Shell(m_pRoundDrawer, f_pixels);
}

void URulerRound::Shell(bool b_show, float f_thickness, bool b_force)
{
    // Both values are stored before any early return, so they are kept even when nothing is drawn.
    SetShellThickness(f_thickness);
    SetShowShell(b_show);
    // Until a method has been configured, only the interface element follows the request.
    if (!m_bShellConfigured)
    {
        SetShellElement(b_show);
        return;
    }
    // An empty method follows at all times, "on_doing" only until the ruler is finished, and
    // b_force overrides either.
    const bool b_follow =
        m_strShellMethod.empty() || b_force || (!IsFinished() && m_strShellMethod == round_ruler::kOnDoing);
    if (!b_follow)
    {
        if (m_pShellDrawer != nullptr && m_pRoundDrawer != nullptr && m_strShellMethod == round_ruler::kHalfArea)
        {
            // The inner circle of half the area has the radius r / sqrt(2).
            const float r = m_pRoundDrawer->GetDiameterLine().Length() / 2.0F;
            // The offset is negative because the inner circle is smaller: r = 10 gives 7.07 - 10 =
            // -2.93 pixels.
            BuildShell(r * std::sqrt(0.5F) - r);
        }
        return;
    }
    const float f_scale = MmPerPixel();
    // Turns the thickness into pixels: 2 at a scale of 0.1 gives 20. With a scale of practically
    // zero the division is skipped and the offset is practically zero too.
    const float f_pixels = round_ruler::IsSet(f_scale) ? f_thickness / f_scale : f_scale;
    // Here the element depends on the thickness and not on b_show.
    SetShellElement(round_ruler::IsSet(f_thickness));
    BuildShell(f_pixels);
}

void URulerRound::RealTimeShell()
{
    if (m_pShellDrawer == nullptr)
        return;
    const bool b_follows = m_strShellMethod.empty() || (!IsFinished() && m_strShellMethod == round_ruler::kOnDoing);
    if (m_bShellConfigured && b_follows)
    {
        // The stored thickness is passed back in, so the shell is rebuilt around the circle's
        // current size and shown only if that thickness is set.
        const float f_thickness = GetShellThickness();
        Shell(round_ruler::IsSet(f_thickness), f_thickness, false);
        return;
    }
    // For "half_area" the thickness plays no part, since Shell works out the offset from the
    // radius.
    Shell(true, 0.0F, false);
}

void URulerRound::Shadow(URuler* p_source, UPoint offset)
{
    URulerLineBase::ShadowOn(this, m_pOutliner, p_source, offset);
}

void URulerRound::RealTimeShadow(URuler* p_source, UPoint offset, bool)
{
    // A circle's shadow always shows the whole circle.
    URulerLineBase::RealTimeShadowOn(this, m_pOutliner, p_source, offset, true);
}

void URulerRound::SupplyInfoForCalculator(DrawerShapeInfo** pp_infos, int n_count)
{
    if (m_pShellDrawer == nullptr || pp_infos == nullptr || n_count < 1)
        return;
    auto* p_record = dynamic_cast<RoundDrawerShapeInfo*>(pp_infos[0]);
    if (p_record == nullptr)
        return;
    UEllipse shell;
    // The record owns its second circle. The old one is deleted first because the same record may
    // be filled more than once, and null tells the calculator that the shell has no circle.
    delete p_record->m_pSecondCircle;
    p_record->m_pSecondCircle = m_pShellDrawer->GetCircle(shell) ? new UEllipse(shell) : nullptr;
    p_record->m_bShell = IsShowShell();
}

bool URulerRound::TempNeedUpdated()
{
    return true;
}

void URulerRound::HandleFirstPointMove(UPoint)
{
    // The circle is measured wherever it stands; no side of the image
    // needs telling apart.
}

void URulerRound::OnApplyUserDefinedSetting(const URulerAdditionalInfoCmd& cmd)
{
    std::string str_method;
    if (cmd.GetText("shell_thickness_method", str_method))
    {
        m_strShellMethod = str_method;
        // From here on Shell goes beyond the interface element and can draw.
        m_bShellConfigured = true;
        // The drawer is made once, with the image area, scale and cursor kind of the main one; a
        // later command changes only the method.
        if (m_pShellDrawer == nullptr && m_pRoundDrawer != nullptr)
        {
            m_pShellDrawer = new URoundDrawer(this, m_pRoundDrawer->GetImageRect(), m_pRoundDrawer->GetMmPerPixel(),
                                              m_pRoundDrawer->IsCrossCursor());
            // The shell starts with no size and gets one when BuildShell runs.
            m_pShellDrawer->ResetEllipseToZero();
            AttachShellObserver(m_pShellDrawer, 0);
            m_pShellDrawer->SetToLastState();
        }
    }
    int32_t n_output = 0;
    if (cmd.GetInt("calc_output_result_on_finish", n_output))
        SetCalcOutputResultOnFinish(n_output != 0);
    // The thickness is only kept here; the radius is drawn at once.
    float f_radius = 0.0F;
    // The drawer takes a diameter, so a radius of 12.5 is passed as 25.
    if (cmd.GetFloat("circle_radius", f_radius) && m_pRoundDrawer != nullptr)
        m_pRoundDrawer->UpdateRoundDiam(2.0F * f_radius);
    ApplyShellThicknessSettings(cmd);
    int32_t n_mode = 0;
    if (cmd.GetInt("re_activation_mode", n_mode) && m_pOutliner != nullptr)
        m_pOutliner->SetReActivationMode(n_mode);
}

void URulerRound::ParseCommand(URulerCmd* p_cmd)
{
    // A named command that was applied ends here; only the others are tried as a point location.
    if (p_cmd == nullptr || ApplyNamedCommand(p_cmd))
        return;
    const auto* p_locate = dynamic_cast<URulerPointLocate*>(p_cmd);
    if (p_locate == nullptr)
        return;
    // The size is applied on its own, even if the point below turns out to lie outside the region.
    if (p_locate->GetDiameter() > 0.0F && m_pRoundDrawer != nullptr)
        m_pRoundDrawer->UpdateRoundDiam(p_locate->GetDiameter());
    const URect region = GetMeasRegion();
    // The point is relative to the measuring region: with a left edge of 40, an x of 15 becomes
    // 55. A point outside the region leaves the cursor where it is.
    const int x = region.Left() + p_locate->GetPoint().GetX();
    const int y = region.Top() + p_locate->GetPoint().GetY();
    if (IsInMeasRegion(int16_t(x), int16_t(y)))
        SetCursorPos(x, y);
}

bool URulerRound::GetCircleShape(bool b_shell, UEllipse& circle) const
{
    // False means that the drawer is missing or has no circle to give.
    if (b_shell)
        return m_pShellDrawer != nullptr && m_pShellDrawer->GetCircle(circle);
    return m_pRoundDrawer != nullptr && m_pRoundDrawer->GetCircle(circle);
}
