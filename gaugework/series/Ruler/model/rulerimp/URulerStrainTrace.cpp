#include "URulerStrainTrace.h"

#include "UBreastAutoDrawerTrace.h"
#include "UDrawerTrace.h"
#include "UErose.h"
#include "UException.h"
#include "ULayoutInfoFile.h"
#include "UMail.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "URulerUIProxy.h"
#include "UShapePersistObject.h"

#include <algorithm>

namespace
{
constexpr const char* kShearWaveColour = "SWEI_IMG_RULER_ACTIVE_COLOR";
// The results of the shell region: a breast automatic trace applies the
// shell only for these.
constexpr int32_t kShellMeanings[] = {80, 81, 108, 118, 160};

bool EmptyTrace(const UDrawerTrace* p_drawer)
{
    const UErose* p_trace = p_drawer != nullptr ? p_drawer->GetEroseData() : nullptr;
    return p_trace == nullptr || p_trace->IsEmpty();
}
} // namespace

URulerStrainTrace::URulerStrainTrace(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : URulerStrain(p_parent, n_id, info, p_port)
{
    m_pShellDrawer = new UDrawerTrace(this, true);
    AttachShellObserver(m_pShellDrawer, 1);
    m_pShellDrawer->SetClosedContour(true);
    m_pShellDrawer->SetShellOnly(true);
    m_pShellDrawer->SetToLastState();
    ColourShell();

    if (IsAuto())
    {
        const UGUID* p_img = GetViewImage();
        m_pMainDrawer = new UBreastAutoDrawerTrace(this, p_img != nullptr ? *p_img : UGUID());
    }
    else
    {
        m_pMainDrawer = new UDrawerTrace(this, true);
    }
    AttachObserver(m_pMainDrawer, 1);
    m_pMainDrawer->SetClosedContour(true);
    m_pMainDrawer->SetPenStyle(LINE_TYPE(0));
    m_pMainDrawer->SetStarkSize(PresetCursorSize());
    ApplyCursorShapeMng(m_pMainDrawer, m_info);
    BindDrawer(m_pMainDrawer);
    // A trace follows the hand: the cursor is not put back after each point.
    SetDefaultAutoReposit(false);
    SetAutoReposit(false);
}

URulerStrainTrace::~URulerStrainTrace()
{
    // The base deletes the drawer it holds: that must be the main one.
    m_pOutliner = m_pMainDrawer;
    m_pMainDrawer = nullptr;
    delete m_pShellDrawer;
    m_pShellDrawer = nullptr;
}

bool URulerStrainTrace::IsAuto() const
{
    return static_cast<int>(m_info.m_eRulerType) == s_nTypeAuto;
}

void URulerStrainTrace::MouseLBDown(UMessage* p_msg)
{
    if (p_msg != nullptr && !CheckImageFrozen())
    {
        UMail::MessageBeHandled(p_msg);
        return;
    }
    URuler::MouseLBDown(p_msg);
    if (IsReActived() && !IsFinished())
        return;
    if (!IsFinished())
    {
        RealTimeShell();
        OutputShadow(IsStarted());
        if (!IsFinished())
            return;
    }
    if (IsShearWaveImage() && GetUIProxy() != nullptr)
        GetUIProxy()->ChangeShellColor(
            static_cast<uint32_t>(ULayoutInfoFile::GetInstance()->GetKeyValue(kShearWaveColour)));
}

void URulerStrainTrace::ResetLabelName()
{
    if (m_bLabelsSet)
        return;
    LabelDrawers(m_pMainDrawer, m_pShellDrawer);
}

bool URulerStrainTrace::IsFinishing()
{
    if (IsAuto())
        return m_pMainDrawer != nullptr && m_pMainDrawer->IsFinishing();
    return IsFinished();
}

void URulerStrainTrace::Load(const UShapePersistObject** pp_objects, int n_count, LoadFrom_What e_from, int n_value)
{
    if (pp_objects != nullptr && n_count > 1 && pp_objects[1] != nullptr && m_pShellDrawer != nullptr)
    {
        m_pShellDrawer->Load(pp_objects[1]);
        m_pShellDrawer->SetToLastState();
        m_bShellEdit = true;
        URulerStrain::Load(pp_objects, 1, e_from, n_value);
        return;
    }
    URulerStrain::Load(pp_objects, n_count, e_from, n_value);
}

void URulerStrainTrace::Save(UShapePersistObject** pp_out, int& n_count, SaveFor_What e_for)
{
    if (e_for != SAVE_FOR_COPY || !m_bShellEdit)
    {
        URulerStrain::Save(pp_out, n_count, e_for);
        return;
    }
    if (pp_out == nullptr)
    {
        UException::Assert("p_shapes", "", __FILE__, __LINE__);
        return;
    }
    n_count = 2;
    if (m_pMainDrawer != nullptr)
        m_pMainDrawer->Save(pp_out[0]);
    if (m_pShellDrawer != nullptr)
        m_pShellDrawer->Save(pp_out[1]);
    const int n_own = std::min(2, GetPersistObjectCount());
    if (GetPersistObjects() != nullptr && n_own > 0)
        CopyPointInfoFromDataList(pp_out, GetPersistObjects(), n_own);
}

bool URulerStrainTrace::IsInRect(const URect& rect)
{
    return m_pMainDrawer != nullptr && m_pMainDrawer->IsInRect(rect);
}

void URulerStrainTrace::RealTimeShadow(URuler* p_source, UPoint offset, bool b_show)
{
    auto* p_strain = dynamic_cast<URulerStrainTrace*>(p_source);
    const bool b_shell_used = p_strain != nullptr && p_source->GetOutliner(0) != nullptr &&
                              p_source->GetOutliner(0) == p_strain->GetShellOutliner();
    UDrawerTrace* p_used = b_shell_used ? m_pShellDrawer : m_pMainDrawer;
    if (p_used == nullptr)
        return;
    uint32_t n_colour = ShadowColour();
    if (!b_show)
    {
        p_used->ClearShapeInfo();
        p_used->EraseAll();
        if (p_source != nullptr)
        {
            const UPoint last = p_source->GetCursorLastPosi();
            p_used->ShowSimulatedCursor(n_colour, p_used->GetFirstStarMarkHandlerIndex(),
                                        UPoint(static_cast<int16_t>(last.GetX() + offset.GetX()),
                                               static_cast<int16_t>(last.GetY() + offset.GetY())),
                                        true);
        }
        return;
    }
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    if (IsFinished() && p_preset != nullptr)
        n_colour = p_preset->GetRestingRulerColor();
    if (!b_shell_used)
        ChangeColor(n_colour);
    if (p_strain != nullptr && p_strain->IsShellShown() && !EmptyTrace(p_strain->GetShellDrawer()) &&
        m_pShellDrawer != nullptr)
    {
        m_bShellShown = true;
        m_pShellDrawer->Shadow(p_strain->GetShellDrawer(), offset);
    }
    p_used->SetToLastState();
    if (p_source != nullptr)
        p_used->Shadow(p_source->GetOutliner(0), offset);
    if (IsAuto() && CanOutputOnShadow(0, false) && p_source != nullptr && p_source->IsStarted())
        OutputStrainResult(GetStrainShape(false));
}

void URulerStrainTrace::PrepareRulerEdit(bool b_shell)
{
    // The drawer taking the input changes; the base keeps owning the main
    // one, which the destructor puts back.
    m_pOutliner = b_shell ? static_cast<UOutliner*>(m_pShellDrawer) : static_cast<UOutliner*>(m_pMainDrawer);
    m_bShellEdit = b_shell;
}

bool URulerStrainTrace::IsResultInstant()
{
    return IsAuto();
}

void URulerStrainTrace::SupplyInfoForCalculator(DrawerShapeInfo** pp_infos, int n_count)
{
    SupplyStrainRecord(pp_infos, n_count);
}

bool URulerStrainTrace::TempNeedUpdated()
{
    return IsAuto() && IsShadowRuler();
}

void URulerStrainTrace::RealTimeShell()
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    if (!IsAutoTraceResultReady() || !p_param->GetStrainShellState())
        return;
    m_bShellShown = true;
    ApplyShell(true, p_param->GetStrainShellThick(), 0);
}

