/*
 * Places and reads an ellipse on a main drawer and, once a shell method has been set, keeps a
 * second drawer for the shell. OnApplyUserDefinedSetting creates that second drawer; RealTimeShell
 * chooses the arguments for Shell, which either hands over to MethodShell or converts the
 * thickness to pixels. ParseCommand turns locate commands into simulated mouse input and, for two
 * axis lines, keeps the command so that CollectMeasCase can later compare it with the drawn
 * ellipse.
 */
#include "URulerEllipse.h"

#include "EllipseDrawerShapeInfo.h"
#include "UBaseMeasOpDef.h"
#include "UEllipseDrawer.h"
#include "UException.h"
#include "UGraphObject.h"
#include "UMail.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMessage.h"
#include "UMetricsManager.h"
#include "UObserverFactory.h"
#include "UObserverFactoryFetcher.h"
#include "UPointExport.h"
#include "URulerAdditionalInfoCmd.h"
#include "URulerLineBase.h"
#include "URulerLineLocate.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace
{
constexpr int32_t kTwoLineType = 91;
constexpr int32_t kHistogram = 12;
const UPoint kDefaultPos(480, 300);
constexpr const char* kOnDoing = "on_doing";
constexpr const char* kHalfArea = "half_area";
constexpr float kTolerance = 1e-6F;

bool NearPoint(const UPoint& a, const UPoint& b)
{
    // Flooring first lets every distance under 3 pixels pass: (0,0) and (2,2) are about 2.83
    // apart, which floors to 2 and counts as near.
    return int(std::floor(a.DistanceTo(b))) <= URulerEllipse::s_nUnchangedTolerance;
}

// End points coincide within the tolerance, in either order.
bool SameLine(const ULine& a, const ULine& b)
{
    // ParseCommand may reverse a line to start at its upper end, so an untouched axis can come
    // back with its ends exchanged.
    return (NearPoint(a.GetStart(), b.GetStart()) && NearPoint(a.GetEnd(), b.GetEnd())) ||
           (NearPoint(a.GetStart(), b.GetEnd()) && NearPoint(a.GetEnd(), b.GetStart()));
}
} // namespace

