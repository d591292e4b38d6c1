/*
 * Reads the base's free-hand trace into spectrum samples, point by point and without resampling,
 * and supplies the record type for storing it.
 */
#include "UDrawerPWTrace.h"

#include "PWMarkDrawerShapeInfo.h"
#include "UPersistPWErose.h"

UDrawerPWTrace::UDrawerPWTrace(IOutlinerEventHandler* p_handler, int32_t n_base_line)
    : UDrawerTrace(p_handler, false), m_nBaseLine(n_base_line)
{
}

DrawerShapeInfo* UDrawerPWTrace::GetDrawerShapeInfo() const
{
    auto* p_info = new PWMarkDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    const UErose* p_trace = GetEroseData();
    if (p_trace == nullptr)
        return p_info;
    p_info->m_pErose = new UErose(*p_trace);
    const int32_t n_points = p_trace->GetPointNum();
    // A single point still hands out its outline, but the sample vectors stay empty.
    p_info->m_bTrace = n_points >= 2;
    if (!p_info->m_bTrace)
        return p_info;
    for (int32_t i = 0; i < n_points; ++i)
    {
        const UPoint& p = p_trace->GetPoints()[i];
        // The three vectors grow together, so one index serves all: point (12, 80) adds 12, 80 and
        // 0.
        p_info->m_vecX.push_back(p.GetX());
        p_info->m_vecMax.push_back(p.GetY());
        p_info->m_vecMean.push_back(0);
    }
    return p_info;
}

UShapePersistObject* UDrawerPWTrace::NewPersistObject() const
{
    return new UPersistPWErose(10000, 500);
}
