/*
 * Holds what the strain rulers share: applying the shell, deciding whether results may go out,
 * building the strain record and composing the labels. The derived ruler supplies the geometry
 * through GetStrainShape and BuildShell, and this code calls those without knowing the kind of
 * drawer. ApplyShell updates the port's control, has the shell built and then ends in
 * OutputStrainResult, which fills a record and passes it to the calculator. Whether anything is
 * output depends on three states read afresh each time: elastography on the view's image, the
 * global shadow state and whether this ruler is itself a shadow.
 */
#include "URulerStrain.h"

#include "StrainDrawerShapeInfo.h"
#include "UBasicControllerInterface.h"
#include "UException.h"
#include "UGraphObject.h"
#include "ULayoutInfoFile.h"
#include "UMail.h"
#include "UMeasDefFacade.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMessage.h"
#include "UObserverFactory.h"
#include "UObserverFactoryFetcher.h"
#include "UOutliner.h"
#include "UPointExport.h"
#include "URulerNameCmd.h"
#include "URulerResultCalculator.h"
#include "URulerUIProxy.h"
#include "UShapePersistObject.h"
#include "UStrainResultCalculator.h"

#include <cmath>
#include <cstdint>

namespace
{
constexpr float kTolerance = 1e-6F;
constexpr int kShearWave = 1;
constexpr const char* kShearWaveColour = "SWEI_IMG_RULER_ACTIVE_COLOR";

UMeasImgInterface* ImgSide()
{
    return UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
}
} // namespace

URulerStrain::URulerStrain(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
}

URulerStrain::~URulerStrain()
{
    // The layer updates its shell-thickness label.
    if (!IsShadowRuler())
        PostMessage(s_nLayerId, s_nLayerStrainRulerGone, 0, 0);
}

void URulerStrain::MouseLBDown(UMessage* p_msg)
{
    // The strain statistics are taken on a frozen image only.
    if (p_msg != nullptr && !CheckImageFrozen())
    {
        UMail::MessageBeHandled(p_msg);
        return;
    }
    USingleOutlinerRuler::MouseLBDown(p_msg);
}

bool URulerStrain::IsResultInstant()
{
    // The shapes that can be measured while they are drawn override this with true.
    return false;
}

void URulerStrain::ParseCommand(URulerCmd* p_cmd)
{
    if (const auto* p_name = dynamic_cast<const URulerNameCmd*>(p_cmd))
    {
        // A name command ends here; all other commands go on to the base.
        m_strLabel = p_name->GetRulerName();
        return;
    }
    USingleOutlinerRuler::ParseCommand(p_cmd);
}

const char* URulerStrain::OnQueryName()
{
    // The pointer is into m_strLabel, so it holds only until the next name command or the end of
    // the ruler.
    return m_strLabel.c_str();
}

// The parent writes the scale through the address packed into the request's last argument. Without
// an answer the result stays 0, so test it before dividing by it.
float URulerStrain::MmPerPixel()
{
    float f_scale = 0.0F;
    ParentRequest(s_nReqDistanceScale, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&f_scale)));
    return f_scale;
}

bool URulerStrain::IsElastoOnImage()
{
    UMeasImgInterface* p_img = ImgSide();
    const UGUID* p_view_img = GetViewImage();
    return p_img != nullptr && p_view_img != nullptr && p_img->IsElastoOn(*p_view_img);
}

bool URulerStrain::IsShearWaveImage()
{
    UMeasImgInterface* p_img = ImgSide();
    const UGUID* p_view_img = GetViewImage();
    return p_img != nullptr && p_view_img != nullptr && p_img->GetElastoType(*p_view_img) == kShearWave;
}

// Shear wave images take the colour from the layout file, other images from the preset; without a
// preset the result is 0.
uint32_t URulerStrain::ShadowColour()
{
    if (IsShearWaveImage())
        return static_cast<uint32_t>(ULayoutInfoFile::GetInstance()->GetKeyValue(kShearWaveColour));
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    return p_preset != nullptr ? p_preset->GetSimulatedCursorColor() : 0;
}

// The colour goes to the port and not to a drawer, so the derived constructors can call this
// before their main drawer exists.
void URulerStrain::ColourShell()
{
    if (GetUIProxy() == nullptr)
        return;
    if (IsShearWaveImage())
        GetUIProxy()->ChangeShellColor(
            static_cast<uint32_t>(ULayoutInfoFile::GetInstance()->GetKeyValue(kShearWaveColour)));
    else
        GetUIProxy()->ChangeShellColor(RULER_COLOR_TYPE(0));
}