URulerEllipse::URulerEllipse(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : URulerEllipseBase(p_parent, n_id, info, p_port)
{
    m_pEllipseDrawer = new UEllipseDrawer(this);
    AttachObserver(m_pEllipseDrawer, 0);
    m_pEllipseDrawer->SetPenStyle(LINE_TYPE(0));
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    m_pEllipseDrawer->SetStarkSize(p_preset != nullptr ? p_preset->GetCursorSize() : 0);
    ApplyCursorShapeMng(m_pEllipseDrawer, m_info);
    m_pEllipseDrawer->SetIsSaveLine(p_preset != nullptr && p_preset->IsEllipseCursorDisplay());
    BindDrawer(m_pEllipseDrawer);
}

URulerEllipse::~URulerEllipse()
{
    // The shell drawer is never passed to BindDrawer, so the base does not delete it and this
    // class must.
    delete m_pShellDrawer;
    m_pShellDrawer = nullptr;
    // The single-drawer base deletes the main drawer.
    m_pEllipseDrawer = nullptr;
}

void URulerEllipse::ChangeColor(uint32_t n_rgb)
{
    URulerEllipseBase::ChangeColor(n_rgb);
    // The shell's colour goes separately through the UI proxy; without a shell drawer or a proxy
    // only the base's colour change takes place.
    if (m_pShellDrawer != nullptr && GetUIProxy() != nullptr)
        GetUIProxy()->ChangeShellColor(n_rgb);
}

void URulerEllipse::ChangeColor(RULER_COLOR_TYPE e_type)
{
    URulerEllipseBase::ChangeColor(e_type);
    if (m_pShellDrawer != nullptr && GetUIProxy() != nullptr)
        GetUIProxy()->ChangeShellColor(e_type);
}

void URulerEllipse::SendShellElement(bool b_visible, float f_pixels)
{
    m_shellElement.bVisible = b_visible;
    m_shellElement.fPixels = f_pixels;
    // Both fields are written before the address goes out, because the port reads the member
    // itself through it.
    SetGuiElement(s_nShellElement, &m_shellElement);
}

void URulerEllipse::MethodShell()
{
    UEllipse main;
    if (m_strShellMethod != kHalfArea || m_pShellDrawer == nullptr || m_pEllipseDrawer == nullptr ||
        !m_pEllipseDrawer->GetEllipse(main))
        return;
    // Both axes shrink by sqrt(0.5) about the centre, along the first
    // axis: the ellipse takes its orientation from that axis and only the
    // length of the second.
    const ULine a = main.GetA();
    const double cx = (a.GetStart().GetX() + a.GetEnd().GetX()) / 2.0;
    const double cy = (a.GetStart().GetY() + a.GetEnd().GetY()) / 2.0;
    const double len_a = main.ALength();
    // A first axis without length has no direction, and the two divisions below would be by zero.
    if (len_a <= 0.0)
        return;
    const double ux = (a.GetEnd().GetX() - a.GetStart().GetX()) / len_a;
    const double uy = (a.GetEnd().GetY() - a.GetStart().GetY()) / len_a;
    const auto at = [&](double d) {
        // Adding 0.5 and flooring rounds to the nearest pixel for negative coordinates too: -2.7
        // becomes -2.2 and then -3, where a bare cast would cut -2.2 to -2.
        return UPoint(int16_t(std::floor(cx + ux * d + 0.5)), int16_t(std::floor(cy + uy * d + 0.5)));
    };
    // Scaling both half axes by sqrt(0.5) halves their product and with it the area: axes of 100
    // and 60 give halves of about 35.36 and 21.21, whose product 750 is half of 50 * 30.
    const double half_a = len_a / 2.0 * std::sqrt(0.5);
    const double half_b = main.BLength() / 2.0 * std::sqrt(0.5);
    UEllipse shell;
    shell.SetEllipse(at(-half_a), at(half_a), at(-half_b), at(half_b));
    m_pShellDrawer->Shell(shell);
}

void URulerEllipse::Shell(bool b_show, float f_thickness, bool b_force)
{
    SetShowShell(b_show);
    SetShellThickness(f_thickness);
    if (!b_show)
    {
        // Hiding clears the visible flag but sends the last pixel thickness along unchanged.
        SendShellElement(false, m_shellElement.fPixels);
        return;
    }
    // With a method set, the pixel calculation below is reached only by force or while an
    // unfinished ruler uses "on_doing". Once such a ruler is finished it goes to MethodShell,
    // which draws nothing for that name.
    if (!m_strShellMethod.empty() && !b_force && !(!IsFinished() && m_strShellMethod == kOnDoing))
    {
        MethodShell();
        return;
    }
    float f_scale = 0.0F;
    // The scale comes back through the address. It starts at 0, so a request that leaves it unset
    // yields 0 pixels below instead of a division by zero.
    ParentRequest(s_nReqDistanceScale, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&f_scale)));
    // The sign of the thickness survives the division: with a scale of 0.5, a thickness of 3 gives
    // 6 pixels and -3 gives -6.
    const float f_pixels = std::fabs(f_scale) > kTolerance ? f_thickness / f_scale : 0.0F;
    SendShellElement(std::fabs(f_thickness) > kTolerance, f_pixels);
    if (m_pShellDrawer != nullptr)
        m_pShellDrawer->Shell(m_pEllipseDrawer, f_pixels);
}

void URulerEllipse::RealTimeShell()
{
    if (m_pShellDrawer == nullptr)
        return;
    // Shell passes this state on to MethodShell, which does not read the thickness, so 0 is given.
    if (!m_strShellMethod.empty() && (IsFinished() || m_strShellMethod != kOnDoing))
    {
        Shell(true, 0.0F, false);
        return;
    }
    if (!m_bUserShell)
    {
        Shell(true, 0.0F, false);
        return;
    }
    const float f_thickness = GetShellThickness();
    // A thickness within the tolerance of zero is sent as hidden.
    Shell(std::fabs(f_thickness) > kTolerance, f_thickness, false);
}

