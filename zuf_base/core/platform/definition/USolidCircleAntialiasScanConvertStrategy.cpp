/*
 * Draws the disc by copying its style, centre and radius into a temporary converter, whose export
 * sends out the weighted dots.
 */
#include "USolidCircleAntialiasScanConvertStrategy.h"

#include "UException.h"
#include "USolidCircle.h"
#include "USolidCircleDiscreteConverter.h"

void USolidCircleAntialiasScanConvertStrategy::DoScanConvert()
{
    if (!m_pScanConvertSolidCircle)
    {
        ZUF_ASSERT(nullptr != m_pScanConvertSolidCircle);
        return;
    }
    USolidCircleDiscreteConverter converter;
    HandOverStyle(*m_pScanConvertSolidCircle, converter);
    converter.SetCenterPoint(m_pScanConvertSolidCircle->GetCenterPt());
    converter.SetRadius(m_pScanConvertSolidCircle->GetRadius());
    // Style, centre and radius must be set by now, since this call draws at once.
    converter.ExportData();
}