// A shadow ruler needs elastography on its own image. Another ruler is held back in one case only:
// elastography is off while shadows are on.
bool URulerStrain::ShellOutputAllowed()
{
    const bool b_elasto = IsElastoOnImage();
    const bool b_shadow_on = UMeasParamMng::GetInstance()->GetStrainShadowState();
    if (IsShadowRuler())
    {
        if (!b_elasto)
            return false;
        if (!b_shadow_on)
        {
            ZUF_ASSERT(false);
            return false;
        }
        return true;
    }
    return b_elasto || !b_shadow_on;
}

void URulerStrain::ApplyShell(bool b_show, float f_thickness, int n_reason)
{
    // A shell needs a settled region: either the ruler is finished or an automatic trace has its
    // result. The base answers false for the trace, so by default only finished rulers pass.
    if (!IsFinished() && !IsAutoTraceResultReady())
        return;
    if (b_show)
    {
        const float f_scale = MmPerPixel();
        // Millimetres become pixels: 2 mm at 0.1 mm per pixel gives 20. A scale within 1e-6 of
        // zero is passed on itself, which avoids the division and gives a distance of practically
        // nothing.
        const float f_pixels = std::fabs(f_scale) > kTolerance ? f_thickness / f_scale : f_scale;
        // A thickness of zero switches the control off and marks the shell empty, yet BuildShell
        // still runs so that the drawer follows the new distance. The control's value must be set
        // before SetGuiElement, which gets its address; it is a member so that the address
        // outlives this call.
        m_bShellControl = std::fabs(f_thickness) > kTolerance;
        m_bShellEmpty = !m_bShellControl;
        SetGuiElement(s_nShellElement, &m_bShellControl);
        BuildShell(f_pixels);
        m_bShellEdit = false;
    }
    else
    {
        // Hiding changes the control and the empty mark only: the shell drawer is not rebuilt and
        // m_bShellEdit keeps its value.
        m_bShellControl = false;
        SetGuiElement(s_nShellElement, &m_bShellControl);
        m_bShellEmpty = true;
    }
    // Reasons 6 and 7 stop here, after the shell and its control have been updated.
    if (n_reason == s_nReasonNoOutputA || n_reason == s_nReasonNoOutputB)
        return;

    const bool b_elasto = IsElastoOnImage();
    const bool b_shadow_on = UMeasParamMng::GetInstance()->GetStrainShadowState();
    if (IsShadowRuler())
    {
        if (!b_elasto)
            return;
        if (b_shadow_on)
        {
            // With shadows on, a shadow ruler outputs for reasons 3 and 5 only; reason 1, for
            // example, updates the shell and returns.
            if (n_reason != 3 && n_reason != 5)
                return;
        }
        else
        {
            // A shadow ruler exists only while shadows are on.
            ZUF_ASSERT(false);
        }
    }
    else if (!b_elasto && b_shadow_on)
    {
        return;
    }
    // The main region is passed even when a shell was applied; FillStrainRecord adds the shell as
    // the second shape.
    OutputStrainResult(GetStrainShape(false));
}

void URulerStrain::CopyStrainShadow(URulerStrain*, UPoint, int, bool)
{
}

bool URulerStrain::IsAutoTraceResultReady()
{
    return false;
}

UOutliner* URulerStrain::GetShellOutliner()
{
    return nullptr;
}

bool URulerStrain::IsTwoAxes()
{
    return false;
}

// Follows the rule of ShellOutputAllowed, with the reason added: 6 and 7 never output, and on a
// shadow ruler reason 1 outputs only when b_shell is set.
bool URulerStrain::CanOutputOnShadow(int n_reason, bool b_shell)
{
    if (n_reason == s_nReasonNoOutputA || n_reason == s_nReasonNoOutputB)
        return false;
    const bool b_elasto = IsElastoOnImage();
    const bool b_shadow_on = UMeasParamMng::GetInstance()->GetStrainShadowState();
    if (!IsShadowRuler())
        return b_elasto || !b_shadow_on;
    if (!b_elasto)
        return false;
    if (!b_shadow_on)
    {
        ZUF_ASSERT(false);
        return false;
    }
    return n_reason == 1 ? b_shell : true;
}

// Stricter than CanOutputOnShadow for a ruler that is no shadow: elastography must be on, whatever
// the shadow state.
bool URulerStrain::CanOutputStrainResult()
{
    const bool b_elasto = IsElastoOnImage();
    if (!IsShadowRuler())
        return b_elasto;
    const bool b_shadow_on = UMeasParamMng::GetInstance()->GetStrainShadowState();
    if (b_shadow_on)
        return b_elasto;
    ZUF_ASSERT(false);
    return false;
}