void URulerEllipse::Shadow(URuler* p_source, UPoint offset)
{
    URulerLineBase::ShadowOn(this, m_pOutliner, p_source, offset);
}

void URulerEllipse::RealTimeShadow(URuler* p_source, UPoint offset, bool b_show)
{
    URulerLineBase::RealTimeShadowOn(this, m_pOutliner, p_source, offset, b_show);
}

void URulerEllipse::SupplyInfoForCalculator(DrawerShapeInfo** pp_infos, int n_count)
{
    if (m_pShellDrawer == nullptr || pp_infos == nullptr || n_count < 1)
        return;
    auto* p_record = dynamic_cast<EllipseDrawerShapeInfo*>(pp_infos[0]);
    if (p_record == nullptr)
        return;
    UEllipse shell;
    // The record owns its second ellipse, so the earlier one is deleted before the pointer is
    // replaced. It becomes null when the shell drawer has no ellipse yet.
    delete p_record->m_pSecondEllipse;
    p_record->m_pSecondEllipse = m_pShellDrawer->GetEllipse(shell) ? new UEllipse(shell) : nullptr;
    p_record->m_bSecondRegion = IsShowShell();
}

void URulerEllipse::MouseLBDown(UMessage* p_msg)
{
    // The histogram reads the pixels: a live image would give one frame's.
    if (p_msg != nullptr && CheckResultType(kHistogram) && !CheckImageFrozen())
    {
        // Marking the message handled and returning keeps the click from the base, so no anchor is
        // placed on a live image.
        UMail::MessageBeHandled(p_msg);
        return;
    }
    URulerEllipseBase::MouseLBDown(p_msg);
}

UPoint URulerEllipse::AxisEnd(int n_end) const
{
    UEllipse ellipse;
    // Without an ellipse both ends answer the same default point, so start and end coincide.
    if (m_pEllipseDrawer == nullptr || !m_pEllipseDrawer->GetEllipse(ellipse) || ellipse.IsEmpty())
        return kDefaultPos;
    const ULine axis = ellipse.GetA();
    return n_end == 0 ? axis.GetStart() : axis.GetEnd();
}

UPoint URulerEllipse::GetStartPos()
{
    return AxisEnd(0);
}

UPoint URulerEllipse::GetEndPos()
{
    return AxisEnd(1);
}

bool URulerEllipse::IsInRect(const URect& rect)
{
    return m_pOutliner != nullptr && m_pOutliner->IsInRect(rect);
}

void URulerEllipse::CollectMeasCase()
{
    // The flag is set only in the two-line branch of ParseCommand; an ellipse placed from a single
    // line is not counted.
    if (!m_bPlacedByCommand)
        return;
    const int32_t n_op = GetMeasOpId();
    if (!UMeasDefFacade::IsAutoOBMeasurement(n_op))
        return;
    std::string str_item;
    if (UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op))
        str_item = UMeasDefManagerEx::GetInstance()->GetMeasItemUniquename(p_op);
    UMetricsManager::Instance()->IncreaseMachineInfo(("AutoOBMeasurement_" + str_item).c_str(), 1);
    UEllipse ellipse;
    if (m_pEllipseDrawer == nullptr || !m_pEllipseDrawer->GetEllipse(ellipse))
        return;
    const ULine& first = m_lastEllipseLocate.GetFirstLine();
    const ULine& second = m_lastEllipseLocate.GetSecondLine();
    // ParseCommand makes the second commanded line the first axis unless it exchanges the two, so
    // both pairings have to be tried.
    const bool b_unchanged = (SameLine(first, ellipse.GetA()) && SameLine(second, ellipse.GetB())) ||
                             (SameLine(first, ellipse.GetB()) && SameLine(second, ellipse.GetA()));
    if (!b_unchanged)
        UMetricsManager::Instance()->IncreaseMachineInfo(("User_Custom_After_Auto_" + str_item).c_str(), 1);
}

