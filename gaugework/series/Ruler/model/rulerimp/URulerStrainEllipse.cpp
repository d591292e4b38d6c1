/*
 * Measures strain in an ellipse and mirrors ellipses from other rulers, using one drawer for the
 * region and one for its shell. The main drawer is bound to the base and takes part in placement;
 * the shell drawer is attached separately and gets its geometry from the main one in BuildShell.
 * RealTimeShadow follows a source while it is being drawn, and CopyStrainShadow takes over the
 * finished shape and may output its results.
 */
#include "URulerStrainEllipse.h"

#include "UEllipseDrawer.h"
#include "UMeasPresetInfoAccessor.h"

URulerStrainEllipse::URulerStrainEllipse(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : URulerStrain(p_parent, n_id, info, p_port)
{
    // This drawer is never given to BindDrawer, so the base does not delete it and the destructor
    // here must.
    m_pShellDrawer = new UEllipseDrawer(this);
    AttachShellObserver(m_pShellDrawer, 0);
    m_pShellDrawer->SetIsSaveLine(false);
    m_pShellDrawer->SetToLastState();
    ColourShell();

    m_pMainDrawer = new UEllipseDrawer(this);
    AttachObserver(m_pMainDrawer, 0);
    m_pMainDrawer->SetPenStyle(LINE_TYPE(0));
    m_pMainDrawer->SetStarkSize(PresetCursorSize());
    ApplyCursorShapeMng(m_pMainDrawer, m_info);
    m_pMainDrawer->SetIsSaveLine(false);
    BindDrawer(m_pMainDrawer);
}

URulerStrainEllipse::~URulerStrainEllipse()
{
    // The single-drawer base deletes the main drawer.
    m_pMainDrawer = nullptr;
    delete m_pShellDrawer;
    m_pShellDrawer = nullptr;
}

void URulerStrainEllipse::ResetLabelName()
{
    LabelDrawers(m_pMainDrawer, m_pShellDrawer);
}

void URulerStrainEllipse::RealTimeShadow(URuler* p_source, UPoint offset, bool b_show)
{
    uint32_t n_colour = ShadowColour();
    if (b_show)
    {
        UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
        // A finished ruler is shown in the resting colour; before that, or without a preset, the
        // shadow colour stays.
        if (IsFinished() && p_preset != nullptr)
            n_colour = p_preset->GetRestingRulerColor();
        ChangeColor(n_colour);
        if (p_source != nullptr && m_pMainDrawer != nullptr)
        {
            m_pMainDrawer->SetToLastState();
            m_pMainDrawer->Shadow(p_source->GetOutliner(0), offset);
        }
        return;
    }
    if (m_pMainDrawer == nullptr)
        return;
    // With nothing to mirror, the old ellipse goes and a simulated cursor marks the source's
    // position: (100, 80) shifted by (320, 0) is shown at (420, 80). The sums are narrowed to 16
    // bits and must fit.
    m_pMainDrawer->ClearEllipse();
    m_pMainDrawer->EraseAll();
    if (p_source != nullptr)
    {
        const UPoint last = p_source->GetCursorLastPosi();
        m_pMainDrawer->ShowSimulatedCursor(n_colour, m_pMainDrawer->GetFirstStarMarkHandlerIndex(),
                                           UPoint(static_cast<int16_t>(last.GetX() + offset.GetX()),
                                                  static_cast<int16_t>(last.GetY() + offset.GetY())),
                                           true);
    }
}

bool URulerStrainEllipse::IsResultInstant()
{
    return true;
}

void URulerStrainEllipse::SupplyInfoForCalculator(DrawerShapeInfo** pp_infos, int n_count)
{
    SupplyStrainRecord(pp_infos, n_count);
}

void URulerStrainEllipse::CopyStrainShadow(URulerStrain* p_source, UPoint offset, int n_reason, bool)
{
    if (!IsFinished())
        return;
    ChangeColor(RULER_COLOR_TYPE(1));
    if (p_source != nullptr && m_pMainDrawer != nullptr)
    {
        // PrepareShadow has to come before the copy, and the copy before the output below, which
        // reads the main drawer's new shape.
        m_pMainDrawer->PrepareShadow();
        m_pMainDrawer->Shadow(p_source->GetOutliner(0), offset);
    }
    // The reason is passed with b_shell false, so on a shadow ruler reason 1 copies the shape
    // without output.
    if (CanOutputOnShadow(n_reason, false))
        OutputStrainResult(GetStrainShape(false));
}

// Hands out the address of a member that the next call with the same b_shell overwrites. Null
// means no drawer or no ellipse to give.
const UShape* URulerStrainEllipse::GetStrainShape(bool b_shell)
{
    UEllipseDrawer* p_drawer = b_shell ? m_pShellDrawer : m_pMainDrawer;
    UEllipse& shape = b_shell ? m_shellShape : m_mainShape;
    if (p_drawer == nullptr || !p_drawer->GetEllipse(shape))
        return nullptr;
    return &shape;
}

void URulerStrainEllipse::BuildShell(float f_pixels)
{
    if (m_pShellDrawer != nullptr)
        m_pShellDrawer->Shell(m_pMainDrawer, f_pixels);
}

bool URulerStrainEllipse::IsTwoAxes()
{
    // Without a main drawer the ellipse counts as having two axes.
    return m_pMainDrawer == nullptr || m_pMainDrawer->IsTwoAxes();
}
