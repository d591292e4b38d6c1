/*
 * Picks the strategy by the antialias flag; it lives on the stack and only borrows the sector
 * during the call.
 */
#include "UAnnulusSector.h"

#include "UAnnulusSectorAntialiasScanConvertStrategy.h"
#include "UAnnulusSectorUnAntialiasScanConvertStrategy.h"

void UAnnulusSector::ScanConvert()
{
    if (m_bAntialias)
    {
        UAnnulusSectorAntialiasScanConvertStrategy strategy(this);
        strategy.DoScanConvert();
        return;
    }
    UAnnulusSectorUnAntialiasScanConvertStrategy strategy(this);
    strategy.DoScanConvert();
}
