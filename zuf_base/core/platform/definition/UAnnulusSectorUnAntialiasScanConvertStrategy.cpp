/*
 * Draws a plain ring sector as two lines and two arcs, each a shape of its own that borrows the
 * sector's filter and receiver. The sector itself is only read.
 */
#include "UAnnulusSectorUnAntialiasScanConvertStrategy.h"

#include "UAnnulusSector.h"
#include "UArc.h"
#include "UException.h"
#include "ULine.h"

#include <cmath>

void UAnnulusSectorUnAntialiasScanConvertStrategy::DoScanConvert()
{
    if (!m_pScanConvertAnnulusSector)
    {
        ZUF_ASSERT(nullptr != m_pScanConvertAnnulusSector);
        return;
    }
    UAnnulusSector& sector = *m_pScanConvertAnnulusSector;
    if (!sector.HasExport())
        return;
    const float cx = sector.m_ptCenter.GetX();
    const float cy = sector.m_ptCenter.GetY();
    const float ri = sector.m_nInnerRadius;
    const float ro = sector.m_nOuterRadius;
    // The edge at angle a, cut to whole pixels: centre (100, 100), radii 10 and 20 and angle 0
    // give (110, 100) to (120, 100).
    auto radial = [&](float a) {
        return ULine(int16_t(int(cx + ri * std::cos(a))), int16_t(int(cy - ri * std::sin(a))),
                     int16_t(int(cx + ro * std::cos(a))), int16_t(int(cy - ro * std::sin(a))));
    };
    ULine startLine = radial(sector.m_fStartAngle);
    ULine endLine = radial(sector.m_fEndAngle);
    // The arcs bring the angles into one turn themselves; the lines need no such step, as sine and
    // cosine repeat.
    UArc inner(sector.m_ptCenter, sector.m_nInnerRadius, sector.m_fStartAngle, sector.m_fEndAngle);
    UArc outer(sector.m_ptCenter, sector.m_nOuterRadius, sector.m_fStartAngle, sector.m_fEndAngle);
    // The parts share the filter, so a dash pattern runs on from one to the
    // next.
    UShape* parts[] = {&startLine, &endLine, &inner, &outer};
    for (UShape* part : parts)
    {
        part->SetFilter(sector.m_pFilter);
        part->SetAntialias(false);
        // Start, the part's own conversion, Finish.
        part->SetCoordinate(sector.m_pExport, LINE_CUSTOM);
    }
}