void URulerEllipse::OnApplyUserDefinedSetting(const URulerAdditionalInfoCmd& cmd)
{
    std::string str_method;
    if (cmd.GetText("shell_thickness_method", str_method))
    {
        m_strShellMethod = str_method;
        m_bUserShell = true;
        // The drawer is created with the first method received and reused afterwards; a later
        // method changes only the name.
        if (m_pShellDrawer == nullptr)
        {
            m_pShellDrawer = new UEllipseDrawer(this);
            AttachShellObserver(m_pShellDrawer, 0);
            m_pShellDrawer->SetIsSaveLine(false);
            m_pShellDrawer->SetToLastState();
        }
    }
    int32_t n_output = 0;
    // A key missing from the command leaves the present setting alone; 0 switches it off and any
    // other number on.
    if (cmd.GetInt("calc_output_result_on_finish", n_output))
        SetCalcOutputResultOnFinish(n_output != 0);
    ApplyShellThicknessSettings(cmd);
    int32_t n_mode = 0;
    if (cmd.GetInt("re_activation_mode", n_mode) && m_pOutliner != nullptr)
        m_pOutliner->SetReActivationMode(n_mode);
}

void URulerEllipse::ParseCommand(URulerCmd* p_cmd)
{
    if (p_cmd == nullptr || ApplyNamedCommand(p_cmd))
        return;
    if (static_cast<int32_t>(m_info.m_eRulerType) == kTwoLineType)
    {
        const auto* p_locate = dynamic_cast<const URulerEllipseLocate*>(p_cmd);
        if (p_locate == nullptr)
            return;
        m_bPlacedByCommand = true;
        // The command is stored before any exchange of lines or ends, so CollectMeasCase compares
        // against the lines as they were given.
        m_lastEllipseLocate = *p_locate;
        ULine p = p_locate->GetFirstLine();
        ULine q = p_locate->GetSecondLine();
        // A second line that runs off the image gives the width instead.
        if (!IsInMeasRegion(q.GetStart().GetX(), q.GetStart().GetY()) ||
            !IsInMeasRegion(q.GetEnd().GetX(), q.GetEnd().GetY()))
            std::swap(p, q);
        const UPoint cross = p.GetCrossPoint(q);
        // The axes must cross inside the measurement region, and q must have a length because it
        // becomes the first axis.
        if (!IsInMeasRegion(cross.GetX(), cross.GetY()) || !(q.Length() > 0.0F))
            return;
        UPoint top = q.GetStart();
        UPoint bottom = q.GetEnd();
        // Screen y grows downward, so the smaller y is the upper end: (100,300) and (120,80) are
        // exchanged and the first click falls on (120,80). Equal heights keep the given order.
        if (bottom.GetY() < top.GetY())
            std::swap(top, bottom);
        // The first axis is q; the width comes from p.
        SetCursorPos(top.GetX(), top.GetY());
        // The order follows placement by hand: a click starts the axis, a move and a second click
        // fix it, and the last move sets the width. No third click is simulated.
        SimulateOnMouseLBDown(top);
        SimulateOnMouseMove(bottom);
        SimulateOnMouseLBDown(bottom);
        SimulateOnMouseMove(p.GetStart());
        return;
    }
    const auto* p_line = dynamic_cast<const URulerLineLocate*>(p_cmd);
    if (p_line == nullptr)
        return;
    const UPoint start = p_line->GetFirstPoint();
    // The view's canvas rectangle, left and top inclusive.
    URect canvas;
    // The rectangle is filled through the address passed, and the start is tested against it
    // before any input is simulated.
    RequestToParent(27056, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&canvas)));
    if (!canvas.PtInRect(start.GetX(), start.GetY()))
        return;
    SetCursorPos(start.GetX(), start.GetY());
    SimulateOnMouseLBDown(start);
    // One line supplies one click and one move, so the axis end is not clicked and the width is
    // still to be dragged.
    SimulateOnMouseMove(p_line->GetSecondPoint());
}
