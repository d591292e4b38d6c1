#pragma once

#include "UAbstactSolidCircleScanConvertStrategy.h"
#include "ZufBaseExport.h"

// The anti-aliased disc: weighted points from a discrete converter.
class ZUF_BASE_EXPORT USolidCircleAntialiasScanConvertStrategy : public UAbstactSolidCircleScanConvertStrategy
{
public:
    explicit USolidCircleAntialiasScanConvertStrategy(USolidCircle* shape) : UAbstactSolidCircleScanConvertStrategy(shape) {}
    void DoScanConvert() override;
};