void URulerStrainTrace::CopyStrainShadow(URulerStrain* p_source, UPoint offset, int n_reason, bool b_shell)
{
    if (!IsFinished())
        return;
    ChangeColor(RULER_COLOR_TYPE(1));
    UDrawerTrace* p_drawer = b_shell ? m_pShellDrawer : m_pMainDrawer;
    if (p_source != nullptr && p_drawer != nullptr)
    {
        p_drawer->PrepareShadow();
        p_drawer->Shadow(b_shell ? p_source->GetShellOutliner() : p_source->GetOutliner(0), offset);
    }
    if (CanOutputOnShadow(n_reason, b_shell))
        OutputStrainResult(GetStrainShape(false));
}

bool URulerStrainTrace::IsAutoTraceResultReady()
{
    if (!IsAuto() || EmptyTrace(m_pMainDrawer) || IsReActived())
        return false;
    return std::any_of(std::begin(kShellMeanings), std::end(kShellMeanings),
                       [this](int32_t n_meaning) { return CheckResultType(n_meaning); });
}

UOutliner* URulerStrainTrace::GetShellOutliner()
{
    return m_pShellDrawer;
}

const UShape* URulerStrainTrace::GetStrainShape(bool b_shell)
{
    const UDrawerTrace* p_drawer = b_shell ? m_pShellDrawer : m_pMainDrawer;
    return p_drawer != nullptr ? p_drawer->GetEroseData() : nullptr;
}

void URulerStrainTrace::BuildShell(float f_pixels)
{
    if (m_pShellDrawer != nullptr)
        m_pShellDrawer->Shell(m_pMainDrawer, f_pixels);
    if (GetUIProxy() != nullptr)
        GetUIProxy()->SetSupportEditShell(f_pixels > 1.0F && m_bShellShown);
}

void URulerStrainTrace::OnOutlinerFinished(UOutliner*)
{
    if (IsReActived())
        m_pOutliner = m_pMainDrawer;
    if (m_pOutliner != nullptr)
        m_pOutliner->SetSelected(false);
    FinishMeasure();
    CollectMeasCase();
}
