/*
 * Carries the two-line ruler from one step to the next: a finished base line sets up the second
 * line, and a finished second line or a finished edit leads to the mark. The base class moves the
 * current drawer on, and the code after it acts on whichever drawer is current then.
 */
#include "URulerHipNew.h"

#include "UAngleMarkDrawer.h"
#include "UJointDrawer.h"

#include <cstdlib>

URulerHipNew::URulerHipNew(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port, int n_variant)
    : URulerHipAngle(p_parent, info, p_port, n_variant)
{
}

void URulerHipNew::OnOutlinerFinished(UOutliner* p_drawer)
{
    // An edit jumps straight to the mark. Going through the second line would put it back to its
    // starting offset and lose its placement.
    if (m_bReActived && m_pOutliner != m_pAngleMark)
    {
        m_pOutliner = m_pAngleMark;
        m_pAngleMark->SetToFirstState();
    }
    else
        UMultipleOutlinerRuler::OnOutlinerFinished(p_drawer);

    if (m_pOutliner == m_pJointDrawer2)
    {
        // With the base line at 10 degrees the second line starts at 70 for variant 0 and at -45
        // otherwise.
        const int n_offset = m_nVariant == 0 ? s_nAlphaOffset : s_nBetaOffset;
        m_pJointDrawer2->SetAngleAndPosi(static_cast<int16_t>(m_pJointDrawer1->GetAngle() + n_offset),
                                         m_pJointDrawer1->GetJointCursorPosi());
        OnShapeUpdated(m_pJointDrawer2);
    }
    else if (m_pOutliner == m_pAngleMark)
    {
        UpdateAngleMark();
        m_pAngleMark->BackToLastState();
    }
}

void URulerHipNew::UpdateAngleMark()
{
    const int a1 = m_pJointDrawer1->GetAngle();
    const int a2 = m_pJointDrawer2->GetAngle();
    int bisector = (a2 + a1) / 2;
    // The plain mean points the wrong way when the angles lie across the zero: 350 and 50 give
    // 200, and taking off 180 gives 20, which is between them.
    if (std::abs(a2 - a1) > 180)
        bisector -= 180;
    const UPoint mark = UAngleMarkDrawer::GetAngleMarkPosi(m_pJointDrawer1->GetXAxis(), m_pJointDrawer2->GetXAxis(),
                                                           bisector);
    if (m_nVariant == 0)
        m_pAngleMark->SetStart(mark);
    else
        m_pAngleMark->SetEnd(mark);
    m_pAngleMark->DrawAngleMark(mark, m_nVariant);
}
