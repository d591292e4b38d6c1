/*
 * Sets up one UNTBLineDrawer with its observer and pen, then hands it to BindDrawer of the base.
 * The preset decides whether the line is displayed, and without a preset it is not. Left presses
 * pass a frozen-image guard first, and a line-locate command can place both points.
 */
#include "UNTRulerLine.h"

#include "UException.h"
#include "UMeasPresetInfoAccessor.h"
#include "UNTBLineDrawer.h"
#include "URulerDistance.h"
#include "URulerLine.h"
#include "URulerLineLocate.h"

UNTRulerLine::UNTRulerLine(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : URulerLineBase(p_parent, n_id, info, p_port)
{
    m_pLineDrawer = new UNTBLineDrawer(this);
    AttachObserver(m_pLineDrawer, 0);
    m_pLineDrawer->SetPenStyle(5, 8, 1);
    if (m_pLineDrawer == nullptr)
        UException::Assert("NULL != m_pLineDrawer", "", __FILE__, __LINE__);
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    m_pLineDrawer->m_bLineDisplay = p_preset != nullptr && p_preset->IsLineDisplay();
    BindDrawer(m_pLineDrawer);
}

UNTRulerLine::~UNTRulerLine()
{
    m_pLineDrawer = nullptr;
}

void UNTRulerLine::MouseLBDown(UMessage* p_msg)
{
    // A refused press stops here and does not reach the base.
    if (p_msg != nullptr && !PassesFrozenGuard(this, p_msg, URulerLine::s_aFrozenMeanings))
        return;
    URulerLineBase::MouseLBDown(p_msg);
}

bool UNTRulerLine::IsInRect(const URect& rect)
{
    return m_pOutliner != nullptr && m_pOutliner->IsInRect(rect);
}

void UNTRulerLine::ParseCommand(URulerCmd* p_cmd)
{
    // Commands of another class, and a null one, fail the cast and are ignored.
    if (const auto* p_locate = dynamic_cast<URulerLineLocate*>(p_cmd))
        URulerDistance::PlaceByLineLocate(this, p_locate->GetFirstPoint(), p_locate->GetSecondPoint());
}
