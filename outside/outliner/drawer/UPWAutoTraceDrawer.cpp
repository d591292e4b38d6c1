#include "UPWAutoTraceDrawer.h"

#include "PWMarkDrawerShapeInfo.h"
#include "UPWAutoDataInterface.h"

#include <algorithm>

UPWAutoTraceDrawer::UPWAutoTraceDrawer(IOutlinerEventHandler* p_handler, int n_base_line_level,
                                       const URect& image_rect, UPWAutoDataInterface* p_reader)
    : UOutliner(p_handler, 2), m_nBaseLineLevel(n_base_line_level), m_rcImage(image_rect), m_pReader(p_reader)
{
}

void UPWAutoTraceDrawer::SetPWScope(int n_scope)
{
    if (m_pReader != nullptr)
        m_pReader->SetPWScope(n_scope);
}

int UPWAutoTraceDrawer::GetPWScope() const
{
    return m_pReader != nullptr ? m_pReader->GetPWScope() : 2;
}

void UPWAutoTraceDrawer::OnPointSet(int n_state, const UPoint& point)
{
    if (n_state < GetLastState())
    {
        ReadSpan(point.GetX(), point.GetX());
        return;
    }
    ReadSpan(GetPoints()[size_t(GetFirstState())].GetX(), point.GetX());
}

void UPWAutoTraceDrawer::OnStepBack(int)
{
    m_vecX.clear();
    m_vecMax.clear();
    m_vecMean.clear();
    m_vecCycleStart.clear();
    m_vecCycleEnd.clear();
}

void UPWAutoTraceDrawer::ReadSpan(int16_t n_first, int16_t n_last)
{
    OnStepBack(0);
    if (n_last < n_first)
        std::swap(n_first, n_last);
    const int n_count = int(n_last) - int(n_first) + 1;
    if (m_pReader == nullptr || n_count < 2)
        return;
    m_vecX.resize(size_t(n_count));
    for (int i = 0; i < n_count; ++i)
        m_vecX[size_t(i)] = static_cast<int16_t>(n_first + i);
    m_vecMax.assign(size_t(n_count), -1);
    m_vecMean.assign(size_t(n_count), 0);
    m_pReader->GetMaxSpeedAddr(m_vecX.data(), m_vecMax.data(), n_count, m_rcImage);
    if (m_bDrawMeanTrace)
        m_pReader->GetMeanSpeedAddr(m_vecX.data(), m_vecMean.data(), n_count, m_rcImage);

    std::vector<int> starts(size_t(s_nMaxCycles), -1);
    std::vector<int> ends(size_t(s_nMaxCycles), -1);
    m_pReader->GetValidPwCyclePosInfo(n_first, n_last, starts.data(), ends.data(), s_nMaxCycles);
    for (int k = 0; k < s_nMaxCycles; ++k)
    {
        const int s = starts[size_t(k)];
        const int e = ends[size_t(k)];
        // Only cycles inside the traced columns count.
        if (s < n_first || e > n_last || e <= s)
            continue;
        m_vecCycleStart.push_back(s);
        m_vecCycleEnd.push_back(e);
    }
}

DrawerShapeInfo* UPWAutoTraceDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new PWMarkDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    p_info->m_bTrace = m_vecX.size() >= 2;
    if (!p_info->m_bTrace)
        return p_info;
    p_info->m_vecX = m_vecX;
    p_info->m_vecMax = m_vecMax;
    p_info->m_vecMean = m_vecMean;
    p_info->m_vecCycleStart = m_vecCycleStart;
    p_info->m_vecCycleEnd = m_vecCycleEnd;
    return p_info;
}
