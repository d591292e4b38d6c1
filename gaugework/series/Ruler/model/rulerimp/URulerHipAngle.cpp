/*
 * Holds two line drawers and an angle mark and decides which of them is current. Clicks go to the
 * current drawer, and the state queries treat the second line as the end of the measurement, so
 * the mark is not a step of its own. Re-activating picks one line and removes the mark, which has
 * to be drawn again when the edit ends. Drawing it is left to derived classes.
 */
#include "URulerHipAngle.h"

#include "UAngleMarkDrawer.h"
#include "UJointDrawer.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"

URulerHipAngle::URulerHipAngle(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port, int n_variant)
    : UMultipleOutlinerRuler(p_parent, info, p_port), m_nVariant(n_variant)
{
    m_pJointDrawer1 = new UJointDrawer(this, 1);
    m_pJointDrawer2 = new UJointDrawer(this, 2);
    for (UJointDrawer* p_drawer : {m_pJointDrawer1, m_pJointDrawer2})
    {
        AttachObserver(p_drawer, 0);
        p_drawer->SetPenStyle(2, 8, 1);
        ApplyCursorShapeMng(p_drawer, m_info);
    }
    // Every variant other than 0 takes the second form of the mark.
    m_pAngleMark = n_variant == 0 ? new UAngleMarkDrawer(this, 0, -1, true) : new UAngleMarkDrawer(this, -1, 1, true);
    AttachObserver(m_pAngleMark, 0);
    ApplyCursorShapeMng(m_pAngleMark, m_info);

    // On a turned image the base line starts upright.
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    const UGUID* p_image = GetViewImage();
    if (p_img != nullptr && p_image != nullptr)
    {
        const int n_rotation = p_img->GetBImgRoatation(*p_image);
        if (n_rotation == 90 || n_rotation == 270)
            m_pJointDrawer1->SetInitialAngle(90);
    }
    // The order is the order of placing, with the mark after both lines; the fourth place stays
    // empty.
    BindDrawers(m_pJointDrawer1, m_pJointDrawer2, m_pAngleMark, nullptr);
}

URulerHipAngle::~URulerHipAngle()
{
    m_pJointDrawer1 = nullptr;
    m_pJointDrawer2 = nullptr;
    m_pAngleMark = nullptr;
}

void URulerHipAngle::SimulateOnMouseLBDown(int x, int y)
{
    ApplyChannel();
    // Only the first click on a temporary ruler runs the start steps; later clicks go straight to
    // the current drawer.
    if (IsTemp())
    {
        SetMouseTransparent(false);
        SetCanvasTransparent(true);
        m_bStarted = true;
        CaptureMouse();
        if (m_info.m_pOwner != nullptr)
            m_info.m_pOwner->OnRulerStart();
        HandleFirstPointFixed();
    }
    if (m_pOutliner != nullptr)
    {
        m_pOutliner->OnMouseLBDown(x, y);
        OutputShadowUnlessShadow();
    }
}

bool URulerHipAngle::IsFinishing()
{
    return m_pOutliner != nullptr && IsStarted() && !IsFinished() && m_pOutliner == GetLastDrawer();
}

void URulerHipAngle::ReActive(int x, int y)
{
    // The flag tells the finish handling of a derived class that this is an edit, so that it goes
    // back to the mark and not on to the next line.
    m_bReActived = true;
    const UPoint at(static_cast<int16_t>(x), static_cast<int16_t>(y));
    // On equal distances the earlier line.
    m_pOutliner = m_pJointDrawer2->GetXAxis().DistanceTo(at) < m_pJointDrawer1->GetXAxis().DistanceTo(at)
                      ? m_pJointDrawer2
                      : m_pJointDrawer1;
    // The mark belongs to the old angle and would be wrong as soon as the line moves.
    m_pAngleMark->EraseAngleMark(-1);
    URuler::ReActive(x, y);
}

bool URulerHipAngle::IsInRect(const URect& rect)
{
    return m_pJointDrawer1->IsInRect(rect) && m_pJointDrawer2->IsInRect(rect);
}

UOutliner* URulerHipAngle::GetLastDrawer()
{
    return m_pJointDrawer2;
}

UOutliner* URulerHipAngle::GetDrawerForLastState()
{
    return m_pJointDrawer2;
}

int URulerHipAngle::GetDrawerCount()
{
    return 2;
}

void URulerHipAngle::OnOutlinerCancelled(UOutliner* p_drawer, CANCEL_STATE e_state)
{
    // The base class steps back first; the test below reads the current drawer as that step leaves
    // it, so the two must not be swapped.
    UMultipleOutlinerRuler::OnOutlinerCancelled(p_drawer, e_state);
    if (m_pOutliner == m_pJointDrawer1)
        CancelMeasure();
}

bool URulerHipAngle::OnGetValue(int n_kind, void* p_value)
{
    // The point is filled in although the method returns false, so a caller has to look at the
    // point and not at the return value.
    if (n_kind == 0 && p_value != nullptr)
        *static_cast<UPoint*>(p_value) = GetRulerPosi();
    return false;
}
