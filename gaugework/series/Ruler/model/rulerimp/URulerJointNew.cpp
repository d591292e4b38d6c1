#include "URulerJointNew.h"

#include "UAngleMarkDrawer.h"
#include "UJointDrawer.h"

#include <cstdlib>

namespace
{
constexpr int kSmallestRoofForBeta = 43;

int Bisector(int a, int b)
{
    int bisector = (a + b) / 2;
    if (std::abs(a - b) > 180)
        bisector -= 180;
    return bisector;
}
} // namespace

URulerJointNew::URulerJointNew(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port)
    : URulerJointGraf(p_parent, info, p_port)
{
}

void URulerJointNew::OnOutlinerFinished(UOutliner* p_drawer)
{
    if (m_bReActived && m_pOutliner != m_pAngleMark)
    {
        m_pOutliner = m_pAngleMark;
        m_pAngleMark->SetToFirstState();
    }
    else if (!m_bSwitchState)
        UMultipleOutlinerRuler::OnOutlinerFinished(p_drawer);
    m_bSwitchState = false;
    PlaceNextLine();
    if (m_pOutliner != m_pAngleMark)
        return;
    UpdateAngleMark();
    if (m_bManualMode)
    {
        FinishMeasure();
        return;
    }
    m_pAngleMark->BackToLastState();
    m_bManualMode = false;
}

void URulerJointNew::SwitchActiveDrawerAndSwitchState(UOutliner* p_drawer, bool b_flag)
{
    m_pOutliner = p_drawer;
    m_bSwitchState = b_flag;
}

void URulerJointNew::UpdateAngleMark()
{
    const int a1 = m_apJoints[0]->GetAngle();
    const int a2 = m_apJoints[1]->GetAngle();
    const int a3 = m_apJoints[2]->GetAngle();
    const UPoint alpha = UAngleMarkDrawer::GetAngleMarkPosi(m_apJoints[0]->GetXAxis(), m_apJoints[1]->GetXAxis(),
                                                            Bisector(a2, a1));
    m_pAngleMark->SetStart(alpha);
    m_pAngleMark->DrawAngleMark(alpha, 0);
    const UPoint beta = UAngleMarkDrawer::GetAngleMarkPosi(m_apJoints[0]->GetXAxis(), m_apJoints[2]->GetXAxis(),
                                                           Bisector(a3, a1));
    m_pAngleMark->SetEnd(beta);
    if (std::abs(a2) >= kSmallestRoofForBeta)
        m_pAngleMark->DrawAngleMark(beta, 1);
}