void URulerStrain::FillStrainRecord(StrainDrawerShapeInfo& record, const UShape* p_region, bool b_two_axes)
{
    // Only the pointer is stored. The shape belongs to the ruler, so the record must not be used
    // after the ruler is gone.
    record.m_pShape = p_region;
    record.m_bTwoAxes = b_two_axes;
    record.m_bSecondRegion = m_bShellShown;
    UBasicControllerInterface* p_owner = m_info.m_pOwner;
    record.m_bRatio = p_owner != nullptr && UMeasDefFacade::IsStrainRatioSubOp(p_owner->GetOpMeasId());
    // While no shell is shown this is the main shape again, so m_bSecondRegion tells whether there
    // really is a second region.
    record.m_pSecondShape = GetStrainShape(m_bShellShown);
    // The frame is looked for in order: a shadow ruler uses the frame set on it, another ruler
    // that of its first persistent object. If this leaves a negative number, such as the initial
    // -1 of m_nShadowFrame, the current frame is taken.
    int32_t n_page = -1;
    if (IsShadowRuler())
        n_page = m_nShadowFrame;
    else if (GetPersistObjects() != nullptr && GetPersistObjectCount() > 0 && GetPersistObjects()[0] != nullptr)
        n_page = GetPersistObjects()[0]->m_nFrmNo;
    if (n_page < 0)
        n_page = QueryCurrentFrameNo();
    record.m_nPageNo = n_page;
    // For other images the value type stays as the record's constructor set it.
    if (IsShearWaveImage())
        record.m_nValueType = static_cast<int32_t>(UMeasParamMng::GetInstance()->GetElasSWEIMetricType());
}

void URulerStrain::SupplyStrainRecord(DrawerShapeInfo** pp_infos, int n_count)
{
    if (pp_infos == nullptr || n_count < 1)
        return;
    auto* p_record = new StrainDrawerShapeInfo();
    if (pp_infos[0] != nullptr)
    {
        // Points and frame number must be taken over before the old entry is deleted below.
        p_record->m_vecPoints = pp_infos[0]->m_vecPoints;
        p_record->m_nFrmNo = pp_infos[0]->m_nFrmNo;
    }
    FillStrainRecord(*p_record, GetStrainShape(false), IsTwoAxes());
    // The caller deletes whatever entry 0 holds after the calculation.
    delete pp_infos[0];
    pp_infos[0] = p_record;
}

void URulerStrain::OutputStrainResult(const UShape* p_shape)
{
    auto* p_calc = dynamic_cast<UStrainResultCalculator*>(GetRulerCalculator());
    if (m_info.m_pOwner == nullptr || p_shape == nullptr || p_calc == nullptr)
        return;
    StrainDrawerShapeInfo record;
    FillStrainRecord(record, p_shape, IsTwoAxes());
    // Clearing on both sides keeps earlier results out of this output and leaves none behind for
    // the next.
    p_calc->ClearResult();
    p_calc->FillResultSet(record, 1);
    p_calc->OutputResult();
    p_calc->ClearResult();
}

int URulerStrain::GetLabelKind()
{
    // GetValue gets the address of this 2, which is also the answer without an owner: the plain
    // label with no letter.
    int32_t n_kind = 2;
    if (m_info.m_pOwner != nullptr)
        m_info.m_pOwner->GetValue(&n_kind);
    return n_kind;
}

// With the identity "L", kind 0 gives "LA", or "A'" when primed; kind 1 gives "LB" either way;
// kind 2 gives "L", or nothing when primed. A shadow ruler has no label.
std::string URulerStrain::MakeLabelText(int n_kind, bool b_shadow, bool b_primed)
{
    if (b_shadow)
        return {};
    std::string str_identity;
    if (m_info.m_pOwner != nullptr)
    {
        if (const char* sz_identity = m_info.m_pOwner->GetCurRulerIdentify(); sz_identity != nullptr)
            str_identity = sz_identity;
    }
    // The channel name stands in when the owner is absent or gives a null or empty identity.
    if (str_identity.empty() && m_info.m_szChannelName != nullptr)
        str_identity = m_info.m_szChannelName;
    switch (n_kind)
    {
    case 0:
        return b_primed ? std::string("A'") : str_identity + "A";
    case 1:
        return str_identity + "B";
    case 2:
        return b_primed ? std::string() : str_identity;
    default:
        return {};
    }
}

void URulerStrain::LabelDrawers(UOutliner* p_main, UOutliner* p_shell)
{
    const int n_kind = GetLabelKind();
    if (p_main != nullptr)
        p_main->ResetLabelName(MakeLabelText(n_kind, IsShadowRuler(), false).c_str());
    if (p_shell != nullptr)
    {
        std::string str_shell;
        // The shell of kind 0 is "A'" without the identity, and kind 1 repeats the main label.
        // Kind 2 and shadow rulers pass an empty text, which replaces any earlier label.
        if (!IsShadowRuler() && n_kind == 0)
            str_shell = "A'";
        else if (!IsShadowRuler() && n_kind == 1)
            str_shell = MakeLabelText(1, false, false);
        p_shell->ResetLabelName(str_shell.c_str());
    }
    m_bLabelsSet = true;
}
