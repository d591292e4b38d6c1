#pragma once

#include "UAbstactArcScanConvertStrategy.h"
#include "ZufBaseExport.h"

// The anti-aliased arc: weighted points from a discrete converter.
class ZUF_BASE_EXPORT UArcAntialiasScanConvertStrategy : public UAbstactArcScanConvertStrategy
{
public:
    explicit UArcAntialiasScanConvertStrategy(UArc* shape) : UAbstactArcScanConvertStrategy(shape) {}
    void DoScanConvert() override;
};
