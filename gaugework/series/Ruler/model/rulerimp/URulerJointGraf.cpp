/*
 * Leads three lines and their angle marks through placing, editing and stepping back. When a line
 * is finished, the base class or the edit branch chooses the next drawer, PlaceNextLine gives a
 * newly current line its start, and UpdateAngleMark runs once the mark drawer is current. The
 * lines live in an array counted from 0 but are numbered from 1 outside. Derived classes change
 * the course through the virtual offsets, IsManualMode and UpdateAngleMark.
 */
#include "URulerJointGraf.h"

#include "UAngleMarkDrawer.h"
#include "UJointDrawer.h"
#include "UJointDrawerAggregate.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"

#include <cstdlib>

namespace
{
constexpr int kSmallestAlphaForBeta = 43;
constexpr int kAutomaticHip = 151;
} // namespace

URulerJointGraf::URulerJointGraf(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port)
    : UMultipleOutlinerRuler(p_parent, info, p_port)
{
    for (int i = 0; i < 3; ++i)
    {
        m_apJoints[i] = new UJointDrawer(this, i + 1);
        AttachObserver(m_apJoints[i], 0);
        m_apJoints[i]->SetPenStyle(2, 8, 1);
        ApplyCursorShapeMng(m_apJoints[i], m_info);
    }
    // The automatic measurement takes its three lines up again through the
    // aggregate, which also shows the marks.
    if (IsAutomatic())
    {
        // The aggregate takes the three lines, so they must exist by now. Both members then point
        // at the same object, which is why it is attached only once, through m_pAngleMark.
        m_pAggregate = new UJointDrawerAggregate(this, false, m_apJoints[0], m_apJoints[1], m_apJoints[2]);
        m_pAngleMark = m_pAggregate;
    }
    else
        m_pAngleMark = new UAngleMarkDrawer(this, 0, 1, true);
    AttachObserver(m_pAngleMark, 0);
    ApplyCursorShapeMng(m_pAngleMark, m_info);
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    const UGUID* p_image = GetViewImage();
    if (p_img != nullptr && p_image != nullptr)
    {
        const int n_rotation = p_img->GetBImgRoatation(*p_image);
        if (n_rotation == 90 || n_rotation == 270)
            m_apJoints[0]->SetInitialAngle(90);
    }
    // The order is the order of placing; the mark takes the fourth place, after the lines.
    BindDrawers(m_apJoints[0], m_apJoints[1], m_apJoints[2], m_pAngleMark);
}

URulerJointGraf::~URulerJointGraf()
{
    for (UJointDrawer*& p_joint : m_apJoints)
        p_joint = nullptr;
    m_pAngleMark = nullptr;
    m_pAggregate = nullptr;
}

bool URulerJointGraf::IsAutomatic() const
{
    return static_cast<int>(m_info.m_eRulerType) == kAutomaticHip;
}

UJointDrawer* URulerJointGraf::GetJointDrawer(int n_line) const
{
    // Lines count from 1, and a number outside 1 to 3 gives null.
    return n_line >= 1 && n_line <= 3 ? m_apJoints[n_line - 1] : nullptr;
}

