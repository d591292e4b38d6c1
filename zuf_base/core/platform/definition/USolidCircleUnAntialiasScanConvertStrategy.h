#pragma once

#include "UAbstactSolidCircleScanConvertStrategy.h"
#include "ZufBaseExport.h"

// The plain disc: the circle's pixels gathered per row, then every row
// filled between its outermost pixels.
class ZUF_BASE_EXPORT USolidCircleUnAntialiasScanConvertStrategy : public UAbstactSolidCircleScanConvertStrategy
{
public:
    explicit USolidCircleUnAntialiasScanConvertStrategy(USolidCircle* shape) : UAbstactSolidCircleScanConvertStrategy(shape) {}
    void DoScanConvert() override;
};
