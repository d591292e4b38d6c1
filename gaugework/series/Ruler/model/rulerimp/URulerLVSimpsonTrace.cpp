#include "URulerLVSimpsonTrace.h"

#include "UDrawerSegment.h"
#include "UDrawerTrace.h"
#include "UException.h"

#include <algorithm>

URulerLVSimpsonTrace::URulerLVSimpsonTrace(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port)
    : URulerLV(p_parent, info, p_port)
{
    m_pDrawerTrace = new UDrawerTrace(this, true);
    AttachObserver(m_pDrawerTrace, 1);
    m_pDrawerTrace->SetStarkSize(PresetCursorSize());
    ApplyCursorShapeMng(m_pDrawerTrace, m_info);
    BindDrawers(m_pDrawerTrace, m_pSegmentDrawer, nullptr, nullptr);
}

URulerLVSimpsonTrace::~URulerLVSimpsonTrace()
{
    m_pDrawerTrace = nullptr;
}

bool URulerLVSimpsonTrace::IsInRect(const URect& rect)
{
    return m_pDrawerTrace == nullptr || m_pDrawerTrace->IsInRect(rect);
}

int URulerLVSimpsonTrace::GetContour(UPoint*& p_points)
{
    p_points = nullptr;
    if (m_pDrawerTrace == nullptr)
    {
        UException::Assert("m_pDrawerTrace", "", __FILE__, __LINE__);
        return 0;
    }
    const UErose* p_trace = m_pDrawerTrace->GetEroseData();
    if (p_trace == nullptr || p_trace->GetPointNum() < 1 || p_trace->GetPoints() == nullptr)
        return 0;
    const int n_count = p_trace->GetPointNum();
    p_points = new UPoint[static_cast<size_t>(n_count)];
    std::copy(p_trace->GetPoints(), p_trace->GetPoints() + n_count, p_points);
    return n_count;
}
