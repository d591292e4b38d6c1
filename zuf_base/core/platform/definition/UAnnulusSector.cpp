#include "UAnnulusSector.h"

#include "UArc.h"
#include "UException.h"
#include "ULine.h"
#include "UPointExport.h"

#include <cmath>

void UAnnulusSector::ScanConvert()
{
    if (!m_pExport)
    {
        ZUF_ASSERT(m_pExport);
        return;
    }
    const float cx = m_ptCenter.GetX();
    const float cy = m_ptCenter.GetY();
    const float ri = m_nInnerRadius;
    const float ro = m_nOuterRadius;
    auto radial = [&](float a) {
        return ULine(int16_t(int(cx + ri * std::cos(a))), int16_t(int(cy - ri * std::sin(a))),
                     int16_t(int(cx + ro * std::cos(a))), int16_t(int(cy - ro * std::sin(a))));
    };
    ULine startLine = radial(m_fStartAngle);
    ULine endLine = radial(m_fEndAngle);
    UArc inner(m_ptCenter, m_nInnerRadius, m_fStartAngle, m_fEndAngle);
    UArc outer(m_ptCenter, m_nOuterRadius, m_fStartAngle, m_fEndAngle);
    // The parts share the filter, so a dash pattern runs on from one to the
    // next.
    UShape* parts[] = {&startLine, &endLine, &inner, &outer};
    for (UShape* part : parts)
    {
        part->SetFilter(m_pFilter);
        part->SetAntialias(false);
        // Start, the part's own conversion, Finish.
        part->SetCoordinate(m_pExport, LINE_CUSTOM);
    }
}
