/*
 * Copies style and geometry of the sector into a discrete converter on the stack and starts it.
 * ExportData comes last, since the converter works from the values set before it.
 */
#include "UAnnulusSectorAntialiasScanConvertStrategy.h"

#include "UException.h"
#include "UAnnulusSector.h"
#include "UAnnulusSectorDiscreteConverter.h"

void UAnnulusSectorAntialiasScanConvertStrategy::DoScanConvert()
{
    // A null shape fails the assert and draws nothing.
    if (!m_pScanConvertAnnulusSector)
    {
        ZUF_ASSERT(nullptr != m_pScanConvertAnnulusSector);
        return;
    }
    UAnnulusSectorDiscreteConverter converter;
    HandOverStyle(*m_pScanConvertAnnulusSector, converter);
    const UAnnulusSector& sector = *m_pScanConvertAnnulusSector;
    converter.SetTopPoint(sector.m_ptCenter);
    converter.SetRadius(sector.m_nInnerRadius, sector.m_nOuterRadius);
    converter.SetAngle(sector.m_fStartAngle, sector.m_fEndAngle);
    converter.ExportData();
}
