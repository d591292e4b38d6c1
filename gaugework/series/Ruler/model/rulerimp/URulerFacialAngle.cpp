/*
 * Measures an angle with a fold-line drawer and then marks it with a second drawer. When the fold
 * line is finished, OnOutlinerFinished makes the mark drawer current, has UpdateAngleMark place
 * the mark from the directions LineAngle gives, and puts that drawer in its last state within the
 * same call. ReActive erases the mark and makes the fold line current again.
 */
#include "URulerFacialAngle.h"

#include "UAngleMarkDrawer.h"
#include "UException.h"
#include "UFacialAngleDrawer.h"

#include <cstdlib>

URulerFacialAngle::URulerFacialAngle(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port)
    : UMultipleOutlinerRuler(p_parent, info, p_port)
{
    m_pFacialDrawer = new UFacialAngleDrawer(this, 3);
    AttachObserver(m_pFacialDrawer, 0);
    m_pFacialDrawer->SetPenStyle(static_cast<LINE_TYPE>(0));
    ApplyCursorShapeMng(m_pFacialDrawer, m_info);
    m_pAngleMark = new UAngleMarkDrawer(this, 0, -1, true);
    AttachObserver(m_pAngleMark, 0);
    ApplyCursorShapeMng(m_pAngleMark, m_info);
    BindDrawers(m_pFacialDrawer, m_pAngleMark, nullptr, nullptr);
}

URulerFacialAngle::~URulerFacialAngle()
{
    m_pFacialDrawer = nullptr;
    m_pAngleMark = nullptr;
}

bool URulerFacialAngle::IsFinishing()
{
    return m_pOutliner != nullptr && IsStarted() && !IsFinished() && m_pOutliner == m_pFacialDrawer;
}

void URulerFacialAngle::ReActive(int x, int y)
{
    m_pAngleMark->EraseAngleMark(0);
    m_pOutliner = m_pFacialDrawer;
    // The call goes to URuler directly, past the multiple-outliner base, with the fold line
    // already current.
    URuler::ReActive(x, y);
}

bool URulerFacialAngle::IsInRect(const URect& rect)
{
    return m_pFacialDrawer->IsInRect(rect);
}

UOutliner* URulerFacialAngle::GetDrawerForLastState()
{
    return m_pFacialDrawer;
}

void URulerFacialAngle::OnOutlinerFinished(UOutliner* p_drawer)
{
    // After a re-activation the step to the mark drawer is made here and the base handler is not
    // called.
    if (m_bReActived && m_pOutliner != m_pAngleMark)
    {
        m_pOutliner = m_pAngleMark;
        m_pAngleMark->SetToFirstState();
    }
    else
        UMultipleOutlinerRuler::OnOutlinerFinished(p_drawer);
    if (m_pOutliner != m_pAngleMark)
        return;
    UFoldLine* p_fold = m_pFacialDrawer->GetFoldLine();
    const int n_lines = p_fold->GetLineNumber();
    // A fold line of one segment has no angle yet, so the mark is not updated for it.
    if (n_lines == 2)
    {
        if (p_fold->GetLine(0) != nullptr && !p_fold->GetLine(0)->IsEmpty())
            UpdateAngleMark();
    }
    else if (n_lines != 1)
        UpdateAngleMark();
    m_pAngleMark->BackToLastState();
}

bool URulerFacialAngle::OnGetValue(int n_kind, void* p_value)
{
    if (n_kind == 0 && p_value != nullptr)
        *static_cast<UPoint*>(p_value) = GetRulerPosi();
    return false;
}

void URulerFacialAngle::UpdateAngleMark()
{
    UFoldLine* p_fold = m_pFacialDrawer->GetFoldLine();
    const ULine* p_first = p_fold->GetLine(0);
    const ULine* p_second = p_fold->GetLine(1);
    if (p_first == nullptr || p_second == nullptr || p_first->IsEmpty() || p_second->IsEmpty())
        return;
    // Turning the second segment round makes both directions point at the shared vertex, as the
    // bisector needs.
    const ULine second_back(p_second->GetEnd(), p_second->GetStart());
    const int a1 = LineAngle(p_first);
    const int a2 = LineAngle(&second_back);
    int bisector = (a1 + a2) / 2;
    // Directions more than 180 apart average to the far side: 350 and 20 give 185, and taking off
    // 180 gives 5, the middle of the 30-degree gap.
    if (std::abs(a1 - a2) > 180)
        bisector -= 180;
    const UPoint mark = UAngleMarkDrawer::GetAngleMarkPosi(*p_first, *p_second, bisector);
    m_pAngleMark->SetStart(mark);
    m_pAngleMark->DrawAngleMark(mark, 0);
}

int16_t URulerFacialAngle::LineAngle(const ULine* p_line)
{
    if (p_line == nullptr || p_line->IsEmpty())
    {
        UException::Assert("line != NULL && !line->IsEmpty()", "", __FILE__, __LINE__);
        return 0;
    }
    const int x1 = p_line->GetStart().GetX(), y1 = p_line->GetStart().GetY();
    const int x2 = p_line->GetEnd().GetX(), y2 = p_line->GetEnd().GetY();
    const ULine reference(static_cast<int16_t>(x2 + 20), static_cast<int16_t>(y2), static_cast<int16_t>(x2 - 20),
                          static_cast<int16_t>(y2));
    const auto g = static_cast<int16_t>(p_line->GetAngle(reference) + 0.5F);
    if (y1 == y2)
        return x2 < x1 ? int16_t(0) : (x1 < x2 ? int16_t(180) : g);
    // The angle g is taken against a reference running left, so an upward line needs 180 - g and a
    // downward one g + 180: a g of 135 gives 45 or 315.
    if (y2 < y1)
        return static_cast<int16_t>(180 - g);
    return static_cast<int16_t>(g + 180);
}
