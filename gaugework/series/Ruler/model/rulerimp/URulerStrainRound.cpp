/*
 * Measures strain in a circle, with a second round drawer for the shell. Unlike the ellipse, the
 * circle can be sized by command, and it passes live shape updates on to measurement while it
 * mirrors an unfinished source. When its first point is fixed, it outputs the results again as
 * final ones if a related image shows elastography. Both drawers get the measuring region and the
 * scale once, at construction. IsTwoAxes is not overridden, so the strain records of circles say
 * false.
 */
#include "URulerStrainRound.h"

#include "UException.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "URoundDrawer.h"
#include "URulerPointLocate.h"
#include "URulerResultCalculator.h"

#include <vector>

URulerStrainRound::URulerStrainRound(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : URulerStrain(p_parent, n_id, info, p_port)
{
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    const bool b_cross = p_preset != nullptr && p_preset->GetCursorType() != 0;
    const URect region = GetMeasRegion();
    const float f_scale = MmPerPixel();
    m_pShellDrawer = new URoundDrawer(this, region, f_scale, b_cross);
    // The shell starts as a zero circle and gets its size only when BuildShell runs.
    m_pShellDrawer->ResetEllipseToZero();
    AttachShellObserver(m_pShellDrawer, 0);
    m_pShellDrawer->SetToLastState();
    ColourShell();

    m_pMainDrawer = new URoundDrawer(this, region, f_scale, b_cross);
    AttachObserver(m_pMainDrawer, 0);
    m_pMainDrawer->SetPenStyle(LINE_TYPE(0));
    ApplyCursorShapeMng(m_pMainDrawer, m_info);
    BindDrawer(m_pMainDrawer);
}

URulerStrainRound::~URulerStrainRound()
{
    // The base deletes the main drawer, which was bound to it; only the shell drawer is deleted
    // here.
    m_pMainDrawer = nullptr;
    delete m_pShellDrawer;
    m_pShellDrawer = nullptr;
}

void URulerStrainRound::SetMeasure()
{
    // Labels come first, so they are set when measuring starts. The call below names URuler
    // directly and so passes over any handling in the classes between.
    ResetLabelName();
    URuler::SetMeasure();
}

void URulerStrainRound::ResetLabelName()
{
    LabelDrawers(m_pMainDrawer, m_pShellDrawer);
}

// The show flag is ignored: the source's circle is copied on each call, with no simulated cursor
// in its place.
void URulerStrainRound::RealTimeShadow(URuler* p_source, UPoint offset, bool)
{
    uint32_t n_colour = ShadowColour();
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    if (IsFinished() && p_preset != nullptr)
        n_colour = p_preset->GetRestingRulerColor();
    ChangeColor(n_colour);
    if (p_source == nullptr || m_pMainDrawer == nullptr)
        return;
    m_pMainDrawer->SetToLastState();
    m_pMainDrawer->Shadow(p_source->GetOutliner(0), offset);
    // A finished ruler is only redrawn here; its results go out through CopyStrainShadow. What
    // follows updates the measurement of one still being placed.
    if (IsFinished())
        return;
    // A shadow ruler needs elastography on its image; another ruler is stopped only when
    // elastography is off and shadows are on.
    const bool b_elasto = IsElastoOnImage();
    const bool b_shadow_on = UMeasParamMng::GetInstance()->GetStrainShadowState();
    if (IsShadowRuler())
    {
        if (!b_elasto)
            return;
        if (!b_shadow_on)
        {
            ZUF_ASSERT(false);
            return;
        }
    }
    else if (!b_elasto && b_shadow_on)
    {
        return;
    }
    OnShapeUpdated(m_pMainDrawer);
}

bool URulerStrainRound::IsResultInstant()
{
    return true;
}

void URulerStrainRound::SupplyInfoForCalculator(DrawerShapeInfo** pp_infos, int n_count)
{
    SupplyStrainRecord(pp_infos, n_count);
}

bool URulerStrainRound::TempNeedUpdated()
{
    return true;
}

// Deliberately empty, so the base's handling of the first point's movement does not run for this
// ruler.
void URulerStrainRound::HandleFirstPointMove(UPoint)
{
}

// Searches the images related to the view's image for the first one with elastography on. If there
// is none, the results stay as they are.
void URulerStrainRound::HandleFirstPointFixed()
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    const UGUID* p_view_img = GetViewImage();
    URulerResultCalculator* p_calc = GetRulerCalculator();
    if (p_img == nullptr || p_view_img == nullptr || p_calc == nullptr)
        return;
    std::vector<UGUID> related;
    p_img->GetRelativeImgList(*p_view_img, related);
    for (const UGUID& img : related)
    {
        if (!p_img->IsElastoOn(img))
            continue;
        // Once: the results the related elastography image shows are no
        // longer temporary.
        p_calc->ClearResult();
        // The temporary mark must be taken off before the output, or the results would go out as
        // temporary again.
        p_calc->SetTempResult(false);
        p_calc->OutputResult();
        p_calc->ClearResult();
        // Leaving after the first match keeps a second elastography image from causing another
        // output.
        return;
    }
}

void URulerStrainRound::ParseCommand(URulerCmd* p_cmd)
{
    if (const auto* p_locate = dynamic_cast<const URulerPointLocate*>(p_cmd))
    {
        // The X of the command is a diameter here, not a position: X = 40 calls UpdateRoundDiam
        // with 40.0, and Y is not read. Zero or a negative X changes nothing, but the command
        // still ends here.
        if (p_locate->GetPoint().GetX() > 0 && m_pMainDrawer != nullptr)
            m_pMainDrawer->UpdateRoundDiam(static_cast<float>(p_locate->GetPoint().GetX()));
        return;
    }
    URulerStrain::ParseCommand(p_cmd);
}

void URulerStrainRound::CopyStrainShadow(URulerStrain* p_source, UPoint offset, int n_reason, bool)
{
    if (!IsFinished())
        return;
    ChangeColor(RULER_COLOR_TYPE(1));
    if (p_source != nullptr && m_pMainDrawer != nullptr)
    {
        // The same order as for the ellipse: prepare, copy, then output from the copied circle.
        m_pMainDrawer->PrepareShadow();
        m_pMainDrawer->Shadow(p_source->GetOutliner(0), offset);
    }
    if (CanOutputOnShadow(n_reason, false))
        OutputStrainResult(GetStrainShape(false));
}

// The result points to a member refreshed by each call, so a caller that needs the earlier circle
// must copy it first. It is null when the drawer has no circle to give.
const UShape* URulerStrainRound::GetStrainShape(bool b_shell)
{
    URoundDrawer* p_drawer = b_shell ? m_pShellDrawer : m_pMainDrawer;
    UEllipse& shape = b_shell ? m_shellShape : m_mainShape;
    if (p_drawer == nullptr || !p_drawer->GetCircle(shape))
        return nullptr;
    return &shape;
}

// f_pixels is the distance from the main circle, already converted from millimetres by ApplyShell.
void URulerStrainRound::BuildShell(float f_pixels)
{
    if (m_pShellDrawer != nullptr)
        m_pShellDrawer->Shell(m_pMainDrawer, f_pixels);
}
