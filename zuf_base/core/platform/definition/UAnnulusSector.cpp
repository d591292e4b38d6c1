#include "UAnnulusSector.h"

#include "UAnnulusSectorUnAntialiasScanConvertStrategy.h"

void UAnnulusSector::ScanConvert()
{
    // Antialiased sectors are handed to a discrete converter; until this
    // library has one they are drawn plainly too.
    UAnnulusSectorUnAntialiasScanConvertStrategy strategy(this);
    strategy.DoScanConvert();
}
