#include "URulerJointNew.h"

#include "UAngleMarkDrawer.h"
#include "UJointDrawer.h"
#include "UJointDrawerAggregate.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "URulerCmd.h"
#include "URulerLinesLocate.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
constexpr int kSmallestRoofForBeta = 43;
constexpr int kJointAutomaticHip = 151;
constexpr int kReferenceHalf = 100;
// The cursor search steps up and a little to the left; a line running that
// way would keep it near for ever, so the search gives up after this many
// steps (far beyond any image) and the cursor takes the line's midpoint.
constexpr int kMostCursorSteps = 2000;

int Bisector(int a, int b)
{
    int bisector = (a + b) / 2;
    if (std::abs(a - b) > 180)
        bisector -= 180;
    return bisector;
}

// The line's angle against a horizontal reference through its midpoint,
// whole degrees (0 to 180); the reference points right or left. The
// fraction is cut off, less a thousandth of a degree of rounding (a line
// at 45 degrees is 45, not 44).
int AngleAgainstHorizontal(const ULine& line, bool b_reference_right)
{
    const UPoint m = line.GetMidpoint();
    const int16_t left = static_cast<int16_t>(m.GetX() - kReferenceHalf);
    const int16_t right = static_cast<int16_t>(m.GetX() + kReferenceHalf);
    const ULine reference = b_reference_right ? ULine(UPoint(left, m.GetY()), UPoint(right, m.GetY()))
                                              : ULine(UPoint(right, m.GetY()), UPoint(left, m.GetY()));
    return static_cast<int>(line.GetAngle(reference) + 1e-3F);
}

// The angles above are read on the screen, whose rows count downwards; a
// joint line counts its angle toward the top.
int16_t JointAngle(int n_screen_angle)
{
    return static_cast<int16_t>(((360 - n_screen_angle) % 360 + 360) % 360);
}

// Distance from the point to the infinite line through the segment's ends
// (to its start when the ends coincide), in double so that far points
// stay exact.
double DistanceToLine(const ULine& line, int x, int y)
{
    const double x1 = line.GetStart().GetX();
    const double y1 = line.GetStart().GetY();
    const double dx = line.GetEnd().GetX() - x1;
    const double dy = line.GetEnd().GetY() - y1;
    const double length = std::hypot(dx, dy);
    if (length == 0.0)
        return std::hypot(x - x1, y - y1);
    return std::fabs((x - x1) * dy - (y - y1) * dx) / length;
}
} // namespace

URulerJointNew::URulerJointNew(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port)
    : URulerJointGraf(p_parent, info, p_port)
{
}

void URulerJointNew::ExeCommand()
{
    URulerCmd* p_cmd = QueryCommand();
    if (p_cmd != nullptr)
    {
        ParseCommand(p_cmd);
        delete p_cmd;
        return;
    }
    // Nothing found on the image: the user places the lines.
    if (static_cast<int>(m_info.m_eRulerType) == kJointAutomaticHip)
        m_bManualMode = true;
}

void URulerJointNew::ParseCommand(URulerCmd* p_cmd)
{
    const auto* p_locate = dynamic_cast<URulerLinesLocate*>(p_cmd);
    if (static_cast<int>(m_info.m_eRulerType) != kJointAutomaticHip || p_locate == nullptr ||
        p_locate->GetLines() == nullptr || p_locate->GetLineCount() <= 0)
        return;
    const ULine* p_lines = p_locate->GetLines();
    const int n_count = p_locate->GetLineCount();

    const UPoint m1 = p_lines[0].GetMidpoint();
    const int a1 = AngleAgainstHorizontal(p_lines[0], true);
    m_apJoints[0]->SetAngleAndPosi(JointAngle(a1), m1);
    SimulateOnMouseLBDown(m1);
    for (int i = 1; i < 3 && i < n_count; ++i)
    {
        const UPoint m = p_lines[i].GetMidpoint();
        int angle = AngleAgainstHorizontal(p_lines[i], false);
        if (std::abs(angle - a1) > 90)
            angle += 180;
        if (i == 1)
            m_apJoints[1]->SetAngleAndPosi(JointAngle(angle), m);
        else
        {
            // Turned into place, so the results follow the line.
            m_apJoints[2]->SetAngleAndPosi(0, m);
            m_apJoints[2]->OnRotate(JointAngle(angle));
        }
        SimulateOnMouseLBDown(m);
    }
    if (n_count > 2)
        PlaceCursorBeside(p_lines, n_count);
}

void URulerJointNew::PlaceCursorBeside(const ULine* p_lines, int n_count)
{
    const UPoint midpoint = p_lines[2].GetMidpoint();
    int x = midpoint.GetX();
    int y = midpoint.GetY();
    auto near_a_line = [&]() {
        for (int i = 0; i < 3 && i < n_count; ++i)
        {
            if (DistanceToLine(p_lines[i], x, y) < s_nCursorClearance)
                return true;
        }
        return false;
    };
    int n_steps = 0;
    bool b_clear = true;
    while (near_a_line())
    {
        if (++n_steps > kMostCursorSteps || x - 1 < SHRT_MIN || y - 5 < SHRT_MIN)
        {
            b_clear = false;
            break;
        }
        x -= 1;
        y -= 5;
    }
    UPoint target = midpoint;
    if (b_clear)
    {
        std::vector<UPoint> moved{UPoint(static_cast<int16_t>(x), static_cast<int16_t>(y))};
        UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
        const UGUID* p_image = GetViewImage();
        if (p_img != nullptr && p_image != nullptr && p_img->IsPointSetInImgRegion(*p_image, &moved))
            target = moved.front();
    }
    SetCursorPos(target.GetX(), target.GetY());
}

void URulerJointNew::OnOutlinerFinished(UOutliner* p_drawer)
{
    const bool b_automatic = static_cast<int>(m_info.m_eRulerType) == kJointAutomaticHip && m_pAggregate != nullptr;
    const bool b_paint = b_automatic && m_pAggregate->GetPanitFlag();
    UOutliner* p_fourth = GetDrawer(4);
    if (m_bReActived && m_pOutliner != p_fourth)
    {
        m_pOutliner = p_fourth;
        if (p_fourth != nullptr)
            p_fourth->SetToFirstState();
    }
    else if (!m_bSwitchState)
    {
        if (b_paint)
            UpdateAngleMark();
        UMultipleOutlinerRuler::OnOutlinerFinished(p_drawer);
    }
    if (m_bSwitchState && b_automatic)
    {
        m_pOutliner = m_pAggregate;
        m_bSwitchState = false;
    }
    if (b_paint)
    {
        m_pOutliner = m_pAggregate;
        m_pAggregate->SetPanitFlag(false);
    }
    PlaceNextLine();
    if (p_fourth == nullptr || m_pOutliner != p_fourth)
        return;
    if (m_bManualMode)
    {
        UpdateAngleMark();
        FinishMeasure();
    }
    else if (!b_automatic)
    {
        UpdateAngleMark();
        m_pAngleMark->BackToLastState();
        m_bManualMode = false;
    }
    else if (b_paint)
        UpdateAngleMark();
    else
    {
        m_pAggregate->SetCursorType(0);
        m_pAggregate->SetToFirstState();
    }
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
