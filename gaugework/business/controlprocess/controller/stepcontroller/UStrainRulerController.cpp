/*
 * Carries the strain shell and shadow settings between frame records, the shared UMeasParamMng and
 * the layer. Save copies the shared settings into the frame; Load puts them back and then sends
 * messages so that the display follows. Shell and DoShadow each fill a parameter block and send it
 * to the layer, while the shell data window is switched by a published message. The settings live
 * in the UMeasParamMng singleton, not in this object, so loading one frame changes them for every
 * user of it.
 */
#include "UStrainRulerController.h"

#include "UDoShadowParam.h"
#include "UDoShellParam.h"
#include "UFrmControllerData.h"
#include "UMeasDefFacade.h"
#include "UMeasParamMng.h"

#include <cmath>
#include <cstdint>

namespace
{
constexpr int kStrainCtlShadow = 26291;
constexpr int kStrainCtlShell = 26292;
// Published: shows or hides the shell data window of a result group.
constexpr int kStrainCtlShellDataWindow = 5369;
// A frame being loaded switches the shell on by itself.
constexpr int32_t kStrainCtlPathFrameLoad = 6;
constexpr int32_t kStrainCtlShadowPath = -1;
constexpr float kStrainCtlZeroThickness = 1e-6f;
// A kind that frame records may hold besides the named ones.
constexpr int32_t kStrainCtlRatioKind = 3;

// Passes only the address, with no copy and no ownership. The callers here hand over locals, so
// the pointer is dead once they return.
template <typename T>
long long StrainCtlPtrParam(T* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

UStrainRulerController::UStrainRulerController(UObject* p_parent, int32_t n_ruler_id, int16_t n_channel,
                                               RULER_TYPE e_ruler_type, int32_t n_output_count,
                                               const UMeasResult::VALUE_MEANING* p_outputs, bool b_strain,
                                               int32_t n_result_group_id)
    : URulerController(p_parent, n_ruler_id, n_channel, e_ruler_type, n_output_count, p_outputs, 0),
      m_bStrain(b_strain), m_nResultGroupId(n_result_group_id)
{
}

UStrainRulerController::~UStrainRulerController() = default;

void UStrainRulerController::Save(UFrmControllerData& frame)
{
    URulerController::Save(frame);
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    frame.m_bShadow = p_param->GetStrainShadowState();
    // Thickness 0 doubles as "shell off" in the record: a shell of 2.5 that is switched off is
    // saved as 0, and its thickness is lost.
    frame.m_fShellThick = p_param->GetStrainShellState() ? p_param->GetStrainShellThick() : 0.0f;
}

void UStrainRulerController::Load(UFrmControllerData& frame)
{
    URulerController::Load(frame);
    LoadStrain(frame);
}

void UStrainRulerController::LoadStrain(const UFrmControllerData& frame)
{
    const float f_thickness = frame.m_fShellThick;
    // Undoes the encoding of Save: 0 gives false, 2.5 gives true. The tolerance absorbs rounding,
    // and a negative thickness beyond it also counts as on.
    const bool b_shell = !(std::fabs(f_thickness) <= kStrainCtlZeroThickness);
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    // The shared settings are written before any message goes out, so a reader woken by one finds
    // the values of this frame.
    p_param->SetStrainShellState(b_shell);
    p_param->SetStrainShellThick(f_thickness);
    p_param->SetStrainShadowState(frame.m_bShadow);
    // A histogram frame without a shell has no shell data to list, so its window is hidden (0).
    if (!b_shell && GetFrameControllerType() == CONTROLLER_STRAIN_HIST)
    {
        int32_t n_group = m_nResultGroupId;
        PublishMessage(kStrainCtlShellDataWindow, 0, StrainCtlPtrParam(&n_group));
    }
    if (b_shell)
        Shell(true, f_thickness, static_cast<SpecialPath>(kStrainCtlPathFrameLoad));
    // Sent from both sides of a ratio, unlike the shell, which returns early when m_bStrain is
    // set. A frame without shadow sends nothing here.
    if (frame.m_bShadow)
        DoShadow(frame.m_bShadow, b_shell, f_thickness);
}

void UStrainRulerController::GetValue(int32_t* p_value)
{
    if (p_value == nullptr)
        return;
    // The ratio kinds answer which side this ruler is; every other kind 2.
    const Controller_What e_type = GetCurrentControllerType();
    if (e_type == kStrainCtlRatioKind || e_type == CONTROLLER_STRAIN_RATIO)
        *p_value = m_bStrain ? 1 : 0;
    else
        *p_value = 2;
}

void UStrainRulerController::Shell(bool b_show, float f_thickness, SpecialPath e_path)
{
    // The reference side of a ratio shows no shell of its own.
    if (m_bStrain)
        return;
    UDoShellParam param;
    param.m_nRulerId = GetRulerId();
    param.m_bShellOn = b_show;
    param.m_fShellThickness = f_thickness;
    param.m_bHistogram = IsStrainHist();
    param.m_nGroupId = m_nResultGroupId;
    param.m_ePath = e_path;
    SendToLayer(kStrainCtlShell, 0, StrainCtlPtrParam(&param));
}

void UStrainRulerController::Shadow(bool b_show)
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    // The shadow message also carries the shell settings, taken here from the shared parameters;
    // LoadStrain passes those of the frame.
    DoShadow(b_show, p_param->GetStrainShellState(), p_param->GetStrainShellThick());
}

void UStrainRulerController::DoShadow(bool b_show, bool b_shell, float f_thickness)
{
    UDoShadowParam param;
    param.m_nRulerId = GetRulerId();
    param.m_nChannel = GetChannel();
    param.m_bShadowOn = b_show;
    param.m_bRatioSide = m_bStrain;
    param.m_bShellOn = b_shell;
    param.m_fShellThickness = f_thickness;
    param.m_pRulerIdentify = this;
    param.m_ePath = static_cast<SpecialPath>(kStrainCtlShadowPath);
    param.m_bKeepOutput = true;
    SendToLayer(kStrainCtlShadow, 0, StrainCtlPtrParam(&param));
}

void UStrainRulerController::SetShellDataWindowVisible(bool b_visible, int32_t n_value)
{
    // Only a current histogram controller publishes; for other kinds the call does nothing.
    if (GetCurrentControllerType() != CONTROLLER_STRAIN_HIST)
        return;
    int32_t n_copy = n_value;
    PublishMessage(kStrainCtlShellDataWindow, static_cast<short>(b_visible ? 1 : 0), StrainCtlPtrParam(&n_copy));
}

bool UStrainRulerController::IsStrainHist()
{
    return UMeasDefFacade::IsStrainHistOp(GetMeasOpId());
}