void URulerJointGraf::SimulateOnMouseLBDown(int x, int y)
{
    ApplyChannel();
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

bool URulerJointGraf::IsFinishing()
{
    // Depends on GetLastDrawer for the type; where that returns null the ruler is never finishing,
    // as the current drawer is known to be set here.
    return m_pOutliner != nullptr && IsStarted() && !IsFinished() && m_pOutliner == GetLastDrawer();
}

void URulerJointGraf::ReActive(int x, int y)
{
    m_bReActived = true;
    const UPoint at(static_cast<int16_t>(x), static_cast<int16_t>(y));
    // On equal distances the earlier line.
    UJointDrawer* p_nearest = m_apJoints[0];
    for (UJointDrawer* p_joint : m_apJoints)
    {
        // With distances 5, 3 and 3 the second line wins, since only a strictly smaller distance
        // replaces the choice.
        if (p_joint->GetXAxis().DistanceTo(at) < p_nearest->GetXAxis().DistanceTo(at))
            p_nearest = p_joint;
    }
    m_pOutliner = p_nearest;
    // The marks show the angles before the edit; OnOutlinerFinished draws them again when it ends.
    m_pAngleMark->EraseAngleMark(-1);
    URuler::ReActive(x, y);
}

bool URulerJointGraf::IsInRect(const URect& rect)
{
    // All three lines have to lie inside; the marks are not tested.
    for (UJointDrawer* p_joint : m_apJoints)
    {
        if (!p_joint->IsInRect(rect))
            return false;
    }
    return true;
}

UOutliner* URulerJointGraf::GetLastDrawer()
{
    const int n_type = static_cast<int>(m_info.m_eRulerType);
    // For these types the third line ends the placing and the mark is no step of its own. An
    // automatic ruler that is not placed by hand leaves the answer to the base class, and other
    // types have no last drawer.
    if (n_type == 14 || n_type == 98 || (IsAutomatic() && IsManualMode()))
    {
        for (int i = 2; i >= 0; --i)
        {
            if (m_apJoints[i] != nullptr)
                return m_apJoints[i];
        }
        return nullptr;
    }
    if (IsAutomatic())
        return UMultipleOutlinerRuler::GetLastDrawer();
    return nullptr;
}

UOutliner* URulerJointGraf::GetDrawerForLastState()
{
    return m_apJoints[2];
}

int URulerJointGraf::GetDrawerCount()
{
    return 3;
}

void URulerJointGraf::OnOutlinerCancelled(UOutliner* p_drawer, CANCEL_STATE e_state)
{
    UMultipleOutlinerRuler::OnOutlinerCancelled(p_drawer, e_state);
    // Read after the base class has stepped back, so it is the drawer reached by that step which
    // decides.
    if (m_pOutliner == m_apJoints[0])
        CancelMeasure();
}

void URulerJointGraf::OnOutlinerFinished(UOutliner* p_drawer)
{
    // An edit goes directly to the mark. Moving on to a following line would let PlaceNextLine
    // reset a line the user has already placed.
    if (m_bReActived && m_pOutliner != m_pAngleMark)
    {
        m_pOutliner = m_pAngleMark;
        m_pAngleMark->SetToFirstState();
    }
    else
        UMultipleOutlinerRuler::OnOutlinerFinished(p_drawer);
    // Has to follow the choice above, because it looks at the drawer that has just become current;
    // when that is the first line or the mark it does nothing.
    PlaceNextLine();
    if (m_pOutliner == m_pAngleMark)
    {
        UpdateAngleMark();
        m_pAngleMark->BackToLastState();
    }
}

void URulerJointGraf::PlaceNextLine()
{
    // Both turns count from the base line, while the position comes from the line before. With the
    // base at 10 degrees and the default offsets, the second line starts at -45 and the third at
    // -110.
    const int a1 = m_apJoints[0]->GetAngle();
    if (m_pOutliner == m_apJoints[1])
        m_apJoints[1]->SetAngleAndPosi(static_cast<int16_t>(a1 + SecondLineOffset()),
                                       m_apJoints[0]->GetJointCursorPosi());
    else if (m_pOutliner == m_apJoints[2])
        m_apJoints[2]->SetAngleAndPosi(static_cast<int16_t>(a1 + ThirdLineOffset()),
                                       m_apJoints[1]->GetJointCursorPosi());
    else
        return;
    OnShapeUpdated(m_pOutliner);
}

bool URulerJointGraf::OnGetValue(int n_kind, void* p_value)
{
    if (n_kind == 0 && p_value != nullptr)
        *static_cast<UPoint*>(p_value) = GetRulerPosi();
    return false;
}

void URulerJointGraf::UpdateAngleMark()
{
    const int a1 = m_apJoints[0]->GetAngle();
    const int a2 = m_apJoints[1]->GetAngle();
    const int a3 = m_apJoints[2]->GetAngle();
    // Brings the difference into the range -179 to 180, so that half of it leads to the bisector
    // across the zero as well. Angles 10 and 315 give 55 and a bisector of 10 - 27 = -17; angles
    // 350 and 45 give 305, then -55, and a bisector of 377, the same direction as 17.
    int c = (a1 - a2 + 360) % 360;
    if (c > 180)
        c -= 360;
    const UPoint alpha = UAngleMarkDrawer::GetAngleMarkPosi(m_apJoints[0]->GetXAxis(), m_apJoints[1]->GetXAxis(),
                                                            a1 - c / 2);
    m_pAngleMark->SetStart(alpha);
    m_pAngleMark->DrawAngleMark(alpha, 0);
    // Beta is measured from the base line's opposite direction. A base at 10 gives 190, and with
    // the third line at 250 the mark lies at 220. When the two are more than 180 apart, a full
    // turn is added first: 350 and 50 give 760 / 2 = 380, which is 20.
    const int d = (a1 + 180) % 360;
    const int beta_angle = std::abs(d - a3) <= 180 ? (d + a3) / 2 : (d + 360 + a3) / 2;
    const UPoint beta = UAngleMarkDrawer::GetAngleMarkPosi(m_apJoints[0]->GetXAxis(), m_apJoints[2]->GetXAxis(),
                                                           beta_angle);
    m_pAngleMark->SetEnd(beta);
    // The difference is signed, so its size is compared: 55 draws both marks, 42 only alpha. The
    // end position is set in either case.
    if (std::abs(c) >= kSmallestAlphaForBeta)
        m_pAngleMark->DrawAngleMark(beta, 1);
}
