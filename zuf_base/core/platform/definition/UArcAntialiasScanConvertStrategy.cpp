/*
 * Copies the arc's style and geometry into a discrete converter on the stack and runs it. The
 * angles arrive already normalised by the arc; ExportData has to follow the setters.
 */
#include "UArcAntialiasScanConvertStrategy.h"

#include "UException.h"
#include "UArc.h"
#include "UArcDiscreteConverter.h"

void UArcAntialiasScanConvertStrategy::DoScanConvert()
{
    if (!m_pScanConvertArc)
    {
        ZUF_ASSERT(nullptr != m_pScanConvertArc);
        return;
    }
    UArcDiscreteConverter converter;
    HandOverStyle(*m_pScanConvertArc, converter);
    converter.SetCenterPoint(m_pScanConvertArc->GetCenterPt());
    converter.SetRadius(m_pScanConvertArc->GetRadius());
    converter.SetStartAngle(m_pScanConvertArc->GetStartAngle());
    converter.SetEndAngle(m_pScanConvertArc->GetEndAngle());
    converter.ExportData();
}
